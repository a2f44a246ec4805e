/*
 * Draws numbers from the queued values first and the generator second, counting the draw either
 * way.
 */
#include "engine/core/Random.h"

namespace engine {

int32_t Random::range(int32_t min, int32_t max) {
    ++draws_;
    if (!ints_.empty()) {
        int32_t v = ints_.front();
        ints_.pop_front();
        return v;
    }
    if (max <= min) return min;
    // This distribution includes both ends, hence max - 1: range(0, 100) gives 0 to 99.
    std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(d(gen_));
}

float Random::rangeFloat(float min, float max) {
    ++draws_;
    if (!floats_.empty()) {
        float v = floats_.front();
        floats_.pop_front();
        return v;
    }
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(gen_);
}

}  // namespace engine
