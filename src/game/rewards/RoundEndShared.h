#pragma once
// What the round end's source files share: the count-up's timing and the panel's text setter.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/UIText.h"

namespace game::round_end {

constexpr int kCountSteps = 5;
constexpr double kCountStepSeconds = 0.1;
constexpr int kClick = 1;
constexpr int kAmountDone = 9;

inline void setText(engine::ObjectRef obj, std::string text) {
    if (engine::GameObject* o = obj.get())
        if (auto* t = o->get<engine::UIText>()) t->setText(std::move(text));
}

}  // namespace game::round_end
