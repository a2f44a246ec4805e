/*
 * Records the player's trace and compares it with the shown path, in order. newPattern sizes the
 * traced path to the shown one, touchBegan and touchHeld append to it through add, and touchEnded
 * judges it. flag, count and cubeflag describe the running trace and are reset together when it
 * ends or is aborted.
 */
#include "game/boss/TraceMatcher.h"

#include <algorithm>

namespace game {

void TraceMatcher::newPattern(std::vector<int32_t> order) {
    PatternStageSuccess = false;
    Lineorder = std::move(order);
    btns = static_cast<int32_t>(Lineorder.size());
    PlayerLineorder.assign(Lineorder.size(), -1);
}

std::vector<bool> TraceMatcher::endShow() {
    std::vector<bool> lit(Lineorder.size(), false);
    for (size_t i = 0; i < Lineorder.size(); ++i)
        lit[i] = Patterning != 2 && std::find(PlayerLineorder.begin(), PlayerLineorder.end(), Lineorder[i]) !=
                                        PlayerLineorder.end();
    Patterning = 1;
    return lit;
}

bool TraceMatcher::touchBegan(int cube) {
    if (cube < 0 || cube >= kCubes || flag || count >= btns) return false;
    add(cube);
    return true;
}

bool TraceMatcher::touchHeld(int cube) {
    if (!following() || cube < 0 || cube >= kCubes || cubeflag[cube]) return false;
    add(cube);
    return true;
}

// Callers must have checked that cube is 0-8 and count is below btns, since both index arrays
// here.
void TraceMatcher::add(int cube) {
    PlayerLineorder[count] = cube;
    flag = true;
    ++count;
    cubeflag[cube] = true;
}

TraceMatcher::Release TraceMatcher::touchEnded() {
    Release r;
    count = 0;
    // Must be read before the next line can set Patterning to 2.
    r.deselectAll = Patterning == 1;
    if (!PlayerLineorder.empty() && PlayerLineorder[0] != -1) Patterning = 2;
    flag = false;
    cubeflag.fill(false);
    r.success = !Lineorder.empty() && Lineorder == PlayerLineorder;
    if (r.success) PatternStageSuccess = true;
    return r;
}

void TraceMatcher::abortTrace() {
    Patterning = 2;
    count = 0;
    flag = false;
    cubeflag.fill(false);
}

}  // namespace game
