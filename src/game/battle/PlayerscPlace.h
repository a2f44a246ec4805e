#pragma once
// Positions of the round's markers, which may be UI elements (their UIRect's anchored position) or world
// objects (their transform's local position).

#include "engine/core/GameObject.h"
#include "engine/render/UIRect.h"

namespace game::place {

inline float localX(const engine::GameObject& o) {
    if (auto* rect = o.get<engine::UIRect>()) return rect->anchoredPosition.x;
    return o.transform().localPosition().x;
}

// Sets the local x, keeps the local y, and puts the local z at 0.
inline void setLocalX(engine::GameObject& o, float x) {
    if (auto* rect = o.get<engine::UIRect>()) rect->anchoredPosition.x = x;
    engine::Vec3 p = o.transform().localPosition();
    if (!o.get<engine::UIRect>()) p.x = x;
    p.z = 0;
    o.transform().setLocalPosition(p);
}

// Puts `o` where `target` is.
inline void moveTo(engine::GameObject& o, const engine::GameObject& target) {
    auto* rect = o.get<engine::UIRect>();
    auto* targetRect = target.get<engine::UIRect>();
    if (rect && targetRect) rect->anchoredPosition = targetRect->anchoredPosition;
    o.transform().setPosition(target.transform().position());
}

}  // namespace game::place
