/*
 * Answers a refused press with a sound, a shake of the control and a short line of text. refuse()
 * starts all three and sets two countdowns; frame() runs them down separately, so the line
 * outlasts the shake. The shake moves the control's own anchored position, which is why its
 * resting place is stored and put back at the end.
 */
#include "game/presentation/RefusalHint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"

namespace game {

namespace {

// The text may sit on the line object itself or on a child, for instance when the line is a panel
// around it.
engine::UIText* lineText(engine::GameObject& line) {
    if (auto* t = line.get<engine::UIText>()) return t;
    return line.getInChildren<engine::UIText>();
}

}  // namespace

bool RefusalHint::enabled() const {
    return settings_->get().refusalHints;
}

void RefusalHint::refuse(engine::ObjectRef control, std::string_view line) {
    if (!enabled()) return;
    audio_->getFX(SoundCode::Refusal);
    // Must come before the position is read: a second refusal in mid-shake would otherwise store
    // the displaced position as home, and the control would stay shifted.
    stopShake();
    engine::GameObject* c = control.get();
    if (auto* rect = c ? c->get<engine::UIRect>() : nullptr) {
        shaken_ = control;
        shakeHome_ = rect->anchoredPosition;
        shakeLeft_ = kShakeSeconds;
    }
    if (engine::GameObject* l = Line.get()) {
        if (auto* t = lineText(*l)) t->setText(std::string(line));
        if (c) placeLine(*c);
        l->setActive(true);
        lineLeft_ = kLineSeconds;
    }
}

// Just below the control, clear of what it is about (a label or a price sits above a button), kept
// inside the canvas; above it when there is no room below.
void RefusalHint::placeLine(const engine::GameObject& control) {
    // Not checked for null, since refuse() calls this only after finding the line.
    engine::GameObject* l = Line.get();
    auto* lineRect = l->get<engine::UIRect>();
    auto* at = control.get<engine::UIRect>();
    auto* own = gameObject().get<engine::UIRect>();
    if (!lineRect || !at || !own) return;
    const engine::Rect area = own->canvasRect();
    const engine::Rect r = at->canvasRect();
    const engine::Vec2 size = lineRect->sizeDelta;
    // Subtracting the area's origin makes the position relative to this object's corner, matching
    // the {0, 0} anchors set below.
    float x = r.x + r.w / 2 - area.x;
    float y = r.y - 10 - size.y / 2 - area.y;
    // Keeps half the line's width inside each edge: a 200 wide line centred at 60 moves to 100.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids, when the line is wider than the area.
    x = std::clamp(x, size.x / 2, std::max(size.x / 2, area.w - size.x / 2));
    if (y - size.y / 2 < bottomMargin) y = r.y + r.h + 10 + size.y / 2 - area.y;
    lineRect->anchorMin = lineRect->anchorMax = {0, 0};
    lineRect->anchoredPosition = {x, y};
}

// Can be called with no shake running: the empty handle then leaves every control alone.
void RefusalHint::stopShake() {
    if (engine::GameObject* c = shaken_.get())
        if (auto* rect = c->get<engine::UIRect>()) rect->anchoredPosition = shakeHome_;
    shaken_ = {};
    shakeLeft_ = 0;
}

void RefusalHint::frame() {
    const float dt = static_cast<float>(world().deltaTime());
    if (shakeLeft_ > 0) {
        shakeLeft_ -= dt;
        engine::GameObject* c = shaken_.get();
        auto* rect = c ? c->get<engine::UIRect>() : nullptr;
        // Also ends the shake when the control or its rect has gone.
        if (shakeLeft_ <= 0 || !rect) {
            stopShake();
        } else {
            // A few quick swings, dying away: the conventional "no" of a control.
            const float t = kShakeSeconds - shakeLeft_;
            // Four full swings fit in kShakeSeconds. Their width shrinks in step with the time
            // left, from 10 pixels at the start to 5 halfway.
            const float swing = std::sin(t * 2 * 3.14159265f * 4 / kShakeSeconds);
            rect->anchoredPosition = {shakeHome_.x + swing * kShakePixels * (shakeLeft_ / kShakeSeconds),
                                      shakeHome_.y};
        }
    }
    if (lineLeft_ > 0) {
        lineLeft_ -= dt;
        if (lineLeft_ <= 0)
            if (engine::GameObject* l = Line.get()) l->setActive(false);
    }
}

std::string RefusalHint::shownLine() const {
    engine::GameObject* l = Line.get();
    if (!l || !l->activeSelf()) return "";
    engine::UIText* t = lineText(*l);
    return t ? t->text : "";
}

const engine::FieldTable<RefusalHint>& RefusalHint::fieldTable() {
    static const auto t = engine::FieldTable<RefusalHint>()
                              .ref("Line", &RefusalHint::Line)
                              .number("bottomMargin", &RefusalHint::bottomMargin, {0, 400})
                              .component(&RefusalHint::audio_)
                              .service(&RefusalHint::settings_);
    return t;
}

void registerRefusalHint(engine::Registry& registry) {
    registry.component("RefusalHint", RefusalHint::fieldTable());
}

}  // namespace game
