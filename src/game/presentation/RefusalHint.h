#pragma once
// Feedback for a press a screen refuses, for players who turn it on (the "refusal hints" setting, off
// by default: refusals are silent then, as the game is designed). When on, a refusal plays the refusal
// sound through the sound player (so the sound switch silences it), shakes the control that was
// pressed, and shows a short line beside it for a moment. Tutorial gates never ask for it.
//
// Data: {"type": "RefusalHint", "Line": {"ref": "<child with a UIRect, holding a UIText>"},
//        "bottomMargin": 56} on an object
// spanning its canvas; the line starts hidden. Wired: the sound player and, when there is one, the
// settings.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Registry;
class SettingsStore;
}  // namespace engine

namespace game {

class AudioScript;

class RefusalHint : public engine::Component {
  public:
    std::string_view typeName() const override { return "RefusalHint"; }
    static const engine::FieldTable<RefusalHint>& fieldTable();
    void frame() override;

    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakePixels = 10;
    static constexpr float kLineSeconds = 1.6f;

    engine::ObjectRef Line;  // the line shown beside the control
    float bottomMargin = 56; // canvas pixels at the bottom kept clear (the banner's strip)

    // Whether the player asked for refusal hints.
    bool enabled() const;
    // The refusal of `control`'s press, told as `line`; nothing when the setting is off.
    void refuse(engine::ObjectRef control, std::string_view line);

    // For tests: the line now shown ("" when hidden) and whether a control is shaking.
    std::string shownLine() const;
    bool shaking() const { return shakeLeft_ > 0; }

  private:
    void stopShake();
    void placeLine(const engine::GameObject& control);
    AudioScript* audio_ = nullptr;
    engine::SettingsStore* settings_ = nullptr;  // whether the player wants the hints
    engine::ObjectRef shaken_;
    engine::Vec2 shakeHome_{};
    float shakeLeft_ = 0, lineLeft_ = 0;
};

void registerRefusalHint(engine::Registry& registry);

}  // namespace game
