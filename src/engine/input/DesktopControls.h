#pragma once
// Keys and gamepads for a desktop player. Each binding names a UI button; holding one of its keys or
// gamepad inputs puts a finger on that button's centre and letting go lifts it, so a key press is the
// very press a touch makes there (the button's own gates, and anything covering it, apply unchanged).
// Several inputs of one binding (the d-pad and the stick) hold one finger. The gamepad's back button is
// the back key. Game controllers are opened as they are plugged in.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class World;
class GameObject;
class Input;
class Renderer;
class Painter;

class DesktopControls {
  public:
    struct Binding {
        std::string button;  // object name of the UI button, looked up among active objects
        std::vector<SDL_Keycode> keys;
        std::vector<SDL_GameControllerButton> padButtons;
        bool stickRight = false;  // the left stick pushed right
    };
    // Stick travel (of 32767) that holds, and below which it lets go again (no flutter at the edge).
    static constexpr int kStickHold = 16000, kStickRelease = 9000;
    static constexpr int kFirstTouchId = 100;  // clear of the mouse and the fingers

    DesktopControls(World& world, Input& input);
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;
    ~DesktopControls();

    void bind(Binding b) { bindings_.push_back(State{std::move(b), 0, std::nullopt}); }
    void setBackPadButton(SDL_GameControllerButton b) { backPad_ = b; }
    std::vector<Binding> bindings() const;

    void handleSdlEvent(const SDL_Event& e);
    // Notes where the last input came from; sees every event, the ones the focus ring takes included.
    void noteInput(const SDL_Event& e);
    // Lets go of everything (focus lost: Input cancels its touches, ours included).
    void releaseAll();
    // Shows, on each bound button a touch could reach, the key or the pad button that presses it, once
    // the last input came from keys or a pad (hidden again when the mouse or a finger is used).
    void showHintsOn(Renderer& renderer);
    enum class LastInput { Pointer, Keys, Pad };
    LastInput lastInput() const { return last_; }
    void draw(Painter& painter) const;
    // The tutorial's pointer on the control a line waits for: the key or pad button that presses it
    // (the control's binding, else Enter or A, which press the focused control) is drawn in
    // `glyphSpot`'s rect, the place the pointer keeps for it, at the rect's pivot (centred by a pivot
    // of 0.5, against the right edge by a pivot x of 1). Empty refs: none. The owner says it every
    // frame; a ref that dies hides it.
    void pointAt(ObjectRef control, ObjectRef glyphSpot);
    // A control that Enter, Space and A press wherever the ring is (the rewarded video's, over
    // everything): their glyph at its corner, drawn above every overlay, while `where` gives its rect.
    void addPressGlyph(std::function<std::optional<Rect>()> where) { pressGlyphs_.push_back(std::move(where)); }
    // The glyph drawn beside the pointer now: the key's name after keys, the pad glyph's sprite after a
    // pad, empty when none shows.
    std::string pointerGlyph() const;
    // Where that glyph is drawn now (screen points), if it shows.
    std::optional<Rect> pointerGlyphRect() const;
    // The bound controls that show their own key or pad glyph now (the pointed one shows it beside
    // the pointer instead).
    std::vector<std::string> markedControls() const;

    // A short rumble of every gamepad plugged in (the phone's vibration on a desktop); the pads that
    // took it.
    int rumble();

  private:
    Renderer* renderer_ = nullptr;
    int overlayId_ = 0;
    LastInput last_ = LastInput::Pointer;
    struct State {
        Binding binding;
        int sources = 0;         // inputs now held
        std::optional<Vec2> at;  // where its finger is down
    };
    const Binding* bindingOf(const GameObject& control) const;
    GameObject* markedControl(const Binding& b) const;
    void drawPointerGlyph(Painter& painter) const;
    void drawPressGlyphs(Painter& painter) const;
    std::vector<std::function<std::optional<Rect>()>> pressGlyphs_;
    int topOverlayId_ = 0;
    ObjectRef pointedControl_, pointer_;
    void hold(size_t i);
    void release(size_t i);
    void source(size_t i, bool down, unsigned bit);

    World& world_;
    Input& input_;
    std::vector<State> bindings_;
    std::optional<SDL_GameControllerButton> backPad_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace engine
