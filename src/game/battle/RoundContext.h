#pragma once
// What a battle round depends on, resolved once when the round starts: the account and the catalogue
// that the title scene creates, and the knight's figures for the round (KnightStats). A scene without
// the account or the catalogue is a broken scene: resolve() throws naming what is missing, so no
// caller falls back to copies of the account's defaults.

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace game {

class GameInfo;
class PlayerAccount;

struct RoundContextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The account's derived stats the round uses, taken once at the round's start (after LoadStat) and
// read from here alone for the rest of the round.
struct KnightStats {
    int32_t item = -1;  // the effective item code
    int32_t Health = 30, Stemina = 10, Attack = 1, Shield = 1;
    int32_t CriticalPos = 10, CriticalQuan = 200;
    int32_t HitAddStemina = 100;       // percent of the chain surcharge a strike pays
    int32_t DeathShot = 0;             // percent chance that a strike kills outright
    int32_t ParryingAttack = 20;       // percent of ATK a parried strike adds
    int32_t ParryingDefense = 20;      // percent a parried blow is reduced by
    int32_t GGBG = 0;                  // percent chance that a blow is ignored
    int32_t AddMove = 0;               // percent added to a dash
    bool ownsFreeRevivalPair = false;  // 막야 owned, for 간장's revival
    bool ownsRestHealingPair = false;  // 간장 owned, for 막야's regeneration
};

struct RoundContext {
    PlayerAccount* account = nullptr;
    GameInfo* catalogue = nullptr;

    // `who` names the component in the error ("Playersc").
    static RoundContext resolve(engine::World& world, std::string_view who);

    KnightStats stats() const;
    int32_t item() const;
    bool inTutorial() const;
    int32_t tutorialLine() const;
};

}  // namespace game
