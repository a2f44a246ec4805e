#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/rewards/RoundTestSupport.h"

namespace game::testing {
namespace {

using Exit = void (RoundEnd::*)();

// One press of one exit: the state the round is in, then what must come of it. The gates are set
// independently, so a case can hold several at once.
struct ExitCase {
    // Describes the row for the reader only; the generated test names use the index, as GoogleTest
    // names may not hold spaces or commas.
    const char* what;
    int scene;
    bool boss;
    int tutorialLine;  // -1: out of the tutorial
    bool won, menuOpen, fallen;
    Exit exit;
    // Scene number the exit must ask for, which for a retry is the case's own scene.
    int target;  // -1: refused
    // Expected count of effect 1 for the whole case. It is separate from target because a refusal
    // may still click and an accepted exit may be silent.
    int clicks;
};

class Exits : public RoundApp, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exits, CheckTheirGatesAndLeaveOnce) {
    const ExitCase& c = GetParam();
    // The case is captured by copy, since the registered scene keeps the callback.
    startRound(c.scene, c.boss, [c](PlayerAccount::User& u) {
        u.Tutorialing = c.tutorialLine >= 0;
        u.TutorialTextIndex = c.tutorialLine;
    });
    // Sets the flag directly instead of playing the reward panel through to its end.
    end().RewardButtonEnable = c.won;
    round().Menuing = c.menuOpen;
    if (c.fallen) round().Health = 0;
    (end().*c.exit)();
    frames(1);
    EXPECT_EQ(effects(1), c.clicks);
    // A refused exit must leave no trace but its click: no scene asked for, and Moving still false
    // so that a later exit can work.
    if (c.target < 0) {
        EXPECT_TRUE(round().fades.empty());
        EXPECT_FALSE(end().Moving);
        return;
    }
    // Stops here on a mismatch, since the repeat check below means nothing unless exactly one exit
    // was accepted.
    ASSERT_EQ(round().fades, std::vector<int>{c.target});
    EXPECT_TRUE(end().Moving);
    // A second press of any exit after one was accepted does nothing, not even click.
    for (Exit again : {&RoundEnd::MoveToMainMenu, &RoundEnd::MoveToRestart, &RoundEnd::MoveToNextStage})
        (end().*again)();
    frames(1);
    EXPECT_EQ(round().fades.size(), 1u);
    EXPECT_EQ(effects(1), c.clicks);
}

constexpr Exit kHub = &RoundEnd::MoveToMainMenu;
constexpr Exit kRetry = &RoundEnd::MoveToRestart;
constexpr Exit kNext = &RoundEnd::MoveToNextStage;

INSTANTIATE_TEST_SUITE_P(
    BattleRound, Exits,
    ::testing::Values(
        ExitCase{"hub mid-round clicks, stays", 10, false, -1, false, false, false, kHub, -1, 1},
        ExitCase{"hub after the rewards", 10, false, -1, true, false, false, kHub, 1, 1},
        ExitCase{"hub from the menu", 10, false, -1, false, true, false, kHub, 1, 1},
        ExitCase{"hub after a fall", 10, false, -1, false, false, true, kHub, 1, 1},
        ExitCase{"hub in the tutorial", 5, false, 50, true, true, false, kHub, -1, 0},
        ExitCase{"retry mid-round clicks, stays", 10, false, -1, false, false, false, kRetry, -1, 1},
        ExitCase{"retry after a fall", 10, false, -1, false, false, true, kRetry, 10, 1},
        ExitCase{"retry in the tutorial", 5, false, 50, true, false, false, kRetry, -1, 0},
        ExitCase{"next before the rewards", 10, false, -1, false, true, false, kNext, -1, 1},
        ExitCase{"next after the rewards", 10, false, -1, true, false, false, kNext, 11, 1},
        ExitCase{"next in the tutorial at 53", 5, false, 53, true, false, false, kNext, 6, 1},
        ExitCase{"next in the tutorial elsewhere", 5, false, 52, true, false, false, kNext, -1, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(
    BossRound, Exits,
    ::testing::Values(ExitCase{"hub mid-round, silent", 16, true, -1, false, false, false, kHub, -1, 0},
                      ExitCase{"hub after the rewards, silent", 16, true, -1, true, false, false, kHub, 1, 0},
                      ExitCase{"hub at the end of the tutorial", 6, true, 64, false, true, false, kHub, 1, 0},
                      ExitCase{"hub earlier in the tutorial", 6, true, 63, true, true, false, kHub, -1, 0},
                      ExitCase{"retry mid-round, silent", 16, true, -1, false, false, false, kRetry, -1, 0},
                      ExitCase{"retry after a fall", 16, true, -1, false, false, true, kRetry, 16, 1},
                      ExitCase{"retry in the tutorial", 6, true, 64, true, true, false, kRetry, -1, 0},
                      ExitCase{"next after the rewards", 16, true, -1, true, false, false, kNext, 17, 1},
                      ExitCase{"next from the menu only", 16, true, -1, false, true, false, kNext, -1, 0},
                      ExitCase{"next on the last scene", 56, true, -1, true, false, false, kNext, -1, 0},
                      ExitCase{"next in the tutorial", 6, true, 64, true, false, false, kNext, -1, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Stages are numbered scene minus 7, so leaving scene 10 (stage 3) for scene 11 must record stage
// 4.
TEST_F(RoundApp, NextStageRecordsTheStageOutsideTheTutorialOnly) {
    startRound(10, false);
    end().RewardButtonEnable = true;
    end().MoveToNextStage();
    EXPECT_EQ(user().LastPlayedStage, 4);
    EXPECT_EQ(info().SelectedStage, 4);
    EXPECT_EQ(round().fades, std::vector<int>{11}) << "the first boss round";

    startRound(5, false, [](PlayerAccount::User& u) {
        u.Tutorialing = true;
        u.TutorialTextIndex = 53;
        u.LastPlayedStage = 0;
    });
    // Read after the load, so that only the exit itself could change it.
    int selected = info().SelectedStage;
    end().RewardButtonEnable = true;
    end().MoveToNextStage();
    EXPECT_EQ(round().fades, std::vector<int>{6});
    EXPECT_EQ(user().LastPlayedStage, 0);
    EXPECT_EQ(info().SelectedStage, selected);
}

// The defeat display carries its own way on: its buttons reach the round's exits, in both round types,
// and the round menu stays closed.
TEST_F(RoundApp, TheDefeatDisplayLeadsToRetryAndTheHub) {
    struct Case {
        bool boss;
        const char* button;
        int target;
    };
    for (Case c : {Case{false, "Canvas/YouDied/DefeatRetryButton", 10},
                   Case{false, "Canvas/YouDied/DefeatHubButton", 1},
                   Case{true, "Canvas/YouDied/DefeatRetryButton", 16},
                   Case{true, "Canvas/YouDied/DefeatHubButton", 1}}) {
        SCOPED_TRACE(c.button);
        startRound(c.boss ? 16 : 10, c.boss);
        // Zero health is what opens both gates here; neither the rewards nor the menu is set.
        round().Health = 0;
        object("YouDied").setActive(true);
        frames(1);
        ASSERT_TRUE(run(std::string("press ") + c.button));
        EXPECT_EQ(round().fades, std::vector<int>{c.target}) << c.boss;
        EXPECT_FALSE(object("RoundMenu").activeSelf());
        EXPECT_FALSE(round().Menuing);
    }
}

// In the tutorial rounds both exits refuse by their gates, so the plate shows no button that would do
// nothing; outside them both show.
TEST_F(RoundApp, TheDefeatDisplayShowsOnlyTheExitsItsGatesAccept) {
    struct Case {
        int scene;
        bool boss, tutorial;
        bool shown;
    } cases[] = {
        {5, false, true, false}, {6, true, true, false}, {10, false, false, true}, {16, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        startRound(c.scene, c.boss, [&](PlayerAccount::User& u) {
            u.Tutorialing = c.tutorial;
            if (c.tutorial) u.TutorialTextIndex = c.boss ? 60 : 30;
        });
        round().Health = 0;
        object("YouDied").setActive(true);
        frames(1);
        EXPECT_EQ(object("Canvas/YouDied/DefeatRetryButton").activeSelf(), c.shown);
        EXPECT_EQ(object("Canvas/YouDied/DefeatHubButton").activeSelf(), c.shown);
    }
}

class RoundMenu : public RoundApp {
  protected:
    void back() {
        app_->input().pressBack();
        frames(2);  // a battle round reads the key in its next fixed step
    }
    // Tells whether the panel is visible, which is not the same as Menuing: during a battle
    // round's opening animation the panel shows while Menuing is still false.
    bool menuShown() { return object("RoundMenu").activeSelf(); }
};

TEST_F(RoundMenu, BattleBackKeyOpensOnceTheAnimationLandsAndClosesAgain) {
    startRound(10, false);
    back();
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(round().Menuing) << "open only when the opening animation has run";
    back();  // still opening: ignored
    frames(20);
    EXPECT_TRUE(round().Menuing);
    EXPECT_EQ(state("MenuTab"), "Open");
    back();
    frames(20);
    EXPECT_FALSE(round().Menuing);
    EXPECT_FALSE(menuShown());
    // Counts from the end of startRound, so it covers the opening as well as the closing.
    EXPECT_EQ(effects(1), 0) << "the back key closes without the click";
    back();
    EXPECT_TRUE(menuShown()) << "and opens it again";
}

// Unlike a battle round, Menuing is already true right after the key, and the duel's animator
// stands at speed 0 until the menu has closed.
TEST_F(RoundMenu, BossMenuFreezesTheDuelAtOnceAndTheButtonClosesWithAClick) {
    startRound(16, true);
    back();
    EXPECT_TRUE(round().Menuing);
    EXPECT_EQ(round().duel->speed(), 0.0f);
    // The same call the menu button makes stands in for a press; with the menu open it closes it.
    end().getMenu();
    frames(20);
    EXPECT_FALSE(round().Menuing);
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(round().duel->speed(), 1.0f);
    EXPECT_EQ(effects(1), 1);
}

TEST_F(RoundMenu, TheTutorialIgnoresTheBackKey) {
    for (bool boss : {false, true}) {
        startRound(boss ? 6 : 5, boss, [](PlayerAccount::User& u) {
            u.Tutorialing = true;
            u.TutorialTextIndex = 20;
        });
        back();
        // Waits as long as an opening takes elsewhere, so a menu that opened late would be caught
        // too.
        frames(20);
        EXPECT_FALSE(menuShown()) << boss;
        EXPECT_FALSE(round().Menuing) << boss;
    }
}

}  // namespace
}  // namespace game::testing
