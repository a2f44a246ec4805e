#pragma once
// The battle round's rules for the knight's strikes and the blows it takes, apart from the components
// (Playersc applies them, tests call them with queued draws). Every draw is made in the game's order,
// also where a threshold makes the outcome certain.

#include <cstdint>
#include <string_view>

namespace engine {
class Random;
}  // namespace engine

namespace game {

// ---- the strike -------------------------------------------------------------------------------------

struct StrikeInput {
    int32_t item = -1;  // the effective item code
    float ATK = 1;      // the round's attack
    float Health = 0, MaxHealth = 1;
    float HitAddAttack = 0;  // the chain counter (item Chain)
    int32_t CriPro = 10, CriQuan = 200;
    int32_t DeathShot = 0;            // percent
    bool parried = false;             // the strike is a parry counter
    int32_t ParryingAttack = 20;      // percent of ATK the counter adds
    std::string_view enemyType = {};  // "동물" animal, "인간" human
    int32_t enemyHealth = 0;
};

// What a strike does besides its damage: the effect each item shows or inflicts, in the order the
// round applies them (at most one of the item effects, since one item is equipped).
struct StrikeOutcome {
    int32_t damage = 0;
    bool critical = false;
    bool bleeding = false, moonSlash = false, stun = false, water = false, fire = false;
    bool selfHarm = false;  // the knight takes the strike's damage as a blow
    bool thunder = false, freezing = false, petrify = false;
};

// The strike's damage and effects: the critical draw, the critical kill of InstantKill, the outright
// kill of DeathShot, the parry counter, then the equipped item's chance.
StrikeOutcome strikeOf(const StrikeInput& in, engine::Random& rnd);

// Item Earthquake, after the strike has landed: the damage every enemy takes, or -1 without a quake
// (its draw is made only with the item equipped).
int32_t earthquakeOf(int32_t item, int32_t damage, engine::Random& rnd);

// The chain: the stamina a strike costs (surcharge x HitAddStemina % + 10), and the surcharge added
// after it.
float strikeStamina(float surcharge, int32_t hitAddStemina);
inline constexpr float kChainSurcharge = 5;

// ---- the blow on the knight -------------------------------------------------------------------------

struct BlowInput {
    int32_t item = -1;
    float DEF = 1;
    bool parried = false;
    int32_t ParryingDefense = 20;  // percent
    int32_t GGBG = 0;              // percent chance of ignoring the blow
};

// The damage a blow of `attack` does: less the defence, less the parry's reduction, less item
// LessDamageTaken's 20 %, 0 when the GGBG draw ignores it; never below 0.
float blowDamage(int32_t attack, const BlowInput& in, engine::Random& rnd);

// Item FreeParry: the blow is parried for free (the draw only with the item equipped).
bool freeParry(int32_t item, engine::Random& rnd);

// What follows a blow that brings the knight to 0 outside the tutorial.
enum class Fall { Dies, FreeRevival, ChanceRevival };
Fall fallOf(int32_t item, bool ownsPair, bool freeRevivalUsed, engine::Random& rnd);

// ---- the timed effects ------------------------------------------------------------------------------

// Regeneration (item RestHealing): 10 health after 100 steps away from combat.
inline constexpr int32_t kHealSteps = 100;
inline constexpr float kHealAmount = 10;
// The cursed drain (item CursedAttack): 1 % of the maximum health after more than 32 steps.
inline constexpr int32_t kDrainSteps = 32;
float cursedDrain(float maxHealth);
// Stamina regeneration: 10 % of the maximum every HealStemSpeed steps; FasterStamina waits 30 % as long.
float staminaStep(float maxStemina);
int32_t staminaSteps(int32_t item, int32_t steps);
// The strike on the enemy's health of item Drain and the health item KillHealing gives back.
float drainOf(int32_t attack);
int32_t killHealing(int32_t health, int32_t enemyMaxHealth);

}  // namespace game
