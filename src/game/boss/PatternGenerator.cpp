#include "game/boss/PatternGenerator.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

enum CubeClass { kCorner, kMiddle17, kMiddle35, kCentre };

CubeClass classOf(int cube) {
    if (PatternGenerator::isCorner(cube)) return kCorner;
    if (cube == 1 || cube == 7) return kMiddle17;
    if (cube == 3 || cube == 5) return kMiddle35;
    return kCentre;
}

// A queued test draw may lie outside [0, n); keep it inside so it can never index out of range.
int32_t drawIndex(engine::Random& random, int32_t n, int32_t& draws) {
    ++draws;
    int32_t v = random.range(0, n);
    if (n <= 0) return 0;
    return std::clamp(v, 0, n - 1);
}

// Position f may receive the inserted corner: not a corner itself and no corner on either side.
bool repairSlot(const std::vector<int32_t>& order, int f) {
    if (PatternGenerator::isCorner(order[f])) return false;
    if (f >= 1 && PatternGenerator::isCorner(order[f - 1])) return false;
    return !PatternGenerator::isCorner(order[f + 1]);
}

}  // namespace

bool PatternGenerator::forbiddenPair(int a, int b) {
    CubeClass ca = classOf(a), cb = classOf(b);
    return ca == cb && ca != kCentre;
}

PatternGenerator::Result PatternGenerator::generate(int PatNum, engine::Random& random) {
    const int n = std::clamp(PatNum, 1, kCubes);
    Result r;
    std::vector<int32_t>& order = r.Lineorder;
    order.assign(n, -1);
    std::array<int32_t, 4> counters{4, 2, 2, 0};  // corners, middles 1-7, middles 3-5, centre (unused)
    std::vector<int32_t> bag{0, 1, 2, 3, 4, 5, 6, 7, 8};
    int patindex = 0;

    // Nine-cube dead ends: a repair with no free slot rejects; if every cube would reject, place the draw.
    enum class Move { Place, Repair, Swap, Reject };
    auto moveFor = [&](int32_t b) {
        if (patindex == 0) return Move::Place;
        const int32_t c = order[patindex - 1];
        const int m = 8 - patindex;
        if (!forbiddenPair(c, b)) return Move::Place;
        if (classOf(b) == kCorner) {
            if (m >= counters[kCorner]) return Move::Reject;
            for (int f = 0; f < patindex - 2; ++f)
                if (repairSlot(order, f)) return Move::Repair;
            return Move::Reject;
        }
        return counters[classOf(b)] >= m ? Move::Swap : Move::Reject;
    };

    while (patindex < n) {
        bool deadEnd =
            std::none_of(bag.begin(), bag.end(), [&](int32_t b) { return moveFor(b) != Move::Reject; });
        const int32_t k = drawIndex(random, static_cast<int32_t>(bag.size()), r.draws);
        int32_t b = bag[k];
        Move move = deadEnd ? Move::Place : moveFor(b);
        if (deadEnd && patindex > 0 && forbiddenPair(order[patindex - 1], b)) r.forced.push_back(patindex);
        if (move == Move::Reject) continue;
        if (move == Move::Repair) {
            int f;
            do f = drawIndex(random, patindex - 2, r.draws);
            while (!repairSlot(order, f));
            std::swap(order[f], b);
            --counters[kCorner];
            r.moved.push_back(f);
            r.moved.push_back(patindex);
        } else if (move == Move::Swap) {
            int f = drawIndex(random, patindex - 2, r.draws);
            std::swap(order[f], b);
            r.moved.push_back(f);
            r.moved.push_back(patindex);
        }
        order[patindex] = b;
        bag[k] = bag.back();
        bag.pop_back();
        --counters[classOf(b)];
        ++patindex;
    }
    return r;
}

}  // namespace game
