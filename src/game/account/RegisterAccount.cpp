/*
 * Enters PlayerAccount in the registry under that name, together with its field table.
 */
#include "game/account/RegisterAccount.h"

#include "engine/core/Registry.h"
#include "game/account/PlayerAccount.h"

namespace game {

void registerAccount(engine::Registry& registry) {
    registry.component("PlayerAccount", PlayerAccount::fieldTable());
}

}  // namespace game
