/*
 * Gathers the registration of the battle components into one call that hands the same registry to
 * each function in turn. Each component file keeps its own type name and field reader, so this
 * list needs to know only the functions. StageRoads has no entry because it is not a component but
 * plain data that is loaded and called directly.
 */
#include "game/battle/RegisterBattle.h"

#include "engine/core/Registry.h"
// enemy side, missiles and relays
#include "game/battle/ArrowScript.h"
#include "game/battle/BladeScript.h"
#include "game/battle/CameraShake.h"
#include "game/battle/CharacterController.h"
#include "game/battle/CharacterScript.h"
#include "game/battle/ChestScript.h"
#include "game/battle/DestroySelf.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/FireBallScript.h"
#include "game/battle/PlayerDamageText.h"
#include "game/battle/Projectile.h"
#include "game/battle/TombstoneScript.h"
#include "game/battle/bombScrip.h"
// knight side
#include "game/battle/Playersc.h"
#include "game/battle/Rangetxt.h"

namespace game {

// A new component needs its header above and its call here; without the call the program still
// compiles.
void registerBattle(engine::Registry& registry) {
    // enemy side, missiles and relays
    registerEnemyScript(registry);
    registerArrowScript(registry);
    registerFireBallScript(registry);
    registerProjectile(registry);
    registerBombScrip(registry);
    registerBladeScript(registry);
    registerCameraShake(registry);
    registerPlayerDamageText(registry);
    registerTombstoneScript(registry);
    registerDestroySelf(registry);
    registerCharacterScript(registry);
    registerChestScript(registry);
    registerCharacterController(registry);
    // knight side
    registerPlayersc(registry);
    registerRangetxt(registry);
    (void)registry;
}

}  // namespace game
