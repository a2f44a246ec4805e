/*
 * Moves a focus ring over the UI buttons with arrows, WASD, the d-pad or the left stick, and
 * presses the focused one through a synthetic touch. handleSdlEvent takes the events and returns
 * true for those it consumes; each move gathers its candidates afresh from the live UI, limited to
 * the topmost enabled FocusScope if there is one. A press starts the touch at once, while a
 * release only clears a flag, and the system added by attach lifts the touch in the next input
 * phase. attach must come first, since it supplies the world and the input.
 */
#include "engine/input/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIRect.h"
#include "engine/render/UITree.h"

namespace engine {

namespace {

constexpr Rect kScreen{0, 0, 1280, 720};  // the screen in screen points

// A control the ring can stand on: its centre on the screen, and not a backdrop that reaches past the
// screen on every side (a panel's press-beside-to-close, which the back key does).
bool onScreen(const Rect& r) {
    const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    if (!kScreen.contains(c)) return false;
    // Strict on all four sides: a control of exactly 1280 by 720 at the origin can still take the
    // ring, while one running from -10 to 1290 and from -10 to 730 cannot.
    return !(r.x < kScreen.x && r.y < kScreen.y && r.x + r.w > kScreen.x + kScreen.w &&
             r.y + r.h > kScreen.y + kScreen.h);
}

// The button's object must carry a UIRect, as the lookup is used untested; reachable lets only
// such buttons through.
Vec2 centreOf(const UIButton& b) {
    const Rect r = b.gameObject().get<UIRect>()->screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

void registerInput(Registry& registry) {
    registry.component<FocusScope>("FocusScope");
}

FocusNavigator::~FocusNavigator() {
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
}

// The service entry, the system and the overlay all hold this object's address, so it must stay in
// place while the world runs. With a null renderer navigation still works and only the ring is not
// drawn.
void FocusNavigator::attach(World& world, Input& input, Renderer* renderer) {
    world_ = &world;
    input_ = &input;
    world.setService<FocusNavigator>(this);
    if (renderer) {
        renderer_ = renderer;
        overlayId_ = renderer->addOverlay(880, [this](Painter& p) { draw(p); });
    }
    // A press is a touch down and, a frame later, up at the same point: the button sees a click.
    world.addSystem(Phase::Input, [this] {
        // pressedAt_ is both the point of the touch and the sign that one is down. Lifting at the
        // stored point, not at the current focus, keeps the touch from shifting if the ring moved
        // in between.
        if (pressedAt_ && !heldByKey_) {
            input_->touchUp(kTouchId, *pressedAt_);
            pressedAt_.reset();
        }
    });
}

// Each match overwrites the one before, so the last enabled scope in canvas and walk order wins.
// Null means that no scope limits the ring.
GameObject* FocusNavigator::scope() const {
    GameObject* top = nullptr;
    for (Canvas* c : ui::canvasesInOrder(*world_))
        ui::walk(c->gameObject(), [&](GameObject& o) {
            if (auto* s = o.get<FocusScope>(); s && s->enabled()) top = &o;
        });
    return top;
}

// Without a world or a scope everything counts as inside. Otherwise the climb starts at the object
// itself, so the scope's own object is inside too.
bool FocusNavigator::withinScope(const GameObject& o) const {
    GameObject* within = world_ ? scope() : nullptr;
    if (!within) return true;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == within) return true;
    return false;
}

// An open scope outranks standAside_: the ring works in a menu even while the callback asks it to
// keep out. With no scope and no callback set it is active.
bool FocusNavigator::active() const {
    if (!world_) return false;
    if (scope()) return true;
    return !(standAside_ && standAside_());
}

std::vector<UIButton*> FocusNavigator::reachable() const {
    std::vector<UIButton*> out;
    if (!world_) return out;
    GameObject* within = scope();
    auto visit = [&](GameObject& o) {
            UIButton* b = o.get<UIButton>();
            UIRect* r = o.get<UIRect>();
            if (!b || !r || !b->enabled() || !b->interactable || !r->enabled()) return;
            const Rect sr = r->screenRect();
            if (sr.w <= 0 || sr.h <= 0 || !onScreen(sr)) return;
            // Press sends its touch to this same centre, so a button that is not the hit there
            // could be focused but not pressed. This also drops controls lying under another
            // panel.
            if (ui::hitTest(*world_, {sr.x + sr.w / 2, sr.y + sr.h / 2}) == b) out.push_back(b);
    };
    if (within) {
        ui::walk(*within, visit);
        return out;
    }
    for (Canvas* c : ui::canvasesInOrder(*world_)) ui::walk(c->gameObject(), visit);
    return out;
}

// Checked anew on each call, as the button may have died, been covered or been left outside a
// newly opened scope. focus_ is not cleared in the last two cases, so the ring comes back to the
// same control once it can be reached again.
UIButton* FocusNavigator::focused() const {
    UIButton* b = focus_.get();
    if (!b || !world_) return nullptr;
    if (!withinScope(b->gameObject())) return nullptr;
    const Vec2 c = centreOf(*b);
    return ui::hitTest(*world_, c) == b ? b : nullptr;
}

void FocusNavigator::focus(UIButton* button) {
    focus_ = Ref<UIButton>(button);
}

// Called with (0, 0) it can only reveal the ring or give it a starting control; with the ring
// already on a control, no candidate passes the direction test.
void FocusNavigator::move(int dx, int dy) {
    if (!active()) return;
    std::vector<UIButton*> all = reachable();
    if (all.empty()) return;
    UIButton* from = focused();
    // Also reached with the ring shown when its control is gone or covered: that move picks a new
    // starting control instead of stepping.
    if (!from || !shown_) {
        // The first press shows the ring where it was, or on the control nearest the screen's middle.
        shown_ = true;
        if (from) return;
        UIButton* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (UIButton* b : all) {
            const Vec2 c = centreOf(*b);
            const float d = (c.x - 640) * (c.x - 640) + (c.y - 360) * (c.y - 360);
            if (d < bestD) bestD = d, best = b;
        }
        focus(best);
        return;
    }
    const Vec2 at = centreOf(*from);
    UIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UIButton* b : all) {
        if (b == from) continue;
        const Vec2 c = centreOf(*b);
        // One of dx and dy is 0, so along is the signed distance in the wanted direction and
        // across the sideways one. Going right from (100, 100), a control at (300, 100) scores 200
        // and one at (200, 150) scores 100 + 2.5 * 50 = 225, so the straight but farther one wins.
        const float along = (c.x - at.x) * float(dx) + (c.y - at.y) * float(dy);
        if (along <= 1) continue;  // not in that direction
        const float across = std::fabs((c.x - at.x) * float(dy) - (c.y - at.y) * float(dx));
        // Nearest along the direction, with a stronger penalty for straying sideways.
        const float score = along + 2.5f * across;
        if (score < bestScore) bestScore = score, best = b;
    }
    // With nothing in that direction the ring stays where it is; it does not wrap round.
    if (best) focus(best);
}

// An owner has at most one entry, so setting again replaces the old one. The owner pointer is only
// compared, never dereferenced, but the callback's captures must stay valid until
// clearPressInstead.
void FocusNavigator::setPressInstead(const void* owner, std::function<std::optional<Vec2>()> where, int priority) {
    clearPressInstead(owner);
    instead_.push_back({owner, std::move(where), priority});
}

void FocusNavigator::clearPressInstead(const void* owner) {
    std::erase_if(instead_, [owner](const Instead& i) { return i.owner == owner; });
}

// Picks the highest priority whose callback gives a point; on a tie the entry set earlier wins.
// With priorities 1 and 5 the second is used, unless it returns nothing, and then the first is.
std::optional<Vec2> FocusNavigator::pressInstead() const {
    std::optional<Vec2> best;
    int bestPriority = 0;
    for (const Instead& i : instead_) {
        if (best && i.priority <= bestPriority) continue;
        if (std::optional<Vec2> p = i.where()) best = p, bestPriority = i.priority;
    }
    return best;
}

void FocusNavigator::pressAt(Vec2 at, bool down) {
    if (!input_) return;
    if (down) {
        // One touch at a time: pressing A while Enter is held, or again before the input phase has
        // lifted the last touch, starts nothing new.
        if (pressedAt_) return;
        pressedAt_ = at;
        heldByKey_ = true;
        input_->touchDown(kTouchId, at);
        return;
    }
    heldByKey_ = false;  // the touch ends in the next input phase, so a press always spans a frame
}

void FocusNavigator::press(bool down) {
    if (!active()) return;
    if (down) {
        UIButton* b = focused();
        if (!b || !shown_) {
            move(0, 0);  // the first key shows the ring before anything is pressed
            return;
        }
        pressAt(centreOf(*b), true);
        return;
    }
    pressAt({}, false);
}

bool FocusNavigator::handleSdlEvent(const SDL_Event& e) {
    // Enter, Space and A: the press that stands in for the focused control's, when there is one (and
    // the release of a press already made, wherever it went).
    const bool pressKey = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
                          (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                           e.key.keysym.sym == SDLK_SPACE);
    const bool padA = (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) &&
                      e.cbutton.button == SDL_CONTROLLER_BUTTON_A;
    if ((pressKey || padA) && world_) {
        const bool down = e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
        // Handled before active() is asked, because the press itself may have closed the menu or
        // changed the scope. Otherwise the flag would stay set and the touch would never lift.
        if (!down && heldByKey_) {
            pressAt({}, false);
            return true;
        }
        if (down) {
            if (std::optional<Vec2> at = pressInstead()) {
                if (!(pressKey && e.key.repeat)) pressAt(*at, true);
                return true;
            }
        }
    }
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            pointerUsed();
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (!active()) return false;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) {
                if (!e.key.repeat) press(down);
                return true;
            }
            // Screen points grow upwards, so dy is 1 for up.
            int dx = 0, dy = 0;
            if (k == SDLK_LEFT || k == SDLK_a) dx = -1;
            else if (k == SDLK_RIGHT || k == SDLK_d) dx = 1;
            else if (k == SDLK_UP || k == SDLK_w) dy = 1;
            else if (k == SDLK_DOWN || k == SDLK_s) dy = -1;
            else return false;
            if (down) move(dx, dy);  // a held arrow repeats, as menus do
            // The key-up is reported as taken as well, although only the key-down moves the ring.
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!active()) return false;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: press(down); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: if (down) move(0, 1); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: if (down) move(0, -1); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: if (down) move(-1, 0); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: if (down) move(1, 0); return true;
                default: return false;
            }
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (!active()) return false;
            // Each axis remembers its own direction, so one push gives one step: the stick must
            // fall back below the release limit before that axis moves the ring again.
            int* dir = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? &stickX_
                       : e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? &stickY_
                                                                   : nullptr;
            if (!dir) return false;
            const int v = e.caxis.value;
            if (*dir == 0 && std::abs(v) >= kStickHold) {
                *dir = v > 0 ? 1 : -1;
                if (dir == &stickX_) move(*dir, 0);
                else move(0, -*dir);  // the stick's y grows downwards
            } else if (*dir != 0 && std::abs(v) < kStickRelease) {
                *dir = 0;
            }
            return true;
        }
        default:
            return false;
    }
}

void FocusNavigator::draw(Painter& painter) const {
    // focused() is dereferenced on the next line without a test, so ringShown() has to rule out a
    // null focus.
    if (!active() || !ringShown()) return;
    const Rect r = focused()->gameObject().get<UIRect>()->screenRect();
    // A gold frame just outside the control, pulsing gently, over a dark rim so it reads on any colour.
    const float pulse = world_ ? 0.75f + 0.25f * std::sin(float(world_->time()) * 6.0f) : 1.0f;
    const float g = 6, t = 4;
    const Color dark{0.1f, 0.06f, 0.02f, 0.8f}, gold{1, 0.84f, 0.3f, pulse};
    // Kept on the screen, so a control as large as the screen (the title's) still shows it.
    Rect outer{r.x - g - 2, r.y - g - 2, r.w + 2 * g + 4, r.h + 2 * g + 4};
    // A control filling the screen gives an outer rect from -8, -8 measuring 1296 by 736. Clipping
    // cuts that back to 1280 by 720, so the frame falls just inside the screen's edges.
    const float x0 = std::max(outer.x, kScreen.x), y0 = std::max(outer.y, kScreen.y);
    const float x1 = std::min(outer.x + outer.w, kScreen.x + kScreen.w), y1 = std::min(outer.y + outer.h, kScreen.y + kScreen.h);
    outer = {x0, y0, x1 - x0, y1 - y0};
    // The dark bands are 6 thick and the gold ones 4, inset by 2. That leaves a dark rim of 2
    // outside the gold and dark beneath it when its alpha dips.
    painter.fillRect({outer.x, outer.y, outer.w, t + 2}, dark);
    painter.fillRect({outer.x, outer.y + outer.h - t - 2, outer.w, t + 2}, dark);
    painter.fillRect({outer.x, outer.y, t + 2, outer.h}, dark);
    painter.fillRect({outer.x + outer.w - t - 2, outer.y, t + 2, outer.h}, dark);
    const Rect inner{outer.x + 2, outer.y + 2, outer.w - 4, outer.h - 4};
    painter.fillRect({inner.x, inner.y, inner.w, t}, gold);
    painter.fillRect({inner.x, inner.y + inner.h - t, inner.w, t}, gold);
    painter.fillRect({inner.x, inner.y, t, inner.h}, gold);
    painter.fillRect({inner.x + inner.w - t, inner.y, t, inner.h}, gold);
}

}  // namespace engine
