#pragma once
// The one source of random numbers for the game. Tests seed it or queue exact results
// ("the next integer draw is 29") to reach each branch on purpose; queued values are returned in order
// by the next draws of the matching kind, ahead of the generator.

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5EED) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }

    // Uniform integer in [min, max), max excluded (min when max <= min). A queued integer is returned as
    // is, so a test can drive any branch.
    int32_t range(int32_t min, int32_t max);
    // Uniform float in [min, max]. A queued float is returned as is.
    float rangeFloat(float min, float max);
    // Percent draw: range(0, 100).
    int32_t percent() { return range(0, 100); }

    void queueInt(int32_t v) { ints_.push_back(v); }
    void queueFloat(float v) { floats_.push_back(v); }
    void clearQueue() {
        ints_.clear();
        floats_.clear();
    }
    size_t queuedInts() const { return ints_.size(); }
    size_t queuedFloats() const { return floats_.size(); }
    // Number of draws made so far (of either kind): tests use it to check that a draw happened.
    uint64_t draws() const { return draws_; }

  private:
    std::mt19937_64 gen_;
    std::deque<int32_t> ints_;
    std::deque<float> floats_;
    uint64_t draws_ = 0;
};

}  // namespace engine
