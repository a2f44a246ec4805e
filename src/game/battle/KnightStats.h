#pragma once
// The knight's figures for a battle round, taken from the account once at the round's start.

#include <cstdint>

#include "game/account/PlayerAccount.h"

namespace game {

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

// From the account's derived stats, as LoadStat has just left them.
KnightStats knightStatsOf(const PlayerAccount::User& user);

}  // namespace game
