// The battle round's rules without a world: the strike, the blow on the knight, the fall, the quake.
#include "game/battle/KnightStrike.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/catalogue/ItemCodes.h"

namespace game {
namespace {

// Makes a generator whose next integer draws are the given ones, in order, so a test can choose
// the outcome of each chance.
engine::Random queued(std::initializer_list<int> draws) {
    engine::Random rnd;
    for (int d : draws) rnd.queueInt(d);
    return rnd;
}

// The draws come in a fixed order: critical, then the outright kill if the strike was critical and
// has that item, then the death shot, then the item's own effect. The death shot draws even when
// it has no chance to speak of, which is why a plain strike lists two. Inserting or moving a draw
// shifts the meaning of all later ones.
TEST(KnightStrike, StrikeDamageAndEffectsWithEveryDrawInOrder) {
    struct Case {
        const char* what;
        StrikeInput in;
        // A chance succeeds when the draw is strictly below it: stun works at 4 and fails at 5.
        // Fire uses a draw although 99 still burns, while freezing uses none, so their lists
        // differ in length.
        std::initializer_list<int> draws;  // exactly the draws the strike makes
        // Damage is cut to a whole number, which turns the critical's 19.99 into 19. Changing the
        // precision or order of the arithmetic can therefore move a figure by one.
        int damage;
        // A pointer to the member lets a row name its flag; null means that none of the flags
        // checked below may be set.
        bool StrikeOutcome::*effect;  // the one effect expected, or none
    } cases[] = {
        {"plain", {.ATK = 10}, {50, 50}, 10, nullptr},
        {"critical: 10 x 0.01 x 200 is 19.99 in single precision",
         {.ATK = 10},
         {9, 50},
         19,
         &StrikeOutcome::critical},
        {"critical chance is strictly below", {.ATK = 10}, {10, 50}, 10, nullptr},
        {"outright kill of a critical",
         {.item = ItemCode::InstantKill, .ATK = 10},
         {0, 0, 50},
         99999999,
         &StrikeOutcome::critical},
        {"death shot takes the enemy's health",
         {.ATK = 10, .DeathShot = 5, .enemyHealth = 77},
         {50, 4},
         77,
         nullptr},
        {"animal slayer on an animal",
         {.item = ItemCode::AnimalSlayer, .ATK = 10, .enemyType = "동물"},
         {50, 50},
         15,
         nullptr},
        {"human slayer on an animal",
         {.item = ItemCode::HumanSlayer, .ATK = 10, .enemyType = "동물"},
         {50, 50},
         10,
         nullptr},
        {"parry counter adds 20 % of ATK", {.ATK = 10, .parried = true}, {50, 50}, 11, nullptr},
        {"chain of 4 strikes",
         {.item = ItemCode::Chain, .ATK = 10, .HitAddAttack = 4},
         {50, 50},
         12,
         nullptr},
        {"half health lost",
         {.item = ItemCode::LostHealthAttack, .ATK = 10, .Health = 5, .MaxHealth = 10},
         {50, 50},
         15,
         nullptr},
        {"bleeding", {.item = ItemCode::Bleeding, .ATK = 10}, {50, 50, 49}, 10, &StrikeOutcome::bleeding},
        {"moon slash", {.item = ItemCode::MoonSlash, .ATK = 10}, {50, 50, 29}, 15, &StrikeOutcome::moonSlash},
        {"stun at 4", {.item = ItemCode::Stun, .ATK = 10}, {50, 50, 4}, 10, &StrikeOutcome::stun},
        {"no stun at 5", {.item = ItemCode::Stun, .ATK = 10}, {50, 50, 5}, 10, nullptr},
        {"water", {.item = ItemCode::WaterStrike, .ATK = 10}, {50, 50, 29}, 17, &StrikeOutcome::water},
        {"fire draws though it always burns",
         {.item = ItemCode::FireStrike, .ATK = 10},
         {50, 50, 99},
         14,
         &StrikeOutcome::fire},
        {"self harm", {.item = ItemCode::SelfHarm, .ATK = 10}, {50, 50, 4}, 10, &StrikeOutcome::selfHarm},
        {"thunder", {.item = ItemCode::Lightning, .ATK = 10}, {50, 50, 4}, 35, &StrikeOutcome::thunder},
        {"freezing without a draw",
         {.item = ItemCode::Freezing, .ATK = 10},
         {50, 50},
         10,
         &StrikeOutcome::freezing},
        {"petrify at 9", {.item = ItemCode::Petrify, .ATK = 10}, {50, 50, 9}, 10, &StrikeOutcome::petrify},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new generator for each row keeps a leftover draw from reaching the next one.
        engine::Random rnd = queued(c.draws);
        const StrikeOutcome s = strikeOf(c.in, rnd);
        EXPECT_EQ(s.damage, c.damage);
        EXPECT_EQ(rnd.queuedInts(), 0u) << "every queued draw was made";
        // All ten flags are compared, so a strike that sets an extra effect fails as surely as one
        // that misses its own.
        for (bool StrikeOutcome::*e :
             {&StrikeOutcome::critical, &StrikeOutcome::bleeding, &StrikeOutcome::moonSlash,
              &StrikeOutcome::stun, &StrikeOutcome::water, &StrikeOutcome::fire, &StrikeOutcome::selfHarm,
              &StrikeOutcome::thunder, &StrikeOutcome::freezing, &StrikeOutcome::petrify})
            EXPECT_EQ(s.*e, e == c.effect);
    }
}

TEST(KnightStrike, TheQuakeDrawsOnlyWithItsItem) {
    engine::Random rnd = queued({9, 10});
    // A draw of 9 sets off the quake, which deals 10, a fifth of the 50 passed in. A draw of 10
    // gives -1, the value for no quake.
    EXPECT_EQ(earthquakeOf(ItemCode::Earthquake, 50, rnd), 10);
    EXPECT_EQ(earthquakeOf(ItemCode::Earthquake, 50, rnd), -1);
    // The queue is empty by now and could not reveal a needless draw, so the generator's own count
    // is compared.
    const uint64_t before = rnd.draws();
    EXPECT_EQ(earthquakeOf(ItemCode::None, 50, rnd), -1);
    EXPECT_EQ(rnd.draws(), before);
}

TEST(KnightStrike, BlowOnTheKnightAndWhatFollowsAFall) {
    // One draw for each of the four blows below; only the third, 4, is low enough to matter.
    engine::Random rnd = queued({99, 99, 4, 99});
    // Defence comes off before the parry's cut: 50 - 10 = 40, less a fifth is 32. Cutting first
    // would give 30.
    EXPECT_EQ(blowDamage(50, {.DEF = 10, .parried = true}, rnd), 32);
    EXPECT_EQ(blowDamage(50, {.item = ItemCode::LessDamageTaken, .DEF = 10, .parried = true}, rnd), 25);
    // The draw of 4 lies below GGBG's 5, so the whole blow is dropped; otherwise 47 would get
    // through.
    EXPECT_EQ(blowDamage(50, {.DEF = 3, .GGBG = 5}, rnd), 0) << "ignored";
    EXPECT_EQ(blowDamage(5, {.DEF = 8}, rnd), 0) << "never below 0";

    struct Case {
        const char* what;
        int item;
        // Free revival needs both the pair and an unused revival, and it makes no draw. Chance
        // revival is tested without the pair and depends on its draw alone, with 14 the last that
        // succeeds.
        bool ownsPair, used;
        std::initializer_list<int> draws;
        Fall fall;
    } falls[] = {
        {"no item", ItemCode::None, false, false, {}, Fall::Dies},
        {"free revival with the pair", ItemCode::FreeRevival, true, false, {}, Fall::FreeRevival},
        {"free revival used", ItemCode::FreeRevival, true, true, {}, Fall::Dies},
        {"free revival without the pair", ItemCode::FreeRevival, false, false, {}, Fall::Dies},
        {"chance revival at 14", ItemCode::ChanceRevival, false, false, {14}, Fall::ChanceRevival},
        {"chance revival fails at 15", ItemCode::ChanceRevival, false, false, {15}, Fall::Dies},
    };
    for (const Case& c : falls) {
        SCOPED_TRACE(c.what);
        engine::Random r = queued(c.draws);
        EXPECT_EQ(fallOf(c.item, c.ownsPair, c.used, r), c.fall);
        EXPECT_EQ(r.queuedInts(), 0u);
    }
}

}  // namespace
}  // namespace game
