// The knight on the road: charging, dashing, the look-ahead loop, the chest and the minimap, driven
// through the move button as a player would.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "game/battle/PlayerscRound.h"
#include "game/rewards/RoundEnd.h"

namespace game::testing {
namespace {

// Measures how far the knight's holder moves and what each dash does to charge, stamina, controls
// and round. start() lays out a road with an enemy or a chest at a chosen x, charge() builds up
// Moverange while the button is held, and release() spends it on the dash. Some tests set the
// charge by hand and call Dash() directly, which leaves the button out of it. The probe shows live
// values, so whatever a dash changes has to be copied before the release.
constexpr const char* kMove = "BattleRound/Canvas/MoveButton";

class PlayerscRoad : public PlayerscRound {
  protected:
    float x() { return holder().transform().position().x; }
    float anchoredX(const engine::ObjectRef& o) { return o.get()->get<engine::UIRect>()->anchoredPosition.x; }
    // Holds the move button for `frames` frames and releases it.
    void charge(int frames) { run("hold " + std::string(kMove) + "\nframes " + std::to_string(frames - 1)); }
    void release() { run("release"); }
};

TEST_F(PlayerscRoad, AFullChargeShowsOneHundredAndDashesByTheFrameTime) {
    // The reach is 100 / 60 = 1.667 for item -1 and 120 / 60 = 2 for item 0, while the charge
    // shown is 100 for both.
    struct Case {
        int item;
        float reach;  // one frame's time x the range
    } cases[] = {{-1, float(1.0 / 60) * 100}, {0, float(1.0 / 60) * 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The framework sets the fixture up once per test, so each case rebuilds it by hand and
        // starts with a new round.
        TearDown();
        SetUp();
        start({.enemyX = 30, .account = [&](PlayerAccount::User& u) { u.EquippedItem = c.item; }});
        const float from = x();
        charge(25);
        PlayerscProbe p = probe();
        EXPECT_EQ(p.road.Moverange, 100);
        EXPECT_TRUE(p.Moveui.get()->activeInHierarchy());
        EXPECT_EQ(p.Movetxt.get()->get<engine::UIText>()->text, "100");
        EXPECT_EQ(anchoredX(object("BattleRound/Canvas/MoveUI/Arrow").ref()),
                  anchoredX(object("BattleRound/Canvas/MoveUI/ArrowEnd").ref()));
        // Emptied just before the release, so the sound found below can only come from the dash.
        audio().clear();
        release();
        EXPECT_NEAR(x() - from, c.reach, 1e-5);
        EXPECT_EQ(p.road.Moverange, 0);
        EXPECT_EQ(p.stamina.Stemina, p.stamina.MaxStemina - 30);
        EXPECT_TRUE(played("sound/fx_02"));
        EXPECT_TRUE(knightAnim().isInState("run"));
    }
}

TEST_F(PlayerscRoad, ADashNeedsThirtyStamina) {
    start({.enemyX = 30});
    PlayerscProbe p = probe();
    // Five short of the thirty a dash costs.
    p.stamina.Stemina = 25;
    p.stamina.HealStem = false;
    p.road.Moverange = 100;
    const float from = x();
    audio().clear();
    p.Dash();
    EXPECT_EQ(x(), from);
    EXPECT_EQ(p.stamina.Stemina, 25);
    EXPECT_EQ(p.road.Moverange, 100) << "the charge stays for the next press";
    EXPECT_FALSE(played("sound/fx_02"));
}

TEST_F(PlayerscRoad, TheTutorialsDashLandsAtItsMark) {
    start({.enemyX = 30});
    user().Tutorialing = true;
    user().TutorialTextIndex = 26;
    // By range alone this charge would carry the knight 40 / 60 = 0.667, but the tutorial's dash
    // is expected at a fixed spot whatever the charge.
    probe().road.Moverange = 40;
    probe().Dash();
    const engine::Vec3 at = holder().transform().position();
    EXPECT_NEAR(at.x, -3.322f, 1e-5);
    EXPECT_NEAR(at.y, -0.123f, 1e-5);
    EXPECT_EQ(user().TutorialTextIndex, 27);
    // At another line the dash is refused and the line stays.
    probe().road.Moverange = 40;
    probe().Dash();
    EXPECT_EQ(probe().road.Moverange, 40);
    EXPECT_EQ(user().TutorialTextIndex, 27);
}

TEST_F(PlayerscRoad, ADashStopsAtTheEnemyAndTheLookAheadThenEntersCombat) {
    // The enemy's collider starts 1.3 ahead of the ray's origin (x + 0.2), out of its wake distance.
    start({.enemyX = 0.2f + 0.225f + 1.3f});
    PlayerscProbe p = probe();
    // The enemy stands at 1.725 and its collider begins 0.225 before that, at 1.5. The ray starts
    // at 0.2, which leaves 1.3.
    ASSERT_NEAR(p.road.EnemyDistance, 1.3f, 1e-5);
    EXPECT_EQ(p.road.FrontEnemy.get(), &enemy()->gameObject());
    EXPECT_EQ(enemy()->gameObject().get<engine::SpriteRenderer>()->color, (engine::Color{1, 0, 0, 1}));
    // Copied now because the probe's value changes as the look-ahead measures again after the
    // dash.
    const float distance = p.road.EnemyDistance;
    const float from = x();
    charge(25);
    release();
    // A full charge would reach 1.667, so it is the enemy at 1.3 that ends this dash.
    EXPECT_NEAR(x() - from, distance, 1e-5);
    EXPECT_EQ(p.road.Status, 0) << "1.3 is beyond AttackRange";
    // The dash itself leaves Status at 0. A later pass of the look-ahead changes it, hence the
    // wait, and one more frame goes by before the controls are checked.
    ASSERT_TRUE(until([&] { return p.road.Status == 2; }, 20));
    frames(1);
    EXPECT_TRUE(p.HitObject[0].get()->activeInHierarchy());
    EXPECT_FALSE(p.MoveBtn.get()->activeInHierarchy());

    // Once the enemy is gone the next pass finds nothing and the walking controls come back.
    rnd().queueInt(99);
    enemy()->Hitted2(100000);
    // Both are awaited together, since the status and the button need not change on the same
    // frame.
    ASSERT_TRUE(until([&] { return p.road.Status == 0 && p.MoveBtn.get()->activeInHierarchy(); }));
    EXPECT_FALSE(p.HitObject[0].get()->activeInHierarchy());
    EXPECT_EQ(p.road.FrontEnemy.get(), nullptr);
}

TEST_F(PlayerscRoad, AParryInTheEnemysWindowCountersAndTheEnemysLookAheadUsesTheReduction) {
    start({.enemyX = 0.8f});
    PlayerscProbe p = probe();
    ASSERT_TRUE(until([&] { return p.parry.ParringTiming; }, 600)) << "the enemy attacks";
    // Set to a low value, so the check for full stamina below shows that the parry refilled it.
    p.stamina.Stemina = 40;
    run("press BattleRound/Canvas/Combat/ParryButton");
    EXPECT_LE(p.parry.ParringCount, 2) << "emptied, and refilling one step a frame";
    EXPECT_EQ(p.stamina.Stemina, p.stamina.MaxStemina);
    EXPECT_TRUE(p.ParryingA);
    // ParryingD must be used up by the time the window closes, while ParryingA may last until the
    // counter-strike, which has its own wait below.
    ASSERT_TRUE(until([&] { return !p.parry.ParringTiming; }, 120));
    EXPECT_FALSE(p.ParryingD) << "the enemy's look-ahead at the end of its attack used it";
    ASSERT_TRUE(until([&] { return !p.ParryingA; }, 60)) << "the counter-strike lands";
}

TEST_F(PlayerscRoad, ADashIntoTheChestOpensItAndEndsTheRound) {
    // Five frames of charge fall short of the chest, so the dash goes its own reach and the round
    // goes on. Twenty-five give a full charge, whose 1.667 is enough to get there.
    struct Case {
        int steps;
        bool opens;
    } cases[] = {{5, false}, {25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TearDown();
        SetUp();
        start({.kind = "", .chestX = 1.5f});
        PlayerscProbe p = probe();
        ASSERT_TRUE(p.road.FrontChest.get());
        EXPECT_EQ(p.road.EnemyDistance, -1);
        const float from = x();
        charge(c.steps);
        // Worked out before the release, because the dash sets Moverange back to 0.
        const float reach = float(1.0 / 60) * float(p.road.Moverange);
        release();
        EXPECT_NEAR(x() - from, c.opens ? p.road.ChestDistance : reach, 1e-5);
        // The minimap marker moves in proportion between its start and the chest's icon.
        EXPECT_NEAR(anchoredX(p.MPortrait), (x() - from) * anchoredX(p.MChest) / 1.5f, 1e-3);
        // For the short dash this wait should run out, which shows that the reward panel stays
        // shut for all 240 frames.
        const bool won = until([&] { return RoundEnd::of(p.knight)->RewardPanel.get()->activeInHierarchy(); }, 240);
        EXPECT_EQ(won, c.opens);
    }
}

}  // namespace
}  // namespace game::testing
