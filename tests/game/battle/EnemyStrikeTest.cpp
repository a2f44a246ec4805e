/*
 * Lands blows on an enemy standing far from the knight and follows each one through the number
 * shown, the gauge and the death animation. Hitted2 takes a random draw for evasion, so those
 * tests queue it first to fix the result. BloodHitted2 is used for the death case, where nothing
 * is queued.
 */
#include <gtest/gtest.h>

#include "game/battle/BattleBench.h"
#include "game/battle/PlayerDamageText.h"

namespace game::testing {
namespace {

using EnemyStrike = BattleBench;

// Defence comes off before health: 30 against 7 takes 23 from 100 and leaves 77. Evasion is 10 at
// this stage, so a draw of 9 evades and 10 hits. Zero damage and evasion show in white and still
// raise "isHit2"; a killing blow shows no number.
TEST_F(EnemyStrike, DefenceEvasionAndTheKillingBlowDecideTheNumberShown) {
    struct Case {
        const char* name;
        int def, health, value, draw;
        int healthAfter;
        const char* text;  // nullptr: no number
        bool white, dead;
    } cases[] = {
        {"defence takes its share", 7, 100, 30, 99, 77, "-23", false, false},
        {"defence above the strike", 13, 100, 12, 50, 100, "0", true, false},
        {"an evasion draw below 10", 0, 100, 40, 9, 100, "Evaded", true, false},
        {"a draw of 10 hits", 0, 100, 40, 10, 60, "-40", false, false},
        {"the killing blow", 0, 50, 50, 50, 0, nullptr, false, true},
        {"a blow on a dead enemy", 0, 0, 10, 50, 0, nullptr, false, true},
    };
    start(7, [](engine::LoadContext& ctx, auto& roots) { enemyAt(ctx, roots, "Human", 40); });
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyScript& e = enemy();
        auto& anim = *e.gameObject().get<engine::Animator>();
        // One enemy serves all rows, so triggers, bar and number are reset. An old number left in
        // DamageTextDummy would fail the rows that expect none.
        anim.resetTrigger("isHit2");
        anim.resetTrigger("isDeath");
        e.HealthGageBar->setActive(true);
        e.DamageTextDummy = {};
        e.DEF = c.def;
        e.Health = c.health;
        world().random().queueInt(c.draw);
        e.Hitted2(c.value);
        // Even a blow on a dead enemy uses up its draw; one left over would decide the next row's
        // evasion.
        EXPECT_EQ(world().random().queuedInts(), 0u);
        EXPECT_EQ(e.Health, c.healthAfter);
        if (c.text) {
            ASSERT_TRUE(e.DamageTextDummy);
            auto& number = *e.DamageTextDummy->get<PlayerDamageText>();
            EXPECT_EQ(number.Text, c.text);
            EXPECT_EQ(number.C, c.white ? (engine::Color{1, 1, 1, 1}) : (engine::Color{0, 0, 0, 0}));
            EXPECT_TRUE(anim.getTrigger("isHit2"));
        } else {
            EXPECT_FALSE(e.DamageTextDummy);
        }
        EXPECT_EQ(anim.getTrigger("isDeath"), c.dead);
        EXPECT_EQ(e.HealthGageBar->activeSelf(), !c.dead);
    }
}

TEST_F(EnemyStrike, TheGaugeSlidesFromTheOldHealthToTheNewInTenSteps) {
    start(7, [](engine::LoadContext& ctx, auto& roots) { enemyAt(ctx, roots, "Human", 40); });
    frames(1);
    EnemyScript& e = enemy();  // 40 health, no defence at stage 0
    world().random().queueInt(99);
    e.Hitted2(20);
    engine::Transform& gage = e.HealthGage->transform();
    // The first step runs inside the call. Losing 20 of 40 in ten steps takes 2 a step, so the bar
    // shows 38/40 = 0.95 at once and 20/40 = 0.5 nine frames later.
    EXPECT_FLOAT_EQ(gage.localScale().x, 0.95f);
    frames(9);
    EXPECT_FLOAT_EQ(gage.localScale().x, 0.5f);
    // ExHealth keeps the old health through the slide and catches up one frame after the bar
    // arrives.
    EXPECT_EQ(e.ExHealth, 40);
    frames(1);
    EXPECT_EQ(e.ExHealth, 20);
    auto* fill = e.HealthGage->getInChildren<engine::SpriteRenderer>();
    EXPECT_EQ(fill->color, (engine::Color{0.5f, 0.5f, 0, 1}));
}

TEST_F(EnemyStrike, TheDeathAnimationRunsItsEventsOnceAndRemovesTheWholeEnemy) {
    start(7, [](engine::LoadContext& ctx, auto& roots) { enemyAt(ctx, roots, "Human", 40); });
    frames(1);
    // The reference is taken beforehand because enemy() cannot find the enemy once it is removed.
    engine::ObjectRef holder = enemy().gameObject().parent()->ref();
    // Clearing the record keeps sounds from the scene's start out of the count below.
    app_->recorder()->clear();
    enemy().BloodHitted2(1000);
    frames(10);
    enemy().BloodHitted2(5);  // a later blow sets "isDeath" again; the death does not restart
    frames(60);
    EXPECT_FALSE(holder.alive());
    EXPECT_EQ(recorded(engine::RecordingAudio::Kind::Effect, "sound/fx_10"), 1);
}

}  // namespace
}  // namespace game::testing
