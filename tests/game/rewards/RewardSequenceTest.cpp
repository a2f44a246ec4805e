/*
 * Plays the end-of-round reward panel step by step: the gold count, the attribute count, the
 * roulette, then the exit buttons. RoundApp supplies the round, the panel and the frame stepping,
 * and the tests read the texts, button states and account balances in between. A count-up shows
 * five values and pays on the step after the last, and a timing window in its middle lets a press
 * raise the reward. Opening the panel already shows the first value, so steps(n) after it reaches
 * step n + 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rewards/RoundTestSupport.h"

namespace game::testing {
namespace {

class RewardSequenceTest : public RoundApp {
  protected:
    // Stage 0 (RewardGold 30, RewardAttribute 20) with AddGold 20: a round gold of 36.
    void startStageZero() {
        startRound(7, false, [](PlayerAccount::User& u) { u.AddGold = 20; });
    }
    // The texts the element shows over the next `n` frames, without repeats.
    std::vector<std::string> shown(const std::string& element, int n) {
        // The list begins with the text on show before any frame runs. Only neighbouring repeats
        // are dropped, so a value that came back later would be listed again.
        std::vector<std::string> seen{text(element)};
        for (int i = 0; i < n; ++i) {
            frames(1);
            if (text(element) != seen.back()) seen.push_back(text(element));
        }
        return seen;
    }
};

TEST_F(RewardSequenceTest, GoldCountsUpInFiveHalvingStepsAndIsPaidAtTheEnd) {
    startStageZero();
    ASSERT_EQ(end().RewardGold, 36);
    int gold = user().GameGold;
    openPanel();
    // Each step goes halfway to 36 and drops the fraction: 18, 27, 31 (31.5), 33 (33.5), then the
    // exact 36. The first value is already there, so four more steps cover the rest.
    EXPECT_EQ(shown("GoldAmount", 4 * kFramesPerStep),
              (std::vector<std::string>{"18", "27", "31", "33", "36"}));
    EXPECT_EQ(user().GameGold, gold) << "paid when the count-up ends, not before";
    frames(kFramesPerStep);
    EXPECT_EQ(user().GameGold, gold + 36);
    frames(1);  // sounds start with the next frame
    EXPECT_EQ(effects(9), 1);
    EXPECT_EQ(state("GoldCounter"), "Stopped");
    EXPECT_EQ(text("AttributeAmount"), "10") << "the attribute count-up follows at once";
}

TEST_F(RewardSequenceTest, EveryPressInsideTheWindowRaisesTheGoldAgain) {
    startStageZero();
    int gold = user().GameGold;
    openPanel();
    steps(2);  // the third step opens the window
    ASSERT_TRUE(end().GoldTiming);
    end().getGoldTiming();
    EXPECT_EQ(end().RewardGold, 39);
    end().getGoldTiming();
    EXPECT_EQ(end().RewardGold, 42);
    frames(1);
    EXPECT_EQ(state("GoldButton"), "Critical");
    steps(2);
    EXPECT_FALSE(end().GoldTiming) << "closed at the fifth step";
    // The last step writes the current reward, so both raises show although the count began with
    // 36 as its target.
    EXPECT_EQ(text("GoldAmount"), "42");
    steps(1);
    EXPECT_EQ(user().GameGold, gold + 42);
}

TEST_F(RewardSequenceTest, APressBeforeTheWindowOnlyGreysTheButton) {
    startStageZero();
    openPanel();
    steps(1);
    end().getGoldTiming();
    frames(1);
    EXPECT_EQ(end().RewardGold, 36);
    EXPECT_EQ(state("GoldButton"), "Unenabled");
    // Step three opens the window although the early press greyed the button, and a press inside
    // it still counts: 36 becomes 39.
    steps(1);
    EXPECT_TRUE(end().GoldTiming) << "the window still opens";
    end().getGoldTiming();
    EXPECT_EQ(end().RewardGold, 39);
}

TEST_F(RewardSequenceTest, AttributePressesWorkInTheirOwnWindowOnly) {
    startStageZero();
    openPanel();
    steps(2);
    end().getAttributeTiming();
    EXPECT_EQ(end().RewardAttribute, 20) << "the attribute window is not open during the gold count";
    // Three steps finish the gold: steps four and five, then the paying step, which also shows the
    // first attribute value. Two more reach the third attribute step, where the window opens.
    steps(3 + 2);
    ASSERT_TRUE(end().AttributeTiming);
    end().getAttributeTiming();
    EXPECT_EQ(end().RewardAttribute, 22);
}

// The table's weights add up to 100 and split the draw into ranges: below 25 gold, 25 to 49
// attribute, 50 to 89 "X", and from 90 the item.
struct OutcomeCase {
    int draw;  // r of the roulette (starting table 25, 25, 40, 10)
    int goldMore, attributeMore;
    bool itemOwned;
    int exitsAfterDraw;  // frames
};

class RandomOutcome : public RewardSequenceTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RandomOutcome, PaysTheOutcomeOnceAndOpensTheExits) {
    const OutcomeCase& c = GetParam();
    startRound(9, false);  // stage 2
    int gold = user().GameGold, attribute = user().GameAttribute;
    openPanel();
    // Set after the panel opens and before the counts end, so these amounts are the ones paid and
    // the ones the roulette's 0.2 is taken from.
    end().RewardGold = 42;  // as after two hits
    end().RewardAttribute = 31;
    EXPECT_EQ(runToExits(c.draw), c.exitsAfterDraw);
    EXPECT_EQ(user().GameGold - gold, 42 + c.goldMore);
    EXPECT_EQ(user().GameAttribute - attribute, 31 + c.attributeMore);
    // The item belongs to the stage played: scene 9 is stage 2, so slot 2 is checked.
    EXPECT_EQ(user().ItemOwned[2], c.itemOwned);
    if (c.goldMore || c.attributeMore) {
        EXPECT_EQ(text("RandomAmount"), std::to_string(c.goldMore + c.attributeMore));
    }
    frames(2);
    for (const char* b : {"VideoButton", "MainMenuButton", "RetryButton", "NextStageButton"})
        EXPECT_EQ(state(b), "Live") << b;
    // Two more seconds at 60 frames each; a second report from the roulette would show up as extra
    // gold.
    frames(120);
    EXPECT_EQ(user().GameGold - gold, 42 + c.goldMore) << "the roulette reports once";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RandomOutcome,
                         ::testing::Values(OutcomeCase{10, 8, 0, false, 30},  // "Gold": trunc(42 x 0.2)
                                           OutcomeCase{40, 0, 6, false, 30},  // "Attribute": trunc(31 x 0.2)
                                           OutcomeCase{80, 0, 0, false, 0},   // "X": exits at once
                                           OutcomeCase{95, 0, 0, true, 0}));  // "Item": at once

TEST_F(RewardSequenceTest, AnUnknownOutcomeChangesNothing) {
    startRound(9, false);
    end().getRandom2(5, 20);
    // Long enough for a whole count-up to run and pay, so the exits are closed because of the
    // outcome and not because of the wait.
    steps(6);
    EXPECT_FALSE(end().RewardButtonEnable);
}

// A stage is the newest when UnlockedStage is its number plus one: scene 10 is stage 3, so 4
// becomes 5, while 6 stays as it is.
struct UnlockCase {
    int scene;
    bool tutorial;
    int unlocked, expected;
};

class Unlocking : public RewardSequenceTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocking, WinningTheNewestStageUnlocksTheNext) {
    const UnlockCase& c = GetParam();
    startRound(c.scene, false, [c](PlayerAccount::User& u) {
        u.Tutorialing = c.tutorial;
        u.UnlockedStage = c.unlocked;
    });
    end().getReward();
    EXPECT_EQ(user().UnlockedStage, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Stages, Unlocking,
                         ::testing::Values(UnlockCase{10, false, 4, 5},   // stage 3, the newest
                                           UnlockCase{10, false, 6, 6},   // an older stage
                                           UnlockCase{5, true, 1, 1},     // the tutorial unlocks nothing
                                           UnlockCase{56, false, 50, 51}  // the last stage
                                           ));

// addGold and addAttribute are percentages that raise the stage's own amounts: 20 on 30 gold adds
// 6, and 15 on 20 points adds 3. Boss and tutorial rounds leave them out, which is why those rows
// set 50 and expect plain amounts.
struct AmountCase {
    int scene;
    bool boss, tutorial;
    int addGold, addAttribute;
    int gold, attribute;
};

class RoundAmounts : public RewardSequenceTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(RoundAmounts, FollowTheStageAndTheRound) {
    const AmountCase& c = GetParam();
    startRound(c.scene, c.boss, [c](PlayerAccount::User& u) {
        u.Tutorialing = c.tutorial;
        u.AddGold = c.addGold;
        u.AddAttribute = c.addAttribute;
    });
    EXPECT_EQ(end().RewardGold, c.gold);
    EXPECT_EQ(end().RewardAttribute, c.attribute);
}

INSTANTIATE_TEST_SUITE_P(Rounds, RoundAmounts,
                         ::testing::Values(AmountCase{7, false, false, 20, 15, 36, 23},  // 30 + 6, 20 + 3
                                           AmountCase{11, true, false, 50, 50, 58, 40},  // boss: no bonus
                                           AmountCase{5, false, true, 50, 50, 10, 5},
                                           AmountCase{6, true, true, 50, 50, 15, 8}));

TEST_F(RewardSequenceTest, ThePanelOpensAtTheCameraWithTheRoundsSound) {
    for (bool boss : {false, true}) {
        startRound(boss ? 11 : 10, boss);
        // The panel is opened through getReward directly, and the sound is counted one frame later
        // because sounds start with the next frame.
        end().getReward();
        frames(1);
        EXPECT_EQ(effects(6), boss ? 1 : 0);
        // The battle round takes the camera's local x, the boss round its world x.
        EXPECT_FLOAT_EQ(object("RewardPanel").transform().position().x, boss ? 112.5f : 12.5f);
    }
}

TEST_F(RewardSequenceTest, OnTheLastSceneTheNextStageButtonNeverComesAlive) {
    // The draws cover both ways to the exits: "X" and "Item" open them at once, "Gold" only after
    // its own count-up.
    for (int draw : {80, 95, 10}) {  // "X", "Item", "Gold"
        startRound(56, true);
        openPanel();
        ASSERT_GE(runToExits(draw), 0) << draw;
        frames(2);
        EXPECT_EQ(state("NextStageButton"), "Dead") << draw;
        // A live retry button shows that the exits did open, so the dead next-stage button is not
        // just one that has yet to wake.
        EXPECT_EQ(state("RetryButton"), "Live") << draw;
    }
}

TEST_F(RewardSequenceTest, TutorialGoldRestsForTheExplanationAndThePressAlwaysHits) {
    startRound(5, false, [](PlayerAccount::User& u) {
        u.Tutorialing = true;
        u.TutorialTextIndex = 42;
    });
    round().TutoD = true;
    end().getAttributeTiming();
    end().GetRewardGold();
    steps(2);
    EXPECT_EQ(user().TutorialTextIndex, 43) << "advanced at the third step";
    EXPECT_FALSE(round().TutoD);
    std::string resting = text("GoldAmount");
    // Without the rest these three steps would show the last values and pay; the unchanged text
    // shows that the count is held.
    steps(3);
    EXPECT_EQ(text("GoldAmount"), resting) << "rests with the window open at line 43";
    end().getGoldTiming();
    EXPECT_EQ(end().RewardGold, 10) << "refused before line 44";
    user().TutorialTextIndex = 44;
    end().getGoldTiming();
    EXPECT_EQ(end().RewardGold, 11);
    EXPECT_EQ(user().TutorialTextIndex, 45);
    int gold = user().GameGold;
    steps(2);
    EXPECT_EQ(user().GameGold, gold + 11);
    end().getRandom2(-1, 20);
    EXPECT_EQ(user().TutorialTextIndex, 46) << "the empty outcome ends the tutorial's reward lines";
}

TEST_F(RewardSequenceTest, BossTutorialRefusesThePressesAndAdvancesAtItsOwnLine) {
    startRound(6, true, [](PlayerAccount::User& u) {
        u.Tutorialing = true;
        u.TutorialTextIndex = 44;
    });
    end().GetRewardGold();
    steps(2);
    end().getGoldTiming();
    EXPECT_EQ(end().RewardGold, 15);
    // The boss tutorial's reward text ends at its own line: the empty outcome moves 62 to 63,
    // where the battle tutorial goes from 45 to 46.
    user().TutorialTextIndex = 62;
    end().getRandom2(-1, 20);
    EXPECT_EQ(user().TutorialTextIndex, 63);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(RoundApp, InTheTutorialThePanelStartsTheGoldCountOnlyAtLine42) {
    for (int line : {41, 42}) {
        startRound(5, false, [line](PlayerAccount::User& u) {
            u.Tutorialing = true;
            u.TutorialTextIndex = line;
        });
        end().getReward();
        frames(40);
        EXPECT_EQ(text("GoldAmount") != "0", line == 42) << line;
    }
}

}  // namespace
}  // namespace game::testing
