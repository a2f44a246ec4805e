#pragma once
// The boss's line pattern: a path of distinct cubes through the 3 x 3 grid, numbered row by row
//   0 1 2
//   3 4 5
//   6 7 8
// Neighbours whose straight line would pass over a third cube (two corners, 1-7, 3-5) are avoided by
// rejecting the draw; late in long patterns (few cubes left) a corner repair or a swap moves a cube to an
// earlier position instead. Every draw goes through engine::Random in the game's order, so tests can
// queue exact draws.

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace game {

class PatternGenerator {
  public:
    static constexpr int kCubes = 9;

    struct Result {
        std::vector<int32_t> Lineorder;  // cube numbers in path order, PatNum entries
        std::vector<int32_t> moved;      // positions written by a corner repair or a swap (slot and end)
        std::vector<int32_t> forced;     // positions placed next to a forbidden neighbour at a dead end
        int32_t draws = 0;               // random draws made (bag and repair draws)
    };

    // A pattern of `PatNum` cubes; PatNum is clamped to 1..9 (there are nine cubes to choose from).
    static Result generate(int PatNum, engine::Random& random);

    static bool isCorner(int cube) { return cube == 0 || cube == 2 || cube == 6 || cube == 8; }
    // True for the pairs whose connecting line crosses a third cube: two corners, 1 and 7, 3 and 5.
    static bool forbiddenPair(int a, int b);
};

}  // namespace game
