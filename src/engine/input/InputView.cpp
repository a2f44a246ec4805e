/*
 * Keeps the touch list and pointer flags current from down, move and up, until beginPeriod drops
 * what has been seen.
 */
#include "engine/input/InputView.h"

#include <algorithm>

namespace engine {

// When a finger lifts and another takes its id within one period, the id is listed twice; only the
// unreleased entry may change.
Touch* InputView::live(int id) {
    for (Touch& t : touches_)
        if (t.id == id && !t.released) return &t;
    return nullptr;
}

void InputView::down(int id, Vec2 p, bool primary, bool onButton) {
    Touch t;
    t.id = id;
    t.position = p;
    t.phase = TouchPhase::Began;
    t.wentDown = true;
    t.onButton = onButton;
    touches_.push_back(t);
    if (primary) {
        pointerDown_ = true;
        pointerHeld_ = true;
        pointerPos_ = p;
    }
}

void InputView::move(int id, Vec2 p, bool primary) {
    Touch* t = live(id);
    if (!t) return;
    // Began outlasts moves within its period, so readers still see the start.
    if (!(t->position == p) && t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    t->position = p;
    if (primary) pointerPos_ = p;
}

void InputView::up(int id, Vec2 p, bool primary) {
    Touch* t = live(id);
    if (!t) return;
    t->position = p;
    t->phase = TouchPhase::Ended;
    // wentDown stays set, so a tap within one period shows both edges.
    t->released = true;
    if (primary) {
        pointerUp_ = true;
        pointerHeld_ = false;
        pointerPos_ = p;
    }
}

void InputView::beginPeriod() {
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.released; }),
        touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.wentDown = false;
    }
    // pointerHeld_ and pointerPos_ carry over into the new period.
    pointerDown_ = pointerUp_ = back_ = false;
}

}  // namespace engine
