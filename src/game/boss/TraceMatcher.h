#pragma once
// Reads the player's trace of a boss pattern, fed one event per frame: the touch began on cube k (or on
// nothing), is held over cube k (or nothing), or ended. Holds the duel fields the trace works on; the
// boss-round controller does the presentation (lines, cube animations, sounds) from the results.
//
// Patterning: 0 the boss is showing its line, 1 the player may trace, 2 closed. The caller feeds events
// only while Patterning is 0 or 1 (and the round is not paused).

#include <array>
#include <cstdint>
#include <vector>

namespace game {

class TraceMatcher {
  public:
    static constexpr int kCubes = 9;

    int32_t Patterning = 2;
    bool PatternStageSuccess = false;
    std::vector<int32_t> Lineorder;        // the shown path
    std::vector<int32_t> PlayerLineorder;  // the traced path; -1 where nothing has been traced
    int32_t btns = 4;
    int32_t count = 0;
    bool flag = false;  // a trace is in progress
    std::array<bool, kCubes> cubeflag{};

    // A new pattern: clears the success and the traced path.
    void newPattern(std::vector<int32_t> order);
    void startShow() { Patterning = 0; }
    // The show has ended: true for each cube of Lineorder (in path order) that stays lit because the
    // player has traced it and the input is still open. Opens the input.
    std::vector<bool> endShow();

    // Cube under a touch that began (-1: none). True when the cube started a trace.
    bool touchBegan(int cube);
    // The free end of the player's line follows the finger while this holds.
    bool following() const { return flag && count < btns; }
    // Cube under a held touch (-1: none). True when the cube was added to the trace.
    bool touchHeld(int cube);

    struct Release {
        bool deselectAll = false;  // the input was open after the show: every cube goes dark
        bool success = false;      // the traced path matches the shown one
    };
    Release touchEnded();

    // The boss's strike closes the input and drops any trace in progress.
    void abortTrace();

  private:
    void add(int cube);
};

}  // namespace game
