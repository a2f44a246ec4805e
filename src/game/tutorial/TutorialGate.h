#pragma once
// The one question every operation that the tutorial restricts asks before it goes on.

#include <algorithm>
#include <initializer_list>

#include "game/account/PlayerAccount.h"

namespace game {

// True outside the tutorial; in it only at one of `lines` and once the line delay is over (TutoD
// false). Without an account nothing is restricted.
inline bool tutorialAllows(const PlayerAccount* account, std::initializer_list<int> lines, bool TutoD) {
    if (!account || !account->SelectedUser.Tutorialing) return true;
    const int line = account->SelectedUser.TutorialTextIndex;
    return !TutoD && std::find(lines.begin(), lines.end(), line) != lines.end();
}

// In the tutorial and at `line` (for the operations that also move that line on).
inline bool atTutorialLine(const PlayerAccount* account, int line) {
    return account && account->SelectedUser.Tutorialing && account->SelectedUser.TutorialTextIndex == line;
}

}  // namespace game
