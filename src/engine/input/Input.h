#pragma once
// Touches and the back key for game code, from SDL events (window build) or from the scenario driver.
//
// Feeding (touchDown/touchMove/touchUp/pressBack, or handleSdlEvent) only queues; the queue is applied
// at the start of the next frame's Phase::Input, in order. Readers get one of two views, chosen by
// World::inFixedStep(): fixed-step code sees the touches and edges since the previous fixed step, frame
// code those of the current frame. An edge (pointer went down, released, back pressed) therefore
// reaches exactly one fixed step and one frame: a frame without a fixed step passes its edges on to the
// next fixed step, and the second fixed step of a frame no longer sees them.
//
// The primary pointer is the touch that went down while no primary was held; it stays primary until
// released (a second finger never takes over a held swipe).
//
// Dispatch, while the queue is applied: a touch that begins on a UI button (ui::hitTest) presses it and
// belongs to it until release (pointerUp(inside), inside = released over the same button; a touch lost
// with the window's focus never clicks). Any other beginning touch is looked up under the "MainCamera"
// camera among the colliders of every layer, and the collider's object gets the touched hook. The touch
// is reported to readers in both cases (Touch::onButton tells them apart).

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputView.h"
#include "engine/render/ScreenMapping.h"

namespace engine {

class World;
class UIButton;

class Input {
  public:
    static constexpr int kMouseId = -1;

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Adds the Phase::Input and Phase::FixedStep systems and registers the service. The service must
    // outlive the world's frames.
    void attach(World& world);

    // ---- reading (answers from the fixed-step view inside a fixed step, else the frame view) ------
    int touchCount() const { return static_cast<int>(view().touches().size()); }
    // Throws std::out_of_range unless 0 <= i < touchCount().
    const Touch& touch(int i) const { return view().touches().at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return view().touches(); }
    bool pointerWentDown() const { return view().pointerWentDown(); }
    bool pointerHeld() const { return view().pointerHeld(); }
    bool pointerReleased() const { return view().pointerReleased(); }
    // Last known position of the primary pointer, in screen points.
    Vec2 pointerPosition() const { return view().pointerPosition(); }
    bool backPressed() const { return view().backPressed(); }
    // World point under a screen point through the "MainCamera" camera; empty without one.
    std::optional<Vec2> screenToWorld(Vec2 screen) const;

    // ---- feeding (screen points) ------------------------------------------------------------------
    // A down for an id already down counts as a move; moves and ups of ids not down are dropped, as are
    // downs and moves at non-finite positions (an up there ends the touch where it last was).
    void touchDown(int id, Vec2 screen);
    void touchMove(int id, Vec2 screen);
    void touchUp(int id, Vec2 screen);
    void pressBack();
    // Ends every held touch where it is, without clicking buttons (focus lost, app sent to background).
    void cancelAll();

    // An overlay above the game (the rewarded video) sees each touch first: when `claim` returns true
    // for a touch's down point, that touch goes nowhere else, its moves and up included. Empty: none.
    void setInterceptor(std::function<bool(Vec2)> claim) { interceptor_ = std::move(claim); }

    // ---- replays -----------------------------------------------------------------------------------
    // Sees each frame's inputs as they are applied (nothing for a frame without any). Empty: none.
    void setRecorder(std::function<void(const std::vector<InputEvent>&)> record) { record_ = std::move(record); }
    // Queues an input as a recording holds it: it was checked when it was first fed.
    void feedRecorded(const InputEvent& e) { queue_.push_back(e); }

    // ---- SDL ------------------------------------------------------------------------------------------
    // Call before SDL_Init: SDL shall not turn touches into mouse events or the mouse into touches,
    // since both reach us directly (synthesized ones are also filtered in handleSdlEvent).
    static void configureSdlHints();
    // Fingers and the left mouse button become touches, Escape and the Android back key the back key
    // (key repeats ignored); losing focus or going to the background cancels held touches.
    void handleSdlEvent(const SDL_Event& e, const ScreenMapping& mapping);

  private:
    using Event = InputEvent;
    struct Finger {
        int64_t device, finger;
        int id;
    };
    const InputView& view() const;
    void beginFrame();
    void apply(const Event& e);
    void pressAt(int id, Vec2 p, bool& onButton);
    void releaseAt(int id, Vec2 p, bool cancelled);
    void touchWorld(Vec2 screen);
    std::optional<int> fingerId(int64_t device, int64_t finger, bool allocate);

    World* world_ = nullptr;
    std::function<bool(Vec2)> interceptor_;
    std::function<void(const std::vector<InputEvent>&)> record_;
    std::vector<int> claimed_;  // touches the interceptor took
    std::vector<Event> queue_;
    std::vector<std::pair<int, Vec2>> fed_;  // touches held as fed (validation, cancelAll)
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;

    InputView frame_, fixed_;
    std::optional<int> primary_;                                // as applied
    std::vector<std::pair<int, Ref<UIButton>>> buttonTouches_;  // touch id -> the button it pressed
};

}  // namespace engine
