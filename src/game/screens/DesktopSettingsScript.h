#pragma once
// The desktop settings panel: music and effects volume, fullscreen or window and the window's size,
// reduced screen shake, gamepad rumble, refusal hints and the language. Each press changes the player's
// settings file at once (engine::SettingsStore applies it: the mixer, the window) and the panel shows
// the new value. Beside the game's own sound and vibration switches, which it never touches.
//
// Data: {"type": "DesktopSettingsScript", "MusicValue": {"ref": ...}, ...} on the panel's root (the
// template screens/DesktopSettings); the refs name the texts that show each value.

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Registry;
class SettingsStore;
struct Settings;
}  // namespace engine

namespace game {

class DesktopSettingsScript : public engine::Component {
  public:
    static constexpr int kVolumeStep = 10, kShakeStep = 25;

    std::string_view typeName() const override { return "DesktopSettingsScript"; }
    static const engine::FieldTable<DesktopSettingsScript>& fieldTable();

    void Open();
    void Close();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleFullscreen();
    void NextWindowSize();
    void ShakeDown();
    void ShakeUp();
    void ToggleRumble();
    void ToggleHints();
    void NextLanguage();

    // The texts of every row from the settings now.
    void refresh();

  private:
    void change(const std::function<void(engine::Settings&)>& edit);

    engine::SettingsStore* store_ = nullptr;
    engine::ObjectRef MusicValue, EffectsValue, ScreenValue, SizeValue, ShakeValue, RumbleValue, HintsValue,
        LanguageValue;
};

void registerDesktopSettings(engine::Registry& registry);

}  // namespace game
