/*
 * Drives the stamina and the parry gauge of a running round by writing their fields and checking
 * how the round answers. Stamina refills and its bar follows over frames; a parry press, by
 * contrast, is settled within the call, so those checks run no frame. A pressed counter needs two
 * things at once, a full gauge of 100 and an open window.
 */
#include <gtest/gtest.h>

#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "game/battle/PlayerscRound.h"

namespace game::testing {
namespace {

class PlayerscGauges : public PlayerscRound {};

TEST_F(PlayerscGauges, RegenerationGainsATenthOfTheMaximumWithoutCap) {
    struct Case {
        float max, from, after;
    } cases[] = {{100, 95, 105}, {9, 0, 0}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        probe().stamina.MaxStemina = c.max;
        probe().stamina.Stemina = c.from;
        probe().stamina.HealStemCount = 0;
        // Long enough for one gain. A tenth of 100 lifts 95 to 105, above the maximum; a tenth of
        // 9 is 0.9, which counts as 0.
        frames(15);
        EXPECT_EQ(probe().stamina.Stemina, c.after);
    }
}

TEST_F(PlayerscGauges, TheStaminaBarHalvesItsDistanceEveryStep) {
    start();
    auto* bar = probe().SteminaBar.get()->get<engine::UIImage>();
    bar->setFillAmount(1);
    probe().stamina.Stemina = 0;
    // Regeneration would lift the target off 0; with it off the fill goes 1, 0.5, 0.25, 0.125.
    probe().stamina.HealStem = false;
    float last = 1;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(bar->fillAmount(), last * 0.5f);
        last = bar->fillAmount();
    }
}

TEST_F(PlayerscGauges, AParryPress) {
    struct Case {
        const char* what;
        bool window;
        int item;
        float gauge;  // before the press
        float gaugeAfter;
        bool counter;
    } cases[] = {
        {"in the window", true, -1, 100, 0, true},
        {"in the window with item 41", true, 41, 100, 100, true},
        {"outside the window wastes the gauge", false, -1, 100, 0, false},
        {"outside the window with item 41", false, 41, 100, 100, false},
        {"a gauge not full does nothing", true, -1, 99, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start({.enemyX = 3, .account = [&](PlayerAccount::User& u) { u.EquippedItem = c.item; }});
        PlayerscProbe p = probe();
        p.parry.ParringCount = c.gauge;
        p.knight.setParringTiming(c.window);
        p.stamina.Stemina = 5;
        // A counter refills the stamina from 5 to its maximum; a press without one leaves it at 5.
        // ParryingA strengthens the next strike, ParryingD softens the next blow.
        p.getParring();
        EXPECT_EQ(p.parry.ParringCount, c.gaugeAfter);
        EXPECT_EQ(p.ParryingA, c.counter);
        EXPECT_EQ(p.ParryingD, c.counter);
        EXPECT_EQ(knightAnim().getTrigger("isAttack2"), c.counter);
        EXPECT_EQ(p.stamina.Stemina, c.counter ? p.stamina.MaxStemina : 5);
    }
}

TEST_F(PlayerscGauges, TheParryButtonLightsUpWhenTheWindowOpensOnAFullGauge) {
    start();
    PlayerscProbe p = probe();
    engine::GameObject& labelObject = object("BattleRound/Canvas/Combat/ParryButton/ParryLabel");
    auto* label = labelObject.get<engine::UIText>();
    auto* image = labelObject.parent()->get<engine::UIImage>();
    struct Case {
        float gauge;
        bool window;
        float alpha;
    } cases[] = {{100, true, 0.8f}, {100, false, p.parry.Parringalpha}, {50, true, p.parry.Parringalpha}};
    for (const Case& c : cases) {
        p.parry.ParringCount = c.gauge;
        // The gauge goes in first: no frame runs before the checks, so the colours are refreshed
        // by this call, from the gauge it finds.
        p.knight.setParringTiming(c.window);
        EXPECT_EQ(label->color.a, c.alpha);
        EXPECT_EQ(image->color.a, c.alpha);
        EXPECT_EQ(image->color.r, label->color.r);
    }
}

TEST_F(PlayerscGauges, ItemTwentyEightTurnsABlowIntoAnAutomaticParry) {
    struct Case {
        int draw;
        float gauge;
        bool taken;
        bool counter;
    } cases[] = {{29, 100, false, true}, {29, 50, false, false}, {30, 100, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        TearDown();
        SetUp();
        start({.enemyX = 3, .account = [](PlayerAccount::User& u) { u.EquippedItem = 28; }});
        PlayerscProbe p = probe();
        p.parry.ParringCount = c.gauge;
        const float health = p.Health;
        rnd().queueInt(c.draw);
        rnd().queueInt(99);  // ignore draw of the blow, when taken
        // The first draw has to be below 30. At 29 the blow is avoided with either gauge, but the
        // counter takes a full one and empties it; with 50 there is no counter.
        p.knight.HitScript2(50);
        EXPECT_EQ(p.Health < health, c.taken);
        EXPECT_EQ(p.ParryingA, c.counter);
        if (c.counter) {
            EXPECT_EQ(p.parry.ParringCount, 0);
        }
        // An avoided blow may leave the 99 in the queue.
        rnd().clearQueue();
    }
}

}  // namespace
}  // namespace game::testing
