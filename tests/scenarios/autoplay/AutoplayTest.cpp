// The bot playing the game headless as a player does, from the account in the data folder: the first
// five stages and the first boss from a fresh account, its tutorial first; a stage
// far beyond the knight, lost and retried until the round limit; a battle or boss round that stands still,
// left through its menu.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/SceneMap.h"
#include "game/account/PlayerAccount.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Bot.h"
#include "game/autoplay/Policy.h"
#include "game/battle/StageRoads.h"
#include "game/catalogue/GameInfo.h"
#include "game/screens/TrainingRules.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

using autoplay::RoundResult;

class Autoplay : public GameApp {
  protected:
    autoplay::Summary play(int stages, int rounds, uint32_t seed = 7, autoplay::Policy* policy = nullptr) {
        world().random().seed(seed);
        autoplay::Options o;
        o.enabled = true;
        o.stages = stages;
        o.maxRounds = rounds;
        autoplay::StageOrderPolicy inOrder;
        std::FILE* sink = std::tmpfile();
        autoplay::Summary s = autoplay::run(*app_, *driver_, policy ? *policy : inOrder, o, sink);
        std::rewind(sink);
        char buf[256];
        while (std::fgets(buf, sizeof buf, sink)) lines_.emplace_back(buf);
        std::fclose(sink);
        return s;
    }
    std::vector<std::string> lines_;
};

TEST_F(Autoplay, PlaysTheTutorialThenWinsTheFirstFiveStagesAndTheFirstBossFromAFreshAccount) {
    // A seed whose roulettes give an item on the way.
    const autoplay::Summary s = play(5, 15, 3);
    ASSERT_TRUE(s.targetWon) << s.stopped;
    ASSERT_FALSE(s.rounds.empty());
    int stage = 0;
    for (const autoplay::RoundRecord& r : s.rounds) {
        SCOPED_TRACE("round " + std::to_string(r.round));
        // In order: the next stage after a win, the same one after a loss.
        EXPECT_EQ(r.outcome.stage, stage);
        EXPECT_FALSE(r.outcome.stuck);
        if (r.outcome.result == RoundResult::Won) {
            EXPECT_GT(r.goldEarned, 0);
            EXPECT_GT(r.pointsEarned, 0);
            ++stage;
        }
    }
    EXPECT_EQ(stage, 5);
    // Through the player's inputs, every kind of them.
    const autoplay::InputCounts& in = s.inputs;
    EXPECT_GT(in.dashes, 0);
    EXPECT_GT(in.buttonStrikes, 0);
    EXPECT_GT(in.swipeStrikes, 0);
    EXPECT_GT(in.parries, 0);
    EXPECT_GT(in.timingPresses, 0);
    EXPECT_GE(in.traces, 3) << "a pattern at least for each of the boss's phases";
    EXPECT_EQ(s.rounds.back().outcome.stage, 4) << "the boss round closes the run";
    ASSERT_EQ(lines_.size(), s.rounds.size() + 1);
    EXPECT_EQ(lines_.front().rfind("tutorial played", 0), 0u) << lines_.front();
    EXPECT_GT(s.tutorialSeconds, 0);
    EXPECT_NE(lines_[1].find("stage 1-1"), std::string::npos) << lines_[1];
    EXPECT_NE(lines_.back().find("won"), std::string::npos) << lines_.back();
    // The tutorial's rounds came first and are not the run's rounds.
    EXPECT_GE(in.traces, 3 + 2);

    // The bot's tutorial and wins were the game's: a new run of the program finds them in the save file,
    // the items the roulettes gave among them.
    std::string owned;
    for (int i = 0; i < 50; ++i)
        owned += driver_->read("account.ItemOwned[" + std::to_string(i) + "]").value_or("?");
    restart();
    run(R"(
boot
expect account.Tutorialing == false
expect account.UnlockedStage == 6
expect account.LastPlayedStage == 4
expect account.GameGold > 0
expect account.GameAttribute > 0
)");
    std::string saved;
    for (int i = 0; i < 50; ++i)
        saved += driver_->read("account.ItemOwned[" + std::to_string(i) + "]").value_or("?");
    EXPECT_EQ(saved, owned);
    EXPECT_NE(saved.find("true"), std::string::npos)
        << "the tutorial's and the stages' roulettes gave an item";

    // The report: a header row and one row per round, and a chart that reads back as a PNG.
    const std::filesystem::path report = dir_ / "report" / "nested";
    std::string why;
    ASSERT_TRUE(autoplay::writeReport(report.string(), s, 4, why)) << why;
    std::ifstream csv(report / "rounds.csv");
    std::vector<std::string> rows;
    for (std::string row; std::getline(csv, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), s.rounds.size() + 1);
    EXPECT_EQ(
        rows[0].rfind("round,stage,stage_label,result,game_seconds,gold_earned,points_earned,health,", 0),
        0u);
    EXPECT_EQ(rows.back().rfind(std::to_string(s.rounds.size()) + ",5,1-5,won,", 0), 0u) << rows.back();
    EXPECT_NE(rows[0].find(",stood_still,enemies,enemies_beaten,fell_to"), std::string::npos) << rows[0];
    // A won battle round beat its whole road; the boss round has none.
    EXPECT_NE(rows[1].find(",0,2,2,"), std::string::npos) << rows[1];
    EXPECT_NE(rows.back().find(",0,0,0,"), std::string::npos) << rows.back();
    SDL_Surface* chart = IMG_Load((report / "progress.png").string().c_str());
    ASSERT_NE(chart, nullptr) << IMG_GetError();
    EXPECT_GT(chart->w, 0);
    SDL_FreeSurface(chart);
}

TEST_F(Autoplay, ARoundBeyondTheKnightIsLostAndRetriedUntilTheRoundLimit) {
    // The last battle stage, on the last page of the stage selection: a new knight falls to its
    // first enemy.
    run("boot\nset account.Tutorialing false\nset account.UnlockedStage 49");
    restart();
    // The road as the data has it: its length and its first enemy follow the roads' retuning.
    const StageRoads roads = StageRoads::load(assetPath("stages.json"), app_->templates());
    const StageRoads::Enemy& first = roads.road(48)->enemies.front();
    const int count = static_cast<int>(roads.road(48)->enemies.size());
    const std::string fellTo = first.kind + " " + std::to_string(first.size);
    const autoplay::Summary s = play(49, 3);
    EXPECT_FALSE(s.targetWon);
    EXPECT_NE(s.stopped.find("round limit"), std::string::npos) << s.stopped;
    ASSERT_EQ(s.rounds.size(), 3u);
    for (const autoplay::RoundRecord& r : s.rounds) {
        EXPECT_EQ(r.outcome.stage, 48);
        EXPECT_EQ(r.outcome.result, RoundResult::Lost);
        EXPECT_FALSE(r.outcome.stuck) << "the knight fell; the round did not stand still";
        EXPECT_EQ(r.goldEarned, 0);
        EXPECT_EQ(r.highestWon, -1);
        EXPECT_LT(r.outcome.gameSeconds, 120);
        // Where on the road: the first of the stage's enemies was never beaten.
        EXPECT_EQ(r.outcome.enemies, count);
        EXPECT_EQ(r.outcome.enemiesBeaten, 0);
        EXPECT_EQ(r.outcome.fellTo, fellTo);
    }
    EXPECT_NE(lines_.front().find("lost"), std::string::npos) << lines_.front();
    const std::string where = "beaten 0 of " + std::to_string(count) + ", fell to " + first.kind + " size " +
                              std::to_string(first.size);
    EXPECT_NE(lines_.front().find(where), std::string::npos) << lines_.front();
}

TEST_F(Autoplay, BetweenRoundsTheHubExchangesDiamondsBuysTheNextUnitAndTrainsTheCheapestLevels) {
    // A purse topped up to the next unit's price, more points than one level costs, and diamonds.
    run("boot\nset account.GameGold " + std::to_string(GameInfo::Price[1]) +
        "\nset account.GameAttribute 300\nset account.GameDiamond 25");
    restart();
    autoplay::HubPolicy hub;
    const autoplay::Summary s = play(1, 3, 7, &hub);
    ASSERT_TRUE(s.targetWon) << s.stopped;
    EXPECT_EQ(hub.unitsBought, 1);
    EXPECT_EQ(hub.exchanges, 2) << "25 diamonds make two exchanges";
    EXPECT_GT(hub.levelsTrained, 1);
    restart();
    run("boot\nexpect account.Owned[1] == true\nexpect account.Owned[2] == false\nexpect account.Equipped == "
        "1");
    const PlayerAccount::User& u = account().SelectedUser;
    const GameInfo& info = *world().findObjectOfType<GameInfo>();
    int trained = 0, cheapest = 1 << 30;
    for (int a = 0; a < GameInfo::AttributeCount; ++a) {
        trained += u.AttributeLevel[size_t(a)];
        const GameInfo::Attribute& at = info.attributes[size_t(a)];
        if (!training::maxed(at, u.AttributeLevel[size_t(a)]))
            cheapest = std::min(cheapest, training::nextLevelCost(at, u.AttributeLevel[size_t(a)]));
    }
    EXPECT_EQ(trained, hub.levelsTrained);
    // The points were spent down to below the cheapest level left (the round's own points came after).
    EXPECT_LT(u.GameAttribute - s.rounds.back().pointsEarned, cheapest);
    EXPECT_GT(s.rounds.back().stats.health, GameInfo::Health[0]) << "the round's knight had the bought unit";
}

TEST_F(Autoplay, OnceEveryUnitForGoldIsOwnedTrainingPassesOverTheGoldAttribute) {
    // Attributes 9 (more gold) and 11 (more points) have the cheapest first levels; gold buys nothing more.
    run("boot\nset account.Owned[1] true\nset account.Owned[2] true\nset account.Owned[3] true\n"
        "set account.GameAttribute 300");
    restart();
    autoplay::HubPolicy hub;
    ASSERT_TRUE(play(1, 3, 7, &hub).targetWon);
    EXPECT_GT(hub.levelsTrained, 1);
    const PlayerAccount::User& u = account().SelectedUser;
    EXPECT_EQ(u.AttributeLevel[9], 0);
    EXPECT_GT(u.AttributeLevel[11], 0);
}

TEST_F(Autoplay, TheHubEquipsTheOwnedItemWhosePreviewShowsTheMostStats) {
    // Three items on three pages of the inventory; the account has none equipped.
    run("boot\nset account.ItemOwned[0] true\nset account.ItemOwned[7] true\nset account.ItemOwned[13] true");
    restart();
    autoplay::HubPolicy hub;
    ASSERT_TRUE(play(1, 3, 7, &hub).targetWon);
    EXPECT_EQ(hub.itemsEquipped, 1);
    const GameInfo& info = *world().findObjectOfType<GameInfo>();
    auto lent = [&](int i) {
        const GameInfo::Item& it = info.items[size_t(i)];
        return it.EqHealth + it.EqAttack + it.EqDefense + it.EqStemina;
    };
    const int equipped = account().SelectedUser.EquippedItem;
    ASSERT_TRUE(equipped == 0 || equipped == 7 || equipped == 13) << equipped;
    for (int i : {0, 7, 13}) EXPECT_LE(lent(i), lent(equipped)) << "item " << i;
}

TEST_F(Autoplay, AFrontierLostThreeTimesSendsTheHubPolicyBackUntilAReplayCanBeWon) {
    // A new knight before the last battle stage: it loses there and on every stage it falls back to.
    run("boot\nset account.Tutorialing false\nset account.UnlockedStage 49");
    restart();
    autoplay::HubPolicy hub;
    const autoplay::Summary s = play(49, 6, 7, &hub);
    ASSERT_EQ(s.rounds.size(), 6u);
    std::vector<int> stages;
    for (const autoplay::RoundRecord& r : s.rounds) {
        stages.push_back(r.outcome.stage);
        EXPECT_EQ(r.outcome.result, RoundResult::Lost);
    }
    // Three at the frontier, then the stage before it, and one further back after each lost replay
    // (a replay that cannot be won earns nothing, and the frontier would never come within reach).
    EXPECT_EQ(stages, (std::vector<int>{48, 48, 48, 47, 46, 45}));
    EXPECT_EQ(hub.grindRounds, 3);
}

TEST_F(Autoplay, AfterAWonReplayTheHubPolicyTriesTheFrontierAndItsNextReplayGoesAStageHigher) {
    // A new knight before stage 3-4: it falls on the battle stages below it but wins the boss round.
    run("boot\nset account.Tutorialing false\nset account.UnlockedStage 14");
    restart();
    autoplay::HubPolicy hub;
    const autoplay::Summary s = play(14, 12, 7, &hub);
    std::vector<int> stages;
    for (const autoplay::RoundRecord& r : s.rounds) stages.push_back(r.outcome.stage);
    // Back from the frontier to the boss round, the first replay it wins; the frontier again; then the
    // next replay one stage above the boss round, and back to it when that is lost.
    EXPECT_EQ(stages, (std::vector<int>{13, 13, 13, 12, 11, 10, 9, 13, 13, 13, 10, 9}));
    ASSERT_EQ(s.rounds.size(), 12u);
    EXPECT_EQ(s.rounds[6].outcome.result, RoundResult::Won);
    EXPECT_EQ(s.rounds[10].outcome.result, RoundResult::Lost);
    EXPECT_EQ(hub.grindRounds, 6);
}

TEST_F(Autoplay, ARoundThatStandsStillIsLeftThroughTheMenuAndPlayedAgain) {
    run("start 7\nset account.Tutorialing false\nload 7\nwait 0.6");
    autoplay::Bot bot(*app_, *driver_);
    // Given a second only, the round is not over: the bot leaves it by the menu as a loss.
    const autoplay::RoundOutcome cut = bot.playRound(1.0);
    EXPECT_EQ(cut.result, RoundResult::Lost);
    EXPECT_TRUE(cut.stuck);
    EXPECT_EQ(cut.stage, 0);
    run("expect round.Menuing == true\nexpect-active RoundMenu true");
    EXPECT_FALSE(bot.leaveRound(autoplay::Exit::NextStage)) << "no next stage from a round not won";
    ASSERT_TRUE(bot.leaveRound(autoplay::Exit::Retry));
    run("expect-scene 7\nexpect round.Menuing == false");
    const autoplay::RoundOutcome again = bot.playRound();
    EXPECT_EQ(again.result, RoundResult::Won);
    run("expect account.UnlockedStage == 2");

    // Back to the hub by the reward panel's exit; the policy picks the first stage not yet won.
    ASSERT_TRUE(bot.leaveRound(autoplay::Exit::Hub));
    EXPECT_EQ(bot.scene(), SceneCode::Hub);
    autoplay::StageOrderPolicy policy;
    std::string why;
    ASSERT_TRUE(policy.enterRound(bot, 4, why)) << why;
    EXPECT_EQ(bot.stageOnScreen(), 1);
}

TEST_F(Autoplay, ABossRoundThatStandsStillIsLeftThroughItsMenuToo) {
    run("start 11\nset account.Tutorialing false\nset account.UnlockedStage 5\nload 11\nwait 0.6");
    autoplay::Bot bot(*app_, *driver_);
    const autoplay::RoundOutcome cut = bot.playRound(2.0);
    EXPECT_TRUE(cut.stuck);
    EXPECT_EQ(cut.stage, 4);
    run("expect boss.Menuing == true");
    ASSERT_TRUE(bot.leaveRound(autoplay::Exit::Retry));
    run("expect-scene 11\nexpect boss.Menuing == false");
    EXPECT_EQ(bot.playRound().result, RoundResult::Won);
    ASSERT_TRUE(bot.leaveRound(autoplay::Exit::NextStage));
    EXPECT_EQ(bot.stageOnScreen(), 5);
}

TEST(AutoplayOptions, AreTakenOutOfTheCommandLineAndCheckedTogether) {
    std::vector<std::string> args{"--data-dir", "d",        "--autoplay", "--stages", "5",  "--seed",
                                  "3",          "--report", "r",          "--rounds", "40", "--headless"};
    auto parsed = autoplay::takeOptions(args);
    ASSERT_TRUE(std::holds_alternative<autoplay::Options>(parsed));
    const autoplay::Options& o = std::get<autoplay::Options>(parsed);
    EXPECT_TRUE(o.enabled);
    EXPECT_EQ(o.stages, 5);
    EXPECT_EQ(o.reportDir, "r");
    EXPECT_EQ(o.roundLimit(), 40);
    EXPECT_EQ(args, (std::vector<std::string>{"--data-dir", "d", "--seed", "3", "--headless"}));

    std::vector<std::string> plain{"--autoplay"};
    EXPECT_EQ(std::get<autoplay::Options>(autoplay::takeOptions(plain)).roundLimit(), 50 + 20 * 50);

    const std::vector<std::vector<std::string>> bad{
        {"--autoplay", "--stages", "0"},
        {"--autoplay", "--stages", "51"},
        {"--autoplay", "--stages", "x"},
        {"--autoplay", "--stages"},
        {"--autoplay", "--report"},
        {"--autoplay", "--rounds", "-1"},
        {"--stages", "5"},
        {"--report", "r"},
    };
    for (std::vector<std::string> b : bad) {
        SCOPED_TRACE(b.back());
        EXPECT_TRUE(std::holds_alternative<std::string>(autoplay::takeOptions(b)));
    }
}

TEST(AutoplayOptions, NameStagesInGroupsOfFive) {
    EXPECT_EQ(autoplay::stageLabel(0), "1-1");
    EXPECT_EQ(autoplay::stageLabel(4), "1-5");
    EXPECT_EQ(autoplay::stageLabel(45), "10-1");
    EXPECT_EQ(autoplay::stageLabel(49), "10-5");
}

}  // namespace
}  // namespace game::testing
