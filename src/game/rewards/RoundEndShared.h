#pragma once
// What the round end's source files share: the count-up's timing and the panel's text setter.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/UIText.h"
#include "game/presentation/CountUp.h"

namespace game::round_end {

constexpr int kCountSteps = count_up::kSteps;
constexpr double kCountStepSeconds = count_up::kRewardStepSeconds;

inline void setText(engine::ObjectRef obj, std::string text) {
    if (engine::GameObject* o = obj.get())
        if (auto* t = o->get<engine::UIText>()) t->setText(std::move(text));
}

}  // namespace game::round_end
