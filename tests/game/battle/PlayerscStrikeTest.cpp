/*
 * Checks the arithmetic of the fight: what a strike costs and deals, what a blow takes, and how
 * equipped items change both. Much of it hangs on random draws, so tests queue the numbers before
 * calling the round, and the queue has to match the order in which the round draws. Damage, health
 * and stamina are read right after the call; frames run where a result arrives later, such as the
 * damage text. Many results are cut to whole numbers, so 19.999998 counts as 19.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/UIText.h"
#include "game/battle/PlayerscRound.h"

namespace game::testing {
namespace {

class PlayerscStrike : public PlayerscRound {
  protected:
    // Lands one strike on the enemy in front (at 0.1) and returns the health it lost. `draws` are the
    // strike's integer draws after the two hit-effect offsets: the critical draw, then the item draws
    // in their order; the enemy's evasion draw follows them and is set to miss; `after` come after it.
    int strike(std::vector<int> draws, std::vector<int> after = {}) {
        front(0.1f);
        // Far more than the largest expected strike, 99999999, so the enemy survives and the
        // difference is the full damage.
        enemy()->Health = enemy()->MaxHealth = 1000000000;
        // Without defence the loss equals the strike's own damage.
        enemy()->DEF = 0;
        // A number left from before would take the place of the critical draw.
        rnd().clearQueue();
        rnd().queueFloat(0);
        rnd().queueFloat(0);
        for (int d : draws) rnd().queueInt(d);
        rnd().queueInt(99);  // the enemy's evasion
        for (int d : after) rnd().queueInt(d);
        const int before = enemy()->Health;
        round().AttackScript2();
        EXPECT_EQ(rnd().queuedInts(), 0u) << "every queued draw is made";
        return before - enemy()->Health;
    }
};

TEST_F(PlayerscStrike, RoundSetUpOfANewAccount) {
    // Other tests rely on these values: DEF 3 turns a blow of 23 into 20, and the 100 stamina pays
    // for the first strikes of a chain.
    start();
    PlayerscProbe p = probe();
    EXPECT_EQ(p.MaxHealth, 150);
    EXPECT_EQ(p.Health, 150);
    EXPECT_EQ(p.stamina.MaxStemina, 100);
    EXPECT_EQ(p.ATK, 10);
    EXPECT_EQ(p.DEF, 3);
    EXPECT_EQ(p.CriPro, 10);
    EXPECT_EQ(p.CriQuan, 200);
    EXPECT_EQ(p.AttackRange, 0.25f);
    EXPECT_EQ(p.stamina.HealStemSpeed, 10);
    EXPECT_EQ(p.parry.ParringCount, 100);
    EXPECT_EQ(p.BI, kScene);
    EXPECT_EQ(p.road.Status, 0);
    EXPECT_TRUE(knightAnim().getBool("isArmedIdle"));
    EXPECT_TRUE(p.MoveBtn.get()->activeInHierarchy());
    EXPECT_FALSE(p.HitObject[0].get()->activeInHierarchy());
    EXPECT_EQ(audio().musicClip(), "sound/music_5");
    EXPECT_EQ(body().compareTag("Player"), true);
}

TEST_F(PlayerscStrike, ItemsThatChangeTheRoundSetUp) {
    struct Case {
        int item;
        float range;
        int healSpeed;
    } cases[] = {{-1, 0.25f, 10}, {15, 0.25f * 1.1f, 10}, {27, 0.25f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TearDown();
        SetUp();
        start({.account = [&](PlayerAccount::User& u) { u.EquippedItem = c.item; }});
        EXPECT_EQ(probe().AttackRange, c.range);
        EXPECT_EQ(probe().stamina.HealStemSpeed, c.healSpeed);
    }
}

TEST_F(PlayerscStrike, TheTutorialLetsAStrikeThroughOnlyAtItsLines) {
    struct Case {
        int line;
        bool blocked;  // a dialogue line is showing
        bool strikes;
        int lineAfter;
    } cases[] = {{-1, false, false, -1}, {31, false, true, 32}, {38, false, true, 38}, {38, true, false, 38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        start();
        user().Tutorialing = true;
        user().TutorialTextIndex = c.line;
        probe().TutoD = c.blocked;
        probe().Attack();
        EXPECT_EQ(knightAnim().getTrigger("isAttack2"), c.strikes);
        EXPECT_EQ(user().TutorialTextIndex, c.lineAfter);
    }
}

TEST_F(PlayerscStrike, ChainCostsGrowByFiveAndStartOverWhenTheChainEnds) {
    start();
    std::vector<float> left;
    for (int i = 0; i < 4; ++i) {
        round().AttackScript2();  // no enemy in front: the strike only costs
        left.push_back(probe().stamina.Stemina);
    }
    // Costs of 10, 15, 20 and 25 from a full 100. No frame runs between the strikes, so no
    // regeneration blurs the sums.
    EXPECT_EQ(left, (std::vector<float>{90, 75, 55, 30}));
    // Puts the cost back to 10: 30 becomes 20, where the growing chain would have asked for 30.
    round().InitAddStemina();
    round().AttackScript2();
    EXPECT_EQ(probe().stamina.Stemina, 20);
    // A cost above what is left empties the stamina without the bar's hit reaction.
    probe().stamina.Stemina = 12;
    // The cost is 10 + 5 = 15 against 12 left: stamina stops at 0 instead of going to -3.
    probe().AddStemina = 5;
    round().AttackScript2();
    EXPECT_EQ(probe().stamina.Stemina, 0);
}

// Pairs of cases sit at the edge of a chance: 29 triggers item 9 and 30 does not, 4 triggers item
// 34 and 5 does not, 9 sets off the quake and 10 does not. The 50 that recurs after the critical
// draw is the outright-kill draw, set to decline.
TEST_F(PlayerscStrike, DamageOfAStrike) {
    struct Case {
        const char* what;
        int item;
        std::string kind;
        std::vector<int> draws;  // critical draw, then the item's
        int damage;
        std::function<void(PlayerscProbe)> before = {};
        std::vector<int> after = {};
    } cases[] = {
        {"plain", -1, "Human", {50, 50}, 10},
        {"critical: 10 x 0.01 x 200 is 19.999998", -1, "Human", {9, 50}, 19},
        {"critical chance is strictly below CriPro", -1, "Human", {10, 50}, 10},
        {"item 5 on an animal", 5, "Animal", {50, 50}, 15},
        {"item 5 on a human", 5, "Human", {50, 50}, 10},
        {"item 6 on a human", 6, "Human", {50, 50}, 15},
        {"item 9 moon", 9, "Human", {50, 50, 29}, 15},
        {"item 9 no moon", 9, "Human", {50, 50, 30}, 10},
        {"item 30 water", 30, "Human", {50, 50, 29}, 17},
        {"item 32 fire, always", 32, "Human", {50, 50, 99}, 14},
        {"item 34 thunder", 34, "Human", {50, 50, 4}, 35},
        {"item 34 no thunder", 34, "Human", {50, 50, 5}, 10},
        {"item 42 at half health",
         42,
         "Human",
         {50, 50},
         15,
         [](PlayerscProbe p) { p.Health = p.MaxHealth / 2; }},
        {"item 42 at full health", 42, "Human", {50, 50}, 10},
        {"item 48 fourth strike of a chain, ATK 100",
         48,
         "Human",
         {50, 50},
         120,
         [](PlayerscProbe p) {
             p.ATK = 100;
             // Three strikes already counted make this one the fourth: 100 becomes 120, a fifth
             // more.
             p.HitAddAttack = 3;
         }},
        {"item 21 critical with a further 0", 21, "Human", {0, 0, 50}, 99999999},
        {"item 21 critical with a further 1", 21, "Human", {0, 1, 50}, 19},
        {"parry counter: 10 x (20 x 0.01) is 1.9999999 in single precision",
         -1,
         "Human",
         {50, 50},
         11,
         [](PlayerscProbe p) { p.ParryingA = true; }},
        {"item 23 earthquake on top of the strike", 23, "Human", {50, 50}, 12, {}, {9}},
        {"item 23 without the quake", 23, "Human", {50, 50}, 10, {}, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start({.kind = c.kind, .enemyX = 3, .account = [&](PlayerAccount::User& u) {
                   u.EquippedItem = c.item;
               }});
        probe().ATK = 10;  // the item's own stats aside
        probe().stats.ParryingAttack = 20;
        // Runs after the fixed ATK so that a case can override it, as item 48 does with 100.
        if (c.before) c.before(probe());
        // In the counter case ParryingAttack 20 adds 10 x 0.2, which single precision leaves just
        // below 2: 10 + 1 = 11.
        EXPECT_EQ(strike(c.draws, c.after), c.damage);
        // The counter bonus is good for one strike; the flag is down again afterwards.
        EXPECT_FALSE(probe().ParryingA);
    }
}

TEST_F(PlayerscStrike, AStrikeReachesOnlyBelowAttackRange) {
    start({.enemyX = 3});
    // 0.25 equals the range and misses; 0.2499 is below it and hits for 10.
    for (float distance : {0.25f, 0.2499f}) {
        SCOPED_TRACE(distance);
        front(distance);
        const int before = enemy()->Health;
        rnd().queueInt(50);  // critical
        rnd().queueInt(50);  // outright kill
        rnd().queueInt(99);  // evasion
        round().AttackScript2();
        EXPECT_EQ(before - enemy()->Health, distance < 0.25f ? 10 : 0);
        // A strike out of reach may leave its three draws behind, and the next one would read
        // them.
        rnd().clearQueue();
    }
}

TEST_F(PlayerscStrike, DamageTheKnightTakes) {
    struct Case {
        const char* what;
        int item;
        float def;
        bool parried;
        int parryingDefense;
        int raw;
        int ignoreDraw;
        int ggbg;
        float expected;
    } cases[] = {
        {"defence subtracted", -1, 3, false, 20, 50, 99, 0, 47},
        {"defence above the blow", -1, 8, false, 20, 5, 99, 0, 0},
        {"parried: 0.8 x 40", -1, 10, true, 20, 50, 99, 0, 32},
        {"parried and item 20", 20, 10, true, 20, 50, 99, 0, 25},
        {"item 20", 20, 3, false, 20, 50, 99, 0, 37},
        {"ignored blow", -1, 3, false, 20, 50, 4, 5, 0},
        {"ignore chance is strictly below", -1, 3, false, 20, 50, 5, 5, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start({.account = [&](PlayerAccount::User& u) { u.EquippedItem = c.item; }});
        probe().stats.GGBG = c.ggbg;  // the round takes its stats at the start
        probe().stats.ParryingDefense = c.parryingDefense;
        probe().DEF = c.def;
        probe().ParryingD = c.parried;
        rnd().queueInt(c.ignoreDraw);
        // Defence comes off first, then the parry's share: (50 - 10) x 0.8 = 32. The item 20
        // results fit a further fifth off, cut to whole numbers: 32 x 0.8 = 25.6 gives 25, 47 x
        // 0.8 = 37.6 gives 37. A blow of 5 against defence 8 stops at 0. GGBG is the chance to
        // ignore a blow: with 5, a draw of 4 ignores it and 5 does not.
        EXPECT_EQ(round().CalculDamage(c.raw), c.expected);
        EXPECT_FALSE(probe().ParryingD) << "any computation uses up the parry's reduction";
    }
}

TEST_F(PlayerscStrike, ABlowOnTheKnight) {
    start({.enemyX = 3});
    front(0.1f);
    const float x = holder().transform().position().x;
    rnd().queueInt(99);  // ignore draw
    round().HitScript2(23);
    EXPECT_EQ(probe().Health, 130);
    EXPECT_NEAR(holder().transform().position().x, x - 0.05f, 1e-6) << "knock-back";
    EXPECT_TRUE(knightAnim().getTrigger("isHit2"));
    frames(1);
    EXPECT_EQ(probe().DamageTextDummy.get()->getInChildren<engine::UIText>()->text, "-20");

    // A blow that does nothing shows a white "0" and does not push the knight back.
    rnd().queueInt(99);
    // Defence 3 swallows this blow whole, so the holder stays at the 0.05 of the first knock-back.
    round().HitScript2(3);
    EXPECT_EQ(probe().Health, 130);
    frames(1);
    auto* zero = probe().DamageTextDummy.get()->getInChildren<engine::UIText>();
    EXPECT_EQ(zero->text, "0");
    EXPECT_EQ(zero->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_NEAR(holder().transform().position().x, x - 0.05f, 1e-6);
}

TEST_F(PlayerscStrike, ItemEffectsOnBlowsAndOnTheEnemySide) {
    // 37: half of what the knight takes goes to the enemy in front.
    start({.enemyX = 3, .account = [](PlayerAccount::User& u) { u.EquippedItem = 37; }});
    front(0.1f);
    const int before = enemy()->Health;
    const float health = probe().Health;
    rnd().queueInt(99);  // the enemy's evasion
    // Damage takes no defence off: the knight loses the full 21, and the enemy half of it, 10.5
    // cut to 10.
    probe().Damage(21);
    EXPECT_EQ(before - enemy()->Health, 10);
    EXPECT_EQ(probe().Health, health - 21);
    // ...and with no enemy in front the rest of the blow still lands.
    probe().road.FrontEnemy = {};
    probe().Damage(21);
    EXPECT_EQ(probe().Health, health - 42);

    struct EnemySide {
        int item;
        int scene;
        int evasion;  // -1: the catalogue's
        int def;
    } sides[] = {{-1, 27, -1, 7}, {44, 27, 0, 7}, {31, 27, -1, 3}};
    for (const EnemySide& c : sides) {
        SCOPED_TRACE(c.item);
        TearDown();
        SetUp();
        start({.enemyX = 3, .account = [&](PlayerAccount::User& u) { u.EquippedItem = c.item; }}, c.scene);
        if (c.evasion >= 0) {
            EXPECT_EQ(enemy()->Evasion, c.evasion);
        } else {
            // Were the catalogue's evasion 0 here, the case of item 44 would show nothing.
            EXPECT_GT(enemy()->Evasion, 0);
        }
        EXPECT_EQ(enemy()->DEF, c.def);
    }

    // 38: every strike drains Attack x 0.3 into the knight and adds it to the strike.
    TearDown();
    SetUp();
    start({.enemyX = 3, .account = [](PlayerAccount::User& u) { u.EquippedItem = 38; }});
    probe().Health = 100;
    probe().ATK = 10;
    // The drain uses the account's Attack, not the round's ATK, which the test has set to 10.
    const int a = engine::truncToInt(float(user().Attack) * 0.3f);
    front(0.1f);
    const int drained = enemy()->Health;
    rnd().queueInt(50);
    rnd().queueInt(50);
    rnd().queueInt(99);
    round().AttackScript2();
    EXPECT_EQ(drained - enemy()->Health, 10 + a);
    EXPECT_EQ(probe().Health, 100 + a);

    // 29: a dying enemy gives back 15 % of its maximum health (40 at stage 0): 6.
    TearDown();
    SetUp();
    start({.enemyX = 3, .account = [](PlayerAccount::User& u) { u.EquippedItem = 29; }});
    probe().Health = 100;
    front(0.1f);
    rnd().queueInt(99);
    enemy()->Hitted2(1000);
    // The gain may come frames after the fatal hit, so the test waits for the health to change: 40
    // x 0.15 = 6.
    ASSERT_TRUE(until([&] { return probe().Health != 100; }));
    EXPECT_EQ(probe().Health, 106);
}

}  // namespace
}  // namespace game::testing
