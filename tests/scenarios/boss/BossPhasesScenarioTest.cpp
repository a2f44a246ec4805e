/*
 * Plays boss rounds through the scenario driver and checks what an exchange does to the phase,
 * both health values, the duel animator's state and the canvas. A test enters a scene first,
 * because the shared exchange helper reads the boss script and duel of the loaded scene. The
 * helper waits for the input to open, traces the shown pattern or lets the time run out, and hands
 * back the round's numbers once the blow is settled. Item and tutorial tests prepare the account
 * before the scene loads, as the round takes its values from it at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"
#include "game/catalogue/GameInfo.h"
#include "scenarios/boss/BossRound.h"

namespace game::testing {
namespace {

class BossExchanges : public BossRound {
  protected:
    struct After {
        int phase;
        float health, bossHealth;
    };
    // Plays one exchange, tracing the pattern when `win`, and returns the round once its blow has landed
    // (the next pattern is being shown, or the duel has ended).
    After exchange(bool win) {
        // A function that returns a value cannot use ASSERT, so a timeout is recorded here and the
        // exchange carries on.
        EXPECT_TRUE(untilPatterning(1, 1500));
        // Lineorder is the pattern the duel has just shown, so tracing it back wins whatever was
        // drawn. Left untraced, the exchange is lost and the boss strikes.
        if (win) trace(boss().duel.Lineorder);
        EXPECT_TRUE(until(
            [&] {
                // The condition is tested before a frame is run, so this relies on the duel having
                // left Pattern by the time Patterning is 1.
                const std::string& s = duel().currentStateName();
                return s == "Pattern" || s == "BossDeath" || s == "KnightFalls";
            },
            900));
        return {boss().round.Phase, boss().round.Health, boss().round.BHealth};
    }
};

TEST_F(BossExchanges, Boss0WithAttack12NeedsTwoThreeAndFourTracesAndHitsHarderEachPhase) {
    enter(kFirstBossScene);
    run("set boss.ATK 12\nexpect boss.BHealth == 20\nexpect boss.BAttack[1] == 15");
    // Read after the set-up, so the expected healths below are plain losses from whatever the
    // knight starts with.
    const float full = boss().round.MaxHealth;
    // A failed exchange first in every phase, then the winning traces.
    struct Step {
        // With ATK 12 the boss goes 20, 8, then the next gauge at 30: the surplus of the blow is
        // not carried over. 30, 18, 6 leads to 40, and 40, 28, 16, 4 ends at 0, not -8. Lost
        // exchanges cost the knight 10, 15 and 20 in phases 0, 1 and 2.
        bool win;
        After expect;
    } steps[] = {
        {false, {0, full - 10, 20}}, {true, {0, full - 10, 8}},   {true, {1, full - 10, 30}},
        {false, {1, full - 25, 30}}, {true, {1, full - 25, 18}},  {true, {1, full - 25, 6}},
        {true, {2, full - 25, 40}},  {false, {2, full - 45, 40}}, {true, {2, full - 45, 28}},
        {true, {2, full - 45, 16}},  {true, {2, full - 45, 4}},   {true, {2, full - 45, 0}},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("exchange " + std::to_string(++n));
        After a = exchange(s.win);
        EXPECT_EQ(a.phase, s.expect.phase);
        EXPECT_EQ(a.health, s.expect.health);
        EXPECT_EQ(a.bossHealth, s.expect.bossHealth);
    }
    EXPECT_EQ(duel().currentStateName(), "BossDeath");
    // Three gauges have been emptied by now, the last one included.
    EXPECT_EQ(duel().getInteger("Falls"), 3);
    run("wait 1.3\nexpect-active RewardPanel true");
    // The reward panel freezes the duel's input.
    boss().duel.Patterning = 1;
    // A copy, so that the comparison below is with the cubes recorded before the extra trace.
    // Patterning was forced to 1 to make the input look open, which leaves the panel as the thing
    // that stops the trace.
    const std::vector<int32_t> traced = boss().duel.PlayerLineorder;
    trace({6, 7, 8});
    EXPECT_EQ(boss().duel.PlayerLineorder, traced);
    EXPECT_EQ(boss().duel.Patterning, 1);
}

TEST_F(BossExchanges, TheBossPhaseIsShownBesideItsGaugeAndAnnouncedAsItBegins) {
    enter(kFirstBossScene);
    // The labels are numbered from 1 while round.Phase counts from 0.
    const std::string words = "BossRound/Canvas/BossGauge/Phase/Phase";
    auto shows = [&](int phase) {
        // Checks all three labels, so a label left on from the phase before fails as well as a
        // missing one.
        for (int k = 1; k <= 3; ++k) run("expect-active " + words + std::to_string(k) + (k == phase ? " true" : " false"));
    };
    shows(1);
    run("expect-active BossRound/Canvas/PhaseBanner false");
    for (int phase = 2; phase <= 3; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        // Moves the phase on directly; no exchange has to be won to see the label and the banner
        // change.
        boss().NextPhase();
        shows(phase);
        run("expect-active BossRound/Canvas/PhaseBanner true\nexpect-text BossRound/Canvas/PhaseBanner " +
            std::to_string(phase) + "단계\nwait 1.7\nexpect-active BossRound/Canvas/PhaseBanner false");
        shows(phase);
    }
    boss().NextPhase();  // the last phase has no next: nothing is announced
    shows(3);
    run("expect-active BossRound/Canvas/PhaseBanner false");
}

TEST_F(BossExchanges, TheKnightFallsAtZeroWhateverItsDefenceAndTheTombstoneDrops) {
    enter(kFirstBossScene);
    // The first phase's blow is 10, so 5 health would go to -5 and must read 0. A defence of 1000
    // is far above the blow and still does not absorb it.
    run("set boss.Health 5\nset boss.DEF 1000");
    // Drops the sounds of entering the round, so the count below covers this exchange alone.
    audio().clear();
    After a = exchange(false);
    EXPECT_EQ(a.health, 0);
    EXPECT_EQ(duel().currentStateName(), "KnightFalls");
    // An effect is played from the frame after the one that asked for it.
    frames(1);
    EXPECT_EQ(effects("sound/fx_07"), 1u);
    run("wait 1.2\nexpect-active Tombstone true\nwait 0.5\nexpect-active BossRound/Canvas/YouDied true\n"
        "expect-color BossRound/Canvas/YouDied 0 0 0 0.7");  // the battle round's plate behind the words
    for (int i = 0; i < 9; ++i)
        run("expect-active BossRound/Cubes/Cube" + std::to_string(i) + " false");  // no grid behind the plate
    run("expect-active BossRound/Canvas/BossGauge/Phase false");  // nor the phase of a duel that is over
    EXPECT_FLOAT_EQ(object("Tombstone").transform().position().x,
                    object("tag:Player").transform().position().x - 0.2f);
}

// The blow is 37 * 1.7 = 62.9 and lands as 62, the fraction dropped. Item 19 held only as the
// copied item of 40 leaves the blow at 37.
TEST_F(BossExchanges, Item19AddsSeventyPercentToTheKnightsBlowOnly) {
    struct Case {
        int item, copied;
        float blow;
    } cases[] = {{19, -1, 62}, {40, 19, 37}, {-1, -1, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        // Both fields are set in each pass, because later passes reuse the same account and would
        // otherwise keep the previous case's items.
        enter(kLastBossScene, [&](PlayerAccount::User& u) {
            u.EquippedItem = c.item;
            u.ExCal = c.copied;
        });
        run("set boss.ATK 37");
        // Taken after ATK is set and before the exchange. The difference equals the blow only
        // while the gauge outlasts it, since an emptied gauge is refilled or stops at 0.
        const float before = boss().round.BHealth;
        exchange(true);
        EXPECT_EQ(before - boss().round.BHealth, c.blow);
    }
}

// Item 24 takes one cube off each phase's pattern, 3 3 4 becoming 2 2 3, and has no such effect as
// a copied item.
TEST_F(BossExchanges, Item24ShortensThisRoundsPatternsOnly) {
    struct Case {
        int item, copied;
        const char* lengths;
    } cases[] = {{24, -1, "2 2 3"}, {-1, -1, "3 3 4"}, {40, 24, "3 3 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        enter(kFirstBossScene, [&](PlayerAccount::User& u) {
            u.EquippedItem = c.item;
            u.ExCal = c.copied;
        });
        const auto& n = boss().PatternStagePatNum;
        EXPECT_EQ(std::to_string(n[0]) + " " + std::to_string(n[1]) + " " + std::to_string(n[2]), c.lengths);
        // btns is the number of cubes to trace now, so it has to start at the shortened length of
        // the first phase.
        EXPECT_EQ(boss().duel.btns, n[0]);
        // The catalogue entry must stay at 3 3 4: the item changes the round's own lengths, not
        // the table they come from.
        EXPECT_EQ(boss().GInfo->bosses[0].Pattern, (std::array<int32_t, 3>{3, 3, 4}));
    }
}

TEST_F(BossExchanges, TheTutorialBossFallsInOneTraceAndItsFirstPhaseHitsForNothing) {
    run("start " + std::to_string(SceneCode::TutorialBoss));
    // The first start creates the account; the index has to be in it before the scene is loaded
    // again. Without it the same scene gives the ordinary boss with 20 health, as the next test
    // shows.
    account().SelectedUser.TutorialTextIndex = 53;
    run("load " + std::to_string(SceneCode::TutorialBoss));
    run("expect boss.BHealth == 1\nexpect boss.BAttack[0] == 0\nexpect boss.btns == 2");
    EXPECT_EQ(boss().PatternStagePatNum[0], 2);
    EXPECT_EQ(duel().speed(), 1.0f) << "the tutorial duel is not frozen behind the banner";
    run("wait 3");
    EXPECT_EQ(duel().currentStateName(), "Wait") << "it waits for the tutorial's start";
    run("call Duel Animator.SetTrigger Start");
    const float full = boss().round.Health;
    // The boss's first attack is 0, so a lost exchange leaves the knight's health as it was.
    After failed = exchange(false);
    EXPECT_EQ(failed.health, full);
    // One blow empties the gauge of 1 and the round moves to phase 1 with 30, the same as boss 0's
    // second gauge.
    After won = exchange(true);
    EXPECT_EQ(won.phase, 1);
    EXPECT_EQ(won.bossHealth, 30);
}

TEST_F(BossExchanges, ATutorialAccountOutsideTheBossTutorialStillGetsItsDuel) {
    for (int scene : {SceneCode::TutorialBoss, kFirstBossScene}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        run("start " + std::to_string(scene));  // a fresh account: in the tutorial, at no line yet
        ASSERT_TRUE(account().SelectedUser.Tutorialing);
        EXPECT_EQ(duel().speed(), 0.0f);
        // 20 is the ordinary first gauge, not the tutorial's 1.
        run("expect boss.BHealth == 20");
        EXPECT_TRUE(untilPatterning(1, 600)) << "the banner releases the duel";
        restart();
    }
}

TEST_F(BossExchanges, EveryBossRoundShowsItsOwnBossAndTheKnightsUnit) {
    for (int boss = 0; boss < 10; ++boss) {
        // Boss rounds are five scenes apart: boss 0 is scene 11 and boss 9 is 11 + 45 = 56, the
        // last one.
        enter(kFirstBossScene + 5 * boss, [](PlayerAccount::User& u) {
            // Unit 2 is both owned and equipped, and the body and portrait names checked below end
            // in u2.
            u.Owned[2] = true;
            u.Equipped = 2;
        });
        EXPECT_EQ(object("BossBody").get<engine::Animator>()->controller()->name(),
                  "boss_body_b" + std::to_string(boss));
        EXPECT_EQ(duel().speed(), 0.0f) << "frozen until the stage banner releases it";
        run("wait 2.5");
        EXPECT_EQ(duel().speed(), 1.0f);
        EXPECT_EQ(object("KnightBody").get<engine::Animator>()->controller()->name(), "boss_knight_u2");
        run("expect-music sound/music_6");
        EXPECT_EQ(object("tag:HPPortrait").get<engine::UIImage>()->sprite, "ui/portrait_u2");
    }
}

}  // namespace
}  // namespace game::testing
