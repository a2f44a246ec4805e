#pragma once
// The count-up of every number the game shows: a number is not set at once but halves its distance to
// the target at each of four steps and lands exactly on it at the fifth. The hub, the stage panel and
// the progression screens step every 0.05 s, the reward panel every 0.1 s. Each controller keeps its
// own routine (they differ in what else a step does); these helpers are the step itself.
//
//   Routine MainScript::UpdatePlayerInfo() {
//       count_up::step(playerTargets(), UpdatePlayerCount);
//       ++UpdatePlayerCount;
//       co_await engine::wait(count_up::kScreenStepSeconds);
//       if (count_up::continues(UpdatePlayerCount)) startRoutine(UpdatePlayerInfo());
//   }

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class UIText;
}

namespace game::count_up {

constexpr int kSteps = 5;
constexpr double kScreenStepSeconds = 0.05;
constexpr double kRewardStepSeconds = 0.1;

// The decimal integer a text shows, after leading blanks and an optional sign; text that holds no
// number reads as 0 rather than stopping the count.
int64_t shownNumber(const std::string& text);

// The text of the step taken with `counter` steps already done: the exact target at the last step
// (counter 4), otherwise (shown + target) / 2 with truncation toward zero.
std::string stepText(const std::string& shown, int64_t target, int counter);

// Whether another step follows, given the counter after the step just taken was counted.
constexpr bool continues(int counterAfterStep) {
    return counterAfterStep < kSteps;
}

struct Target {
    engine::UIText& text;
    int64_t value;
};

// One step on a text, or on several at once (a screen's panel counts all its numbers together).
void step(engine::UIText& text, int64_t target, int counter);
void step(std::initializer_list<Target> targets, int counter);
// The same on a text element held as an object (the hub's, the stage panels' and the reward panel's
// lists): gone or without a UIText, skipped.
void step(engine::ObjectRef text, int64_t target, int counter);

}  // namespace game::count_up
