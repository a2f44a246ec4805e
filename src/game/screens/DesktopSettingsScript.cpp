/*
 * Carries each press on the settings panel through one path: change() copies the stored settings,
 * lets a small edit alter the copy, gives it back to the store and redraws the rows. The rows are
 * filled from the store and not from the edit, so they show what the store holds afterwards. The
 * panel keeps no values of its own, only references to its texts, which is why Open redraws before
 * the panel appears.
 */
#include "game/screens/DesktopSettingsScript.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/Settings.h"
#include "engine/render/UIText.h"

namespace game {

namespace {

// The window sizes offered, 16:9 like the canvas.
constexpr int kSizes[][2] = {{1280, 720}, {1600, 900}, {1920, 1080}};

// A reference that leads to no object, or to an object without a UIText, is passed over, so one
// absent row does not stop the others from being filled.
void show(const engine::ObjectRef& ref, const std::string& text) {
    if (engine::GameObject* o = ref.get())
        if (auto* t = o->get<engine::UIText>()) t->text = text;
}

std::string onOff(bool on) { return on ? "켜짐" : "꺼짐"; }

}  // namespace

// The table is a function-local static, built on the first call and shared afterwards. Its strings
// are the keys the scene data uses, so renaming a member must leave them alone.
const engine::FieldTable<DesktopSettingsScript>& DesktopSettingsScript::fieldTable() {
    using D = DesktopSettingsScript;
    static const auto t = engine::FieldTable<D>()
                              .service(&D::store_)
                              .ref("MusicValue", &D::MusicValue)
                              .ref("EffectsValue", &D::EffectsValue)
                              .ref("ScreenValue", &D::ScreenValue)
                              .ref("SizeValue", &D::SizeValue)
                              .ref("ShakeValue", &D::ShakeValue)
                              .ref("RumbleValue", &D::RumbleValue)
                              .ref("HintsValue", &D::HintsValue)
                              .ref("LanguageValue", &D::LanguageValue);
    return t;
}

// The edit works on a copy, so the store receives one finished set of values instead of seeing
// each field change. refresh() must come after set(), since it reads the store again.
void DesktopSettingsScript::change(const std::function<void(engine::Settings&)>& edit) {
    engine::Settings s = store_->get();
    edit(s);
    store_->set(s);
    refresh();
}

// The clamp holds the volume in 0 to 100 even when the stored value is no multiple of the step: 5
// - 10 gives -5, which becomes 0.
void DesktopSettingsScript::MusicDown() {
    change([](engine::Settings& s) { s.musicVolume = std::clamp(s.musicVolume - kVolumeStep, 0, 100); });
}

void DesktopSettingsScript::MusicUp() {
    change([](engine::Settings& s) { s.musicVolume = std::clamp(s.musicVolume + kVolumeStep, 0, 100); });
}

void DesktopSettingsScript::EffectsDown() {
    change([](engine::Settings& s) { s.effectsVolume = std::clamp(s.effectsVolume - kVolumeStep, 0, 100); });
}

void DesktopSettingsScript::EffectsUp() {
    change([](engine::Settings& s) { s.effectsVolume = std::clamp(s.effectsVolume + kVolumeStep, 0, 100); });
}

// Texts first, then visibility: the settings may have changed while the panel was closed.
void DesktopSettingsScript::Open() {
    refresh();
    gameObject().setActive(true);
}

void DesktopSettingsScript::Close() {
    gameObject().setActive(false);
}

void DesktopSettingsScript::ToggleFullscreen() {
    change([](engine::Settings& s) { s.fullscreen = !s.fullscreen; });
}

// Steps through kSizes and wraps at the end: 1600x900 matches index 1 and moves to 1920x1080,
// which matches index 2 and gives (2 + 1) % 3 = 0, back to 1280x720. A size that is not in the
// table matches nothing, so next stays 0 and the first entry is taken.
void DesktopSettingsScript::NextWindowSize() {
    change([](engine::Settings& s) {
        size_t next = 0;
        for (size_t i = 0; i < std::size(kSizes); ++i)
            if (s.windowWidth == kSizes[i][0] && s.windowHeight == kSizes[i][1]) next = (i + 1) % std::size(kSizes);
        s.windowWidth = kSizes[next][0];
        s.windowHeight = kSizes[next][1];
    });
}

// With a step of 25 a full setting goes 100, 75, 50, 25, 0. Further presses stay at 0 but still
// pass through the store.
void DesktopSettingsScript::ShakeDown() {
    change([](engine::Settings& s) { s.screenShake = std::clamp(s.screenShake - kShakeStep, 0, 100); });
}

void DesktopSettingsScript::ShakeUp() {
    change([](engine::Settings& s) { s.screenShake = std::clamp(s.screenShake + kShakeStep, 0, 100); });
}

void DesktopSettingsScript::ToggleRumble() {
    change([](engine::Settings& s) { s.rumble = !s.rumble; });
}

void DesktopSettingsScript::ToggleHints() {
    change([](engine::Settings& s) { s.refusalHints = !s.refusalHints; });
}

void DesktopSettingsScript::NextLanguage() {
    // Korean is the game's only language so far; the row stays for the languages to come.
    change([](engine::Settings& s) { s.language = "ko"; });
}

// Rewrites all eight rows whichever one changed, so an edit needn't know which text belongs to it.
// The language row is a fixed text, in keeping with the single language NextLanguage sets.
void DesktopSettingsScript::refresh() {
    const engine::Settings& s = store_->get();
    show(MusicValue, std::to_string(s.musicVolume));
    show(EffectsValue, std::to_string(s.effectsVolume));
    show(ScreenValue, s.fullscreen ? "전체 화면" : "창 모드");
    show(SizeValue, std::to_string(s.windowWidth) + " × " + std::to_string(s.windowHeight));
    show(ShakeValue, std::to_string(s.screenShake) + "%");
    show(RumbleValue, onOff(s.rumble));
    show(HintsValue, onOff(s.refusalHints));
    show(LanguageValue, "한국어");
}

// The scene data reaches these methods by the strings given here, so a new button needs its method
// registered as well as declared.
void registerDesktopSettings(engine::Registry& registry) {
    using D = DesktopSettingsScript;
    registry.component("DesktopSettingsScript", D::fieldTable());
    registry.op<D>("DesktopSettingsScript", "Open", &D::Open);
    registry.op<D>("DesktopSettingsScript", "Close", &D::Close);
    registry.op<D>("DesktopSettingsScript", "MusicDown", &D::MusicDown);
    registry.op<D>("DesktopSettingsScript", "MusicUp", &D::MusicUp);
    registry.op<D>("DesktopSettingsScript", "EffectsDown", &D::EffectsDown);
    registry.op<D>("DesktopSettingsScript", "EffectsUp", &D::EffectsUp);
    registry.op<D>("DesktopSettingsScript", "ToggleFullscreen", &D::ToggleFullscreen);
    registry.op<D>("DesktopSettingsScript", "NextWindowSize", &D::NextWindowSize);
    registry.op<D>("DesktopSettingsScript", "ShakeDown", &D::ShakeDown);
    registry.op<D>("DesktopSettingsScript", "ShakeUp", &D::ShakeUp);
    registry.op<D>("DesktopSettingsScript", "ToggleRumble", &D::ToggleRumble);
    registry.op<D>("DesktopSettingsScript", "ToggleHints", &D::ToggleHints);
    registry.op<D>("DesktopSettingsScript", "NextLanguage", &D::NextLanguage);
}

}  // namespace game
