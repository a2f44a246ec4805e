/*
 * Each getter reads the wired account's current record at call time, so `account` must be set
 * before the first call.
 */
#include "game/account/RoundContext.h"

#include "game/account/PlayerAccount.h"

namespace game {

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
