#pragma once
// Every screen by keys or a gamepad: a focus ring on one of the controls a touch could reach now (the
// visible, enabled buttons of whatever panel lies on top: a button covered by a panel or its backdrop
// is not reachable, so the ring stays inside the topmost panel). Arrows, W A S D, the d-pad and the left
// stick move it to the nearest control in that direction; Enter, Space and A press it, exactly as a
// touch at its centre does (the same gates, so a refused press is refused the same way). Escape and B
// stay the back key (DesktopControls and Input). The ring hides while the mouse is used.
//
// It stands aside while the game's own key bindings can act (a round's move, attack and parry buttons
// are reachable: the keys play the round) and while a grid trace is being read (the boss duel).

#include <SDL2/SDL_events.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class Registry;
class World;
class Input;
class Renderer;
class UIButton;
class GameObject;

// Marks a panel that holds the focus while it is open (a round's menu, its reward panel), even where
// the controls beneath it could still be touched. Data: {"type": "FocusScope"} on the panel's root.
class FocusScope : public Component {
  public:
    std::string_view typeName() const override { return "FocusScope"; }
};

// Registers the input module's components (FocusScope).
void registerInput(Registry& registry);

class FocusNavigator {
  public:
    static constexpr int kTouchId = 300;  // clear of the mouse, the fingers and the other desktop touches
    static constexpr int kStickHold = 16000, kStickRelease = 9000;

    FocusNavigator() = default;
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;
    ~FocusNavigator();

    void attach(World& world, Input& input, Renderer* renderer);
    // True while the navigator must not act (the game's keys play, or a grid trace reads).
    void setStandAside(std::function<bool()> standAside) { standAside_ = std::move(standAside); }
    // Where Enter, Space and A press instead of on the focused control, whenever `where` gives a point:
    // a tutorial line that moves on by a press takes them whatever has focus, even while a round's own
    // keys play, and the rewarded video's control while it shows. Of several, the highest `priority`
    // that gives a point wins (one entry per owner); the owner clears its entry when it goes.
    void setPressInstead(const void* owner, std::function<std::optional<Vec2>()> where, int priority = 0);
    void clearPressInstead(const void* owner);
    // The point Enter would press instead now, if any.
    std::optional<Vec2> pressInstead() const;

    // Handles keys, pad buttons, the stick and the mouse; true when the event was the navigator's (the
    // desktop bindings then do not see it).
    bool handleSdlEvent(const SDL_Event& e);

    // The inputs themselves (the SDL handler calls these; tests may too).
    void move(int dx, int dy);  // dx, dy in screen directions: +x right, +y up
    void press(bool down);
    // A press at a screen point (down now, up a frame after `down` false), as a touch there.
    void pressAt(Vec2 at, bool down);
    void pointerUsed() { shown_ = false; }

    bool active() const;
    // A screen drawn over everything (the rewarded video) hides the ring while `covered` says so.
    void setCoveredWhile(std::function<bool()> covered) { covered_ = std::move(covered); }
    bool ringShown() const { return shown_ && !(covered_ && covered_()) && focused() != nullptr; }
    // The focused control, if it is still reachable.
    UIButton* focused() const;
    // The controls a touch could reach now, in drawing order.
    std::vector<UIButton*> reachable() const;
    // Puts the ring on a control (a line of the tutorial that waits for it).
    void focus(UIButton* button);

    void draw(Painter& painter) const;

    // The open focus scope drawn on top, or nullptr.
    GameObject* scope() const;
    // True when no scope is open or `o` lies inside the open one.
    bool withinScope(const GameObject& o) const;

  private:
    World* world_ = nullptr;
    Input* input_ = nullptr;
    Renderer* renderer_ = nullptr;
    int overlayId_ = 0;
    std::function<bool()> standAside_;
    std::function<bool()> covered_;
    struct Instead {
        const void* owner;
        std::function<std::optional<Vec2>()> where;
        int priority;
    };
    std::vector<Instead> instead_;
    Ref<UIButton> focus_;
    bool shown_ = false;
    std::optional<Vec2> pressedAt_;
    bool heldByKey_ = false;
    int stickX_ = 0, stickY_ = 0;
};

}  // namespace engine
