/*
 * Copies the account's derived stats into a plain value that the round can read without going back
 * to the account.
 */
#include "game/battle/KnightStats.h"

#include "game/account/PlayerAccount.h"
#include "game/catalogue/ItemCodes.h"

namespace game {

KnightStats knightStatsOf(const PlayerAccount::User& u) {
    KnightStats s;
    s.item = u.effectiveItemCode();
    s.Health = u.Health;
    s.Stemina = u.Stemina;
    s.Attack = u.Attack;
    s.Shield = u.Shield;
    s.CriticalPos = u.CriticalPos;
    s.CriticalQuan = u.CriticalQuan;
    s.HitAddStemina = u.HitAddStemina;
    s.DeathShot = u.DeathShot;
    s.ParryingAttack = u.ParryingAttack;
    s.ParryingDefense = u.ParryingDefense;
    s.GGBG = u.GGBG;
    s.AddMove = u.AddMove;
    // The two flags cross over: FreeRevival's revival depends on owning RestHealing, and
    // RestHealing's regeneration on owning FreeRevival.
    s.ownsFreeRevivalPair = u.ItemOwned[ItemCode::RestHealing];
    s.ownsRestHealingPair = u.ItemOwned[ItemCode::FreeRevival];
    return s;
}

}  // namespace game
