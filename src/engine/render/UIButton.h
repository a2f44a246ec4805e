#pragma once
// A pressable UI element. The input module finds the button under a touch (ui::hitTest) and calls
// pointerDown() when the touch begins and pointerUp(inside) when it ends; a click is a press and a
// release inside the same button. Operations are the game's, bound by name in data. While pressed, the
// UIImage/UIText on the same object are drawn multiplied by pressedTint (disabledTint when not
// interactable).

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {

class UIButton : public Component {
  public:
    std::string_view typeName() const override { return "UIButton"; }

    bool interactable = true;
    std::vector<BoundOp> onClick, onDown, onUp;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Ignored unless interactable and active. Runs onDown.
    void pointerDown();
    // Ends a press begun by pointerDown: runs onUp, then onClick when `inside` (and still interactable).
    void pointerUp(bool inside);
    bool pressed() const { return pressed_; }
    // The tint the renderer applies to this object's graphics now.
    Color tint() const;

    void destroyed() override { pressed_ = false; }

  private:
    void run(const std::vector<BoundOp>& ops);
    bool pressed_ = false;
};

}  // namespace engine
