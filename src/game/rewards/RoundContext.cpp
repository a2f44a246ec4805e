/*
 * Looks up the account and catalogue together and refuses to return a context that lacks either.
 * The accessors therefore read account without a null check, which holds for a context from
 * resolve() but not for a default-constructed one.
 */
#include "game/rewards/RoundContext.h"

#include <string>

#include "engine/core/World.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"

namespace game {

RoundContext RoundContext::resolve(engine::World& world, std::string_view who) {
    RoundContext c{world.findObjectOfType<PlayerAccount>(), world.findObjectOfType<GameInfo>()};
    std::string missing;
    if (!c.account) missing = "PlayerAccount";
    // Both names are collected before throwing, giving "PlayerAccount and GameInfo" when both are
    // absent.
    if (!c.catalogue) missing += std::string(missing.empty() ? "" : " and ") + "GameInfo";
    if (!missing.empty())
        throw RoundContextError(std::string(who) + ": the round needs the " + missing +
                                " that the title scene creates; start the round through the game");
    return c;
}

int32_t RoundContext::item() const {
    return account->SelectedUser.effectiveItemCode();
}

bool RoundContext::inTutorial() const {
    return account->SelectedUser.Tutorialing;
}

int32_t RoundContext::tutorialLine() const {
    return account->SelectedUser.TutorialTextIndex;
}

}  // namespace game
