#pragma once
// The touches and edges one reader of the input sees since its last period began. Input keeps two: one
// for frame code (a period is one frame) and one for fixed-step code (a period is one fixed step), both
// fed the same events, so an edge reaches each exactly once.

#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class InputView {
  public:
    void down(int id, Vec2 p, bool primary, bool onButton);
    void move(int id, Vec2 p, bool primary);
    void up(int id, Vec2 p, bool primary);
    void back() { back_ = true; }
    // Starts a new period: released touches leave, the others become Stationary, edges clear.
    void beginPeriod();

    const std::vector<Touch>& touches() const { return touches_; }
    bool pointerWentDown() const { return pointerDown_; }
    bool pointerReleased() const { return pointerUp_; }
    bool pointerHeld() const { return pointerHeld_; }
    Vec2 pointerPosition() const { return pointerPos_; }
    bool backPressed() const { return back_; }

  private:
    Touch* live(int id);
    std::vector<Touch> touches_;
    bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false, back_ = false;
    Vec2 pointerPos_{};
};

}  // namespace engine
