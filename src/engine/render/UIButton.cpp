/*
 * Turns a press and its release into runs of the bound operations. pointerDown() sets pressed_,
 * and pointerUp() does nothing without it.
 */
#include "engine/render/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void UIButton::pointerDown() {
    if (!interactable || !enabled() || !gameObject().activeInHierarchy() || gameObject().destroyed()) return;
    pressed_ = true;
    run(onDown);
}

void UIButton::pointerUp(bool inside) {
    if (!pressed_) return;
    // Cleared before onUp runs, so an operation already sees the button released. The state is
    // tested again below because onUp may have disabled or destroyed the object.
    pressed_ = false;
    run(onUp);
    if (inside && interactable && enabled() && gameObject().activeInHierarchy() && !gameObject().destroyed())
        run(onClick);
}

Color UIButton::tint() const {
    if (!interactable) return disabledTint;
    return pressed_ ? pressedTint : Color{};
}

void UIButton::run(const std::vector<BoundOp>& ops) {
    // A copy: an operation may rebuild this button's bindings (or its whole panel) while we iterate.
    std::vector<BoundOp> calls = ops;
    for (const BoundOp& op : calls) {
        if (!op) continue;
        if (!invoke(op, gameObject()))
            world().log().write("button \"" + gameObject().name() + "\": no " + op.type + " for " + op.name);
    }
}

}  // namespace engine
