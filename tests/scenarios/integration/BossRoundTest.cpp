// A boss round won as a player wins it: each pattern the boss shows is traced on the cubes, through
// the boss's three phases, to the reward panel and on to the next stage.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "game/SceneMap.h"
#include "game/boss/BossScript.h"
#include "game/catalogue/GameInfo.h"

namespace game::testing {
namespace {

class BossRound : public WholeGame {
  protected:
    BossScript& boss() { return *world().findObjectOfType<BossScript>(); }
    // The duel animation has reached the boss's fall (health 0 between phases only moves it on).
    bool bossDown() { return boss().duelAnimation()->currentStateName() == "BossDeath"; }

    // Traces the pattern the boss has just shown, once the input opens; the cubes traced (none when
    // the boss fell first), or nullopt when the duel stood still.
    std::optional<std::vector<int32_t>> traceNextPattern() {
        if (!until([&] { return boss().duel.Patterning == 1 || bossDown(); }, 1200)) return std::nullopt;
        if (bossDown()) return std::vector<int32_t>{};
        const std::vector<int32_t> shown = boss().duel.Lineorder;
        std::string cubes;
        for (int32_t c : shown) cubes += " tag:cube" + std::to_string(c);
        run("trace" + cubes);
        // The exchange is over when the input closes (the next pattern is shown with it at 0).
        if (!until([&] { return boss().duel.Patterning != 1 || bossDown(); }, 1200)) return std::nullopt;
        return shown;
    }
};

TEST_F(BossRound, TheFirstBossFallsToCorrectTracesAndPaysItsReward) {
    run(R"(
start 11
set account.Tutorialing false
set account.UnlockedStage 5
load 11
wait 0.6
expect game.SelectedStage == 4
expect boss.Phase == 0
)");
    const float full = boss().round.Health;
    std::vector<int> phases;
    for (int exchange = 0; exchange < 40 && !bossDown(); ++exchange) {
        ASSERT_TRUE(traceNextPattern()) << "exchange " << exchange;
        EXPECT_TRUE(boss().duel.PatternStageSuccess || bossDown()) << "exchange " << exchange;
        if (phases.empty() || phases.back() != boss().round.Phase) phases.push_back(boss().round.Phase);
    }
    ASSERT_TRUE(bossDown());
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(boss().round.Health, full) << "no trace failed, so the boss never struck";

    ASSERT_TRUE(until([&] { return active("RewardPanel"); }, 600));
    ASSERT_TRUE(until([&] { return user().GameGold > 0; }, 300));
    run(R"(
draw 80
wait 3
expect-text RandomLabel 꽝
expect round.RewardButtonEnable == true
expect account.UnlockedStage == 6
)");
    run("expect round.RewardGold == " + std::to_string(user().GameGold));
    run(R"(
press NextStageButton
waitfor-scene 12 3
wait 0.6
expect game.SelectedStage == 5
expect account.LastPlayedStage == 5
)");
}

TEST_F(BossRound, EveryBossGivesTimeToTraceItsLongestPatternAtAPlayersPace) {
    // The driver's trace takes four frames per cube, as a quick finger does; a knight who ends each
    // phase in one blow meets every phase's pattern length once.
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE("boss " + std::to_string(n));
        TearDown();
        SetUp();
        const std::string scene = std::to_string(SceneCode::ofStage(5 * n + 4));
        run("start " + scene + "\nset account.Tutorialing false\nload " + scene + "\nframes 1");
        const float full = boss().round.Health;
        std::vector<size_t> lengths;
        for (int exchange = 0; exchange < 6 && !bossDown(); ++exchange) {
            run("set boss.ATK 100000");
            auto traced = traceNextPattern();
            ASSERT_TRUE(traced);
            if (!traced->empty()) lengths.push_back(traced->size());
        }
        EXPECT_TRUE(bossDown());
        EXPECT_EQ(boss().round.Health, full);
        const auto& pattern = boss().GInfo->bosses[n].Pattern;
        EXPECT_EQ(lengths, (std::vector<size_t>{size_t(pattern[0]), size_t(pattern[1]), size_t(pattern[2])}));
        for (const std::string& line : world().log().lines())
            EXPECT_EQ(line.rfind("TutorialTextIndex ", 0), 0u) << line;
    }
}

}  // namespace
}  // namespace game::testing
