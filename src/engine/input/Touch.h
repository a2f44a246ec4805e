#pragma once
// One finger (or the mouse's left button) as a view of the input sees it.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;                            // fingers count from 0 (lowest free); the mouse is Input::kMouseId
    Vec2 position{};                       // screen points: virtual canvas pixels, origin bottom-left, y up
    TouchPhase phase = TouchPhase::Began;  // Ended wins over Began for a tap within one view
    bool wentDown = false;                 // began in this view's current period
    bool released = false;  // ended in this view's current period (the touch is gone in the next one)
    bool onButton = false;  // began on a UI button, which keeps it until release
};

}  // namespace engine
