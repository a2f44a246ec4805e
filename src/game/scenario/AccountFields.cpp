#include "engine/core/World.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

void addAccountFields(engine::ScenarioDriver& driver, engine::World& world) {
    // The account must exist (boot or a direct start); a field read before that reads "(no account)".
    FieldGroup<PlayerAccount> account(
        driver, "account.", [&world] { return world.findObjectOfType<PlayerAccount>(); }, "(no account)");
    account.shownIn(PlayerAccount::fieldTable());
    FieldGroup<GameInfo> game(
        driver, "game.", [&world] { return world.findObjectOfType<GameInfo>(); }, "(no catalogue)");
    game.shownIn(GameInfo::fieldTable());
}

}  // namespace game
