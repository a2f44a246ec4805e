/*
 * Collects touches and back presses as they arrive and applies them in one batch at the start of
 * the frame. The feeding calls check each event against fed_, the touches currently down, and
 * queue it; beginFrame() then passes the queue to apply(), which updates the views and presses
 * buttons or touches the world. Two views get the same events but are cleared at different times,
 * one per frame and one per fixed step, and view() picks by who is asking. SDL events enter
 * through the same feeding calls.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/UIButton.h"
#include "engine/render/UITree.h"

namespace engine {

namespace {
bool finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
}  // namespace

void Input::attach(World& world) {
    world_ = &world;
    world.setService<Input>(this);
    world.addSystem(Phase::Input, [this] { beginFrame(); });
    // Runs after each fixed step's hooks: what they have seen is spent.
    world.addSystem(Phase::FixedStep, [this] { fixed_.beginPeriod(); });
}

const InputView& Input::view() const {
    return world_ && world_->inFixedStep() ? fixed_ : frame_;
}

std::optional<Vec2> Input::screenToWorld(Vec2 screen) const {
    if (!world_) return std::nullopt;
    GameObject* camObj = world_->findWithTag("MainCamera");
    Camera* cam = camObj ? camObj->get<Camera>() : nullptr;
    if (!cam) return std::nullopt;
    return cam->screenToWorld(screen).xy();
}

// ---- feeding ----------------------------------------------------------------------------------------

void Input::touchDown(int id, Vec2 screen) {
    if (!finite(screen)) return;
    // A second down for a touch already held becomes a move, so one id never has two downs without
    // an end between them.
    for (auto& [fid, pos] : fed_)
        if (fid == id) {
            touchMove(id, screen);
            return;
        }
    fed_.emplace_back(id, screen);
    queue_.push_back({Event::Kind::Down, id, screen});
}

void Input::touchMove(int id, Vec2 screen) {
    if (!finite(screen)) return;
    // Moves for an id that is not down are dropped, such as those of a finger still sliding after
    // cancelAll().
    for (auto& [fid, pos] : fed_)
        if (fid == id) {
            pos = screen;
            queue_.push_back({Event::Kind::Move, id, screen});
            return;
        }
}

void Input::touchUp(int id, Vec2 screen) {
    auto it = std::find_if(fed_.begin(), fed_.end(), [id](const auto& f) { return f.first == id; });
    if (it == fed_.end()) return;
    // Dropping the up would leave the touch held for ever.
    if (!finite(screen)) screen = it->second;
    fed_.erase(it);
    queue_.push_back({Event::Kind::Up, id, screen});
}

void Input::pressBack() {
    queue_.push_back({Event::Kind::Back, 0, {}});
}

void Input::cancelAll() {
    // The cancels join the queue behind events already waiting, so a down from the same frame is
    // applied before its cancel. Clearing the finger and mouse state makes their later moves and
    // ups count for nothing until a new press.
    for (auto& [id, pos] : fed_) queue_.push_back({Event::Kind::Cancel, id, pos});
    fed_.clear();
    fingers_.clear();
    mouseDown_ = false;
}

// ---- applying -----------------------------------------------------------------------------------------

void Input::beginFrame() {
    frame_.beginPeriod();
    std::vector<Event> batch;
    // Swapping first means that events fed by a button or hook during apply() wait for the next
    // frame and do not disturb this loop.
    batch.swap(queue_);
    // The recorder gets the whole batch, including touches the interceptor will claim below.
    if (record_) record_(batch);
    for (const Event& e : batch) apply(e);
}

void Input::apply(const Event& e) {
    if (e.kind != Event::Kind::Back) {
        // The interceptor is asked on the down alone. A touch it takes stays hidden from views,
        // buttons and world until its up or cancel, which also frees the id.
        auto claimed = std::find(claimed_.begin(), claimed_.end(), e.id);
        if (claimed != claimed_.end()) {
            if (e.kind == Event::Kind::Up || e.kind == Event::Kind::Cancel) claimed_.erase(claimed);
            return;
        }
        if (e.kind == Event::Kind::Down && interceptor_ && interceptor_(e.p)) {
            claimed_.push_back(e.id);
            return;
        }
    }
    switch (e.kind) {
        case Event::Kind::Down: {
            // The first touch down while there is no primary becomes it. If it lifts while a
            // second is held, the second is not promoted; the next new touch takes the role.
            bool primary = !primary_.has_value();
            if (primary) primary_ = e.id;
            bool onButton = false;
            pressAt(e.id, e.p, onButton);
            break;
        }
        case Event::Kind::Move: {
            bool primary = primary_ == e.id;
            frame_.move(e.id, e.p, primary);
            fixed_.move(e.id, e.p, primary);
            break;
        }
        case Event::Kind::Up:
        case Event::Kind::Cancel: {
            bool primary = primary_ == e.id;
            if (primary) primary_.reset();
            frame_.up(e.id, e.p, primary);
            fixed_.up(e.id, e.p, primary);
            // The views are updated before the button is released, so code run by the release
            // already sees the touch as up.
            releaseAt(e.id, e.p, e.kind == Event::Kind::Cancel);
            break;
        }
        case Event::Kind::Back:
            frame_.back();
            fixed_.back();
            break;
    }
}

void Input::pressAt(int id, Vec2 p, bool& onButton) {
    UIButton* button = world_ ? ui::hitTest(*world_, p) : nullptr;
    onButton = button != nullptr;
    bool primary = primary_ == id;
    frame_.down(id, p, primary, onButton);
    fixed_.down(id, p, primary, onButton);
    if (button) {
        // A button already held by another finger is not pressed a second time.
        for (auto& [tid, held] : buttonTouches_)
            if (held.get() == button) return;
        buttonTouches_.emplace_back(id, Ref<UIButton>(button));
        button->pointerDown();
        return;
    }
    touchWorld(p);
}

void Input::releaseAt(int id, Vec2 p, bool cancelled) {
    auto it = std::find_if(buttonTouches_.begin(), buttonTouches_.end(),
                           [id](const auto& b) { return b.first == id; });
    if (it == buttonTouches_.end()) return;
    // The entry is removed before pointerUp() runs, and the copied Ref gives null if the button
    // has gone since the press.
    Ref<UIButton> held = it->second;
    buttonTouches_.erase(it);
    UIButton* button = held.get();
    if (!button) return;
    // The release counts as inside only if the same button is still the one hit at the lift point;
    // sliding off, being covered or a cancel makes it false.
    bool inside = !cancelled && world_ && ui::hitTest(*world_, p) == button;
    button->pointerUp(inside);
}

void Input::touchWorld(Vec2 screen) {
    if (!world_) return;
    Physics* physics = world_->service<Physics>();
    std::optional<Vec2> w = screenToWorld(screen);
    if (!physics || !w) return;
    // Reached only when no button was hit, so the interface shields the world behind it.
    if (Collider* c = physics->overlapPoint(*w, LayerMask::all()))
        world_->runHook(c->gameObject(), &Component::touched);
}

// ---- SDL ------------------------------------------------------------------------------------------------

void Input::configureSdlHints() {
    // With both conversions off, one contact does not arrive as a finger and a mouse press at
    // once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

std::optional<int> Input::fingerId(int64_t device, int64_t finger, bool allocate) {
    for (const Finger& f : fingers_)
        if (f.device == device && f.finger == finger) return f.id;
    if (!allocate) return std::nullopt;
    // Lowest id no finger uses, so ids stay small and are reused like a phone's touch indices.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({device, finger, id});
    return id;
}

void Input::handleSdlEvent(const SDL_Event& e, const ScreenMapping& m) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouseDown_ = true;
            touchDown(kMouseId,
                      m.windowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is hovering, which has no counterpart on a touch
            // screen.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
            touchMove(kMouseId,
                      m.windowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return;
            mouseDown_ = false;
            touchUp(kMouseId,
                    m.windowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return;  // made from the mouse, which we read directly
            Vec2 p = m.fingerToScreen(e.tfinger.x, e.tfinger.y);
            // Only a down may allocate an id, so motion or an up from a finger forgotten by
            // cancelAll() is ignored.
            std::optional<int> id = fingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (!id) return;
            if (e.type == SDL_FINGERDOWN) {
                touchDown(*id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                touchMove(*id, p);
            } else {
                touchUp(*id, p);
                // The id is freed once the up is queued; a new finger reusing it in the same frame
                // queues its down behind that up, so the two do not mix.
                fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                              [&](const Finger& f) { return f.id == *id; }),
                               fingers_.end());
            }
            return;
        }
        case SDL_KEYDOWN:
            // Key repeat is skipped, so holding the key goes back once.
            if (e.key.repeat) return;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) pressBack();
            return;
        case SDL_WINDOWEVENT:
            // The ups may never arrive once the window has lost focus, so held touches are
            // cancelled now.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            cancelAll();
            return;
        default:
            return;
    }
}

}  // namespace engine
