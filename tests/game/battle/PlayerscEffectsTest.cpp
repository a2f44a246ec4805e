/*
 * Plays battle rounds in which the knight dies, revives, bleeds, heals or strikes by himself, and
 * reads the results off the live round through a probe. The probe writes into the round's fields,
 * so a test can put a counter or the health where it needs it and run frames up to the effect.
 * Cases with another item or scene rebuild the application, because items go on the account before
 * the round starts. The last fixture compares camera shakes of different strength from one random
 * seed.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/platform/Settings.h"
#include "game/battle/CameraShake.h"
#include "game/battle/PlayerscRound.h"

namespace game::testing {
namespace {

class PlayerscEffects : public PlayerscRound {};

TEST_F(PlayerscEffects, DeathGlidesTheCameraThenDropsTheTombstone) {
    start({.enemyX = 3});
    engine::GameObject* cam = world().findWithTag("MainCamera");
    const float cam0 = cam->transform().position().x;
    probe().Damage(1000);
    EXPECT_TRUE(round().dead());
    const float holderX = holder().transform().position().x;  // after the knock-back
    EXPECT_NEAR(cam0 - holderX, 1.15f, 1e-5);
    // UpdateCameraPos is a step, not a position: a tenth of the way to 0.1 left of the holder.
    // With the camera 1.15 to the right that is (-0.1 - 1.15) / 10 = -0.125.
    EXPECT_FLOAT_EQ(probe().effects.UpdateCameraPos, (holderX - 0.1f - cam0) / 10);
    frames(9);
    EXPECT_EQ(probe().effects.UpdateCameraCount, 10);
    EXPECT_NEAR(cam->transform().position().x, holderX - 0.1f, 1e-5);
    // The shake's rest position has to travel with the glide, or a later shake would be measured
    // from where the camera used to stand.
    EXPECT_EQ(world().findObjectOfType<CameraShake>()->originPos.x, cam->transform().position().x);
    EXPECT_TRUE(played("sound/fx_07"));
    frames(1);
    EXPECT_TRUE(knightAnim().isInState("death"));
    ASSERT_TRUE(until([&] { return probe().Tombstone.get()->activeSelf(); }, 120));
    EXPECT_NEAR(probe().Tombstone.get()->transform().position().x, body().transform().position().x - 0.35f,
                1e-5);
}

TEST_F(PlayerscEffects, TheDeathGlideEndsBesideTheHolderAlsoWhenTheFatalBlowShakes) {
    start({.enemyX = 3});
    engine::GameObject* cam = world().findWithTag("MainCamera");
    CameraShake* shake = world().findObjectOfType<CameraShake>();
    shake->startShake(0.4f, 0.25f);  // the fatal blow's shake, running through the glide
    frames(1);
    probe().Damage(1000);
    ASSERT_TRUE(round().dead());
    const float holderX = holder().transform().position().x;
    // Both the shake and the ten glide steps have to be over, since either may outlast the other.
    ASSERT_TRUE(until([&] { return !shake->Shaked && probe().effects.UpdateCameraCount >= 10; }, 60));
    frames(2);
    EXPECT_NEAR(cam->transform().position().x, holderX - 0.1f, 1e-4);
    EXPECT_NEAR(shake->originPos.x, holderX - 0.1f, 1e-4);
}

TEST_F(PlayerscEffects, NothingButARevivalRaisesAFallenKnightsHealth) {
    start({.enemyX = 3});
    probe().Damage(1000);
    ASSERT_TRUE(round().dead());
    // Kept to compare with: a strike that went through would cost stamina.
    const float stamina = probe().stamina.Stemina;
    round().setHealth(50);    // an enemy's death heal (item 29) or drain (item 38)
    round().AttackScript2();  // a swing begun just before the fatal blow
    EXPECT_EQ(probe().Health, 0.0f);
    EXPECT_EQ(probe().stamina.Stemina, stamina) << "the late swing lands nothing";
}

TEST_F(PlayerscEffects, RevivalsByItemsSeventeenAndFortyThree) {
    struct Case {
        const char* what;
        int item;
        bool owns18;
        std::vector<int> draws;   // one per lethal blow that draws (item 43)
        std::vector<bool> alive;  // after each lethal blow
        bool inFront = true;
    } cases[] = {
        {"17 with 18 owned: once per round", 17, true, {}, {true, false}},
        {"17 without 18", 17, false, {}, {false}},
        {"43 below 15", 43, false, {14, 0}, {true, true}},
        {"43 at 15", 43, false, {15}, {false}},
        {"a dead knight is not revived by a later blow", 43, false, {15}, {false, false}},
        {"a revival with nothing in front", 17, true, {}, {true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest sets the fixture up once per test, so the loop tears it down and builds it again
        // to give each case a fresh account and round.
        TearDown();
        SetUp();
        start({.enemyX = 3, .account = [&](PlayerAccount::User& u) {
                   u.EquippedItem = c.item;
                   u.ItemOwned[18] = c.owns18;
               }});
        PlayerscProbe p = probe();
        if (c.inFront)
            front(0.1f);
        else
            p.road.FrontEnemy = {};
        enemy()->PosAttack = false;
        for (int d : c.draws) rnd().queueInt(d);
        for (bool alive : c.alive) {
            // Five above the maximum is lethal even at full health, which the knight has again
            // after a revival.
            p.Damage(p.MaxHealth + 5);
            EXPECT_EQ(p.Health, alive ? p.MaxHealth : 0);
            EXPECT_EQ(p.knight.dead(), !alive);
            if (alive) {
                EXPECT_EQ(enemy()->PosAttack, c.inFront) << "the enemy in front attacks again";
            }
            enemy()->PosAttack = false;
        }
        // An empty queue shows that the listed draws were made. In the fifth case two blows share
        // one queued 15: the second finds the knight dead and has no draw prepared.
        EXPECT_EQ(rnd().queuedInts(), 0u);
        frames(30);
        EXPECT_EQ(p.effects.UpdateCameraCount, p.knight.dead() ? 10 : 0) << "one glide for one death";
    }
}

TEST_F(PlayerscEffects, DrainAndRegenerationPauseWithTheRoundMenu) {
    // Item 25: 1 % of the maximum every 33 steps.
    start({.enemyX = 3, .account = [](PlayerAccount::User& u) { u.EquippedItem = 25; }});
    PlayerscProbe p = probe();
    p.MaxHealth = 150;
    p.Health = 150;
    p.effects.DealCount = 0;
    // DealCount starts at 0, so 34 frames hold one drain of 33 steps. 1 % of 150 is 1.5, taken as
    // 1: 150 becomes 149.
    frames(34);
    EXPECT_EQ(p.Health, 149);
    p.Menuing = true;
    frames(100);
    EXPECT_EQ(p.Health, 149);
    p.Health = 1;
    p.Menuing = false;
    ASSERT_TRUE(until([&] { return p.Health == 0; }, 40)) << "1 % of 150 is 1";
    EXPECT_TRUE(p.knight.dead());

    // Item 18 with 17 owned: +10 after 100 steps out of combat, no cap.
    TearDown();
    SetUp();
    start({.enemyX = 3, .account = [](PlayerAccount::User& u) {
               u.EquippedItem = 18;
               u.ItemOwned[17] = true;
           }});
    PlayerscProbe q = probe();
    q.MaxHealth = 100;
    q.Health = 95;
    q.effects.HealCount = 0;
    q.Menuing = true;
    frames(120);
    EXPECT_EQ(q.Health, 95);
    q.Menuing = false;
    // 95 + 10 passes the maximum of 100, which is how the missing cap shows.
    ASSERT_TRUE(until([&] { return q.Health != 95; }, 110));
    EXPECT_EQ(q.Health, 105);

    // Nothing in front (EnemyDistance -1, as with the chest in front) counts as combat.
    TearDown();
    SetUp();
    start({.kind = "", .account = [](PlayerAccount::User& u) {
               u.EquippedItem = 18;
               u.ItemOwned[17] = true;
           }});
    probe().Health = 50;
    frames(150);
    EXPECT_EQ(probe().Health, 50);
}

TEST_F(PlayerscEffects, TheKnightGetsUpAtOnceInTheTutorial) {
    start({.enemyX = 3});
    user().Tutorialing = true;
    front(0.1f);
    enemy()->PosAttack = false;
    probe().Damage(probe().MaxHealth + 5);
    EXPECT_EQ(probe().Health, probe().MaxHealth);
    EXPECT_FALSE(round().dead());
    EXPECT_TRUE(enemy()->PosAttack);
}

TEST_F(PlayerscEffects, ItemFortyFiveStrikesByItselfWithinReach) {
    start({.enemyX = 3, .account = [](PlayerAccount::User& u) { u.EquippedItem = 45; }});
    frames(5);
    EXPECT_TRUE(knightAnim().isInState("armedIdle")) << "nothing in reach";
    front(0.1f);
    // rfind with position 0 tests for a prefix, so any state whose name begins with male_attack
    // will do.
    ASSERT_TRUE(until([&] { return knightAnim().currentStateName().rfind("male_attack", 0) == 0; }, 10));
}

TEST_F(PlayerscEffects, ABlowCannotLandWhileTheMenuIsOpen) {
    start({.enemyX = 3});
    probe().Menuing = true;
    round().HitScript2(10000);
    EXPECT_EQ(probe().Health, probe().MaxHealth);
    EXPECT_FALSE(round().dead());
}

TEST_F(PlayerscEffects, Tints) {
    struct Case {
        int scene;
        int item;
        engine::Color color;
    } cases[] = {
        {37, -1, {0.64f, 0.64f, 0.64f, 1}},
        {45, -1, {0.64f, 0.64f, 0.64f, 1}},
        {47, -1, {1, 1, 1, 1}},
        {37, 25, {1, 0, 0, 1}},
        {7, 42, {0.35f, 0.35f, 0.7f, 1}},
        {7, 33, {0.35f, 0.35f, 0.35f, 1}},
    };
    for (const Case& c : cases) {
        // Folds both values into one number for the failure message: scene 37 without an item (-1)
        // reads 3699, scene 7 with item 42 reads 742.
        SCOPED_TRACE(c.scene * 100 + c.item);
        TearDown();
        SetUp();
        start({.account = [&](PlayerAccount::User& u) { u.EquippedItem = c.item; }}, c.scene);
        // Item 25's red replaces the grey of scene 37 rather than mixing with it: the result is a
        // full (1, 0, 0).
        EXPECT_EQ(body().get<engine::SpriteRenderer>()->color, c.color);
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class ReducedShake : public PlayerscRound {
  protected:
    // The camera's offsets from its rest during one shake at `percent`, and the draw that follows it.
    std::pair<std::vector<engine::Vec3>, float> shakeAt(int percent) {
        start({.enemyX = 3});
        engine::Settings s = app_->settings().get();
        s.screenShake = percent;
        app_->settings().set(s);
        CameraShake* shake = world().findObjectOfType<CameraShake>();
        // The same seed before each shake makes the runs draw the same numbers, so a difference in
        // the offsets comes from the setting.
        world().random().seed(11);
        shake->startShake(0.4f, 0.2f);
        std::vector<engine::Vec3> offsets;
        for (int i = 0; i < 10; ++i) {
            // Sampled before the frame runs, so the first entry is the state startShake itself
            // leaves.
            offsets.push_back(shake->transform().position() - shake->originPos);
            frames(1);
        }
        // The next number from the generator reveals whether the shake used as many as before: a
        // skipped draw would shift it.
        return {offsets, world().random().rangeFloat(0, 1)};
    }
};

// Skipping draws at a low setting would shift later random numbers in the battle, so a display
// preference would change how a round plays out. Hence the setting scales an offset that has been
// drawn already.
TEST_F(ReducedShake, ScalesTheDrawnOffsetOnlyAndKeepsEveryDraw) {
    const auto [full, nextFull] = shakeAt(100);
    const auto [half, nextHalf] = shakeAt(50);
    const auto [none, nextNone] = shakeAt(0);
    ASSERT_EQ(full.size(), half.size());
    bool moved = false;
    for (size_t i = 0; i < full.size(); ++i) {
        // Guards the comparisons below: offsets that were zero throughout would satisfy the half
        // and none checks without any shake.
        moved = moved || full[i].x != 0 || full[i].y != 0;
        EXPECT_NEAR(half[i].x, full[i].x / 2, 1e-6) << i;
        EXPECT_NEAR(half[i].y, full[i].y / 2, 1e-6) << i;
        EXPECT_EQ(none[i].x, 0.0f) << i;
        EXPECT_EQ(none[i].y, 0.0f) << i;
    }
    EXPECT_TRUE(moved) << "at 100 % the shake moves the camera as designed";
    EXPECT_EQ(nextHalf, nextFull) << "the shake's random draws are made alike at every setting";
    EXPECT_EQ(nextNone, nextFull);
}

}  // namespace
}  // namespace game::testing
