/*
 * Turns bound keys and gamepad inputs into synthetic touches on UI buttons, and paints the
 * matching key or pad glyph on controls while keys or a pad were used last. An SDL event first
 * updates the kind of the last input, then sets or clears a source bit in each matching binding;
 * the first bit set puts a finger down and the last one cleared lifts it. A finger's id is a fixed
 * base plus the binding's index, so bindings must keep their positions while one is down. Drawing
 * runs from two renderer overlays that read this state without changing it.
 */
#include "engine/input/DesktopControls.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/Input.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIRect.h"
#include "engine/render/UITree.h"

namespace engine {

namespace {
// One bit per kind of source, so a key and the d-pad held together lift the finger only when both
// are let go.
constexpr unsigned kKey = 1, kPadButton = 2, kStick = 4;
}  // namespace

// The overlay callbacks capture this object, so they are removed before the members they read go
// away; an id of 0 means none was added. The renderer must still be alive here. Each pad in the
// map holds one open reference, closed here.
DesktopControls::~DesktopControls() {
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
    if (renderer_ && topOverlayId_) renderer_->removeOverlay(topOverlayId_);
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

DesktopControls::DesktopControls(World& world, Input& input) : world_(world), input_(input) {
    world.setService<DesktopControls>(this);
}

// Call it once: the ids are overwritten, and the destructor removes only the pair held last. The
// hints at 860 and the press glyphs at 1010 lie on either side of the focus ring's overlay at 880.
void DesktopControls::showHintsOn(Renderer& renderer) {
    renderer_ = &renderer;
    overlayId_ = renderer.addOverlay(860, [this](Painter& p) { draw(p); });
    topOverlayId_ = renderer.addOverlay(1010, [this](Painter& p) { drawPressGlyphs(p); });
}

namespace {

// The name printed on a key cap: a letter when the binding has one (shorter than "Right" or "Space").
std::string keyLabel(const std::vector<SDL_Keycode>& keys) {
    // The first letter key wins wherever it stands in the list: right arrow then SDLK_d gives "D",
    // from 'A' + 3. Without a letter the first key's SDL name is used, and no keys give an empty
    // string, which markedControl takes as nothing to show.
    for (SDL_Keycode k : keys)
        if (k >= SDLK_a && k <= SDLK_z) return std::string(1, char('A' + (k - SDLK_a)));
    return keys.empty() ? std::string() : std::string(SDL_GetKeyName(keys.front()));
}

// The pad button's glyph: its sprite and the letter printed on it (the d-pad's arrow has none).
struct PadGlyph {
    const char* sprite = nullptr;
    std::string letter;
};

// A button outside this list gets a null sprite. markedControl and pointerGlyph test for that, so
// such a button never gets as far as the painter.
PadGlyph padGlyph(SDL_GameControllerButton b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return {"ui/pad_a", "A"};
        case SDL_CONTROLLER_BUTTON_B: return {"ui/pad_b", "B"};
        case SDL_CONTROLLER_BUTTON_X: return {"ui/pad_x", "X"};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return {"ui/pad_dpad_right", ""};
        case SDL_CONTROLLER_BUTTON_START: return {"ui/pad_start", "START"};
        default: return {};
    }
}

// A key cap whose lower left corner is at `at`.
void drawKeyCap(Painter& painter, const std::string& label, Vec2 at) {
    const Color white{1, 1, 1, 1}, ink{0.16f, 0.1f, 0.05f, 1};
    // A name such as "Enter" gets a cap 64 wide with smaller text, a single letter a 36 by 36 one.
    // keyCapWidth repeats this choice and must change with it, since callers place the cap by that
    // width.
    const float w = label.size() > 1 ? 64.0f : 36.0f;
    Rect cap{at.x, at.y, w, 36};
    painter.drawSprite("ui/key_cap", cap, white);
    painter.drawText(label, {cap.x + cap.w / 2, cap.y + cap.h / 2 + 2}, label.size() > 1 ? 16 : 20, ink, 0);
}

float keyCapWidth(const std::string& label) { return label.size() > 1 ? 64.0f : 36.0f; }

// A pad glyph whose lower left corner is at `at`.
void drawPadGlyph(Painter& painter, const PadGlyph& g, Vec2 at) {
    const Color white{1, 1, 1, 1};
    // Only a longer label such as "START" makes the glyph wide. draw and pointerGlyphRect repeat
    // this test for their offsets and sizes, so the three must agree.
    const bool wide = g.letter.size() > 1;
    Rect r{at.x, at.y, wide ? 72.0f : 40.0f, wide ? 30.0f : 40.0f};
    painter.drawSprite(g.sprite, r, white);
    if (!g.letter.empty()) painter.drawText(g.letter, {r.x + r.w / 2, r.y + r.h / 2}, wide ? 13 : 22, white, 0);
}

}  // namespace

// The bound control whose own key or pad glyph shows now, or null.
GameObject* DesktopControls::markedControl(const Binding& b) const {
    if (last_ == LastInput::Pointer) return nullptr;
    GameObject* o = world_.find(b.button);
    UIButton* button = o ? o->get<UIButton>() : nullptr;
    UIRect* rect = o ? o->get<UIRect>() : nullptr;
    if (!button || !rect) return nullptr;
    const Rect r = rect->screenRect();
    // The hit at the centre must be the button itself. A covered control gets no hint, because the
    // touch its key makes would land on whatever covers it.
    if (ui::hitTest(world_, {r.x + r.w / 2, r.y + r.h / 2}) != button) return nullptr;
    // Beneath an open menu or reward panel its key is not what the player should reach for.
    const FocusNavigator* nav = world_.service<FocusNavigator>();
    if (nav && !nav->withinScope(*o)) return nullptr;
    // The tutorial's pointer already shows this control's key beside it: one cap per control.
    if (o == pointedControl_.get() && !pointerGlyph().empty()) return nullptr;
    // The binding needs a glyph for the device in use: one with pad buttons but no keys is
    // unmarked after a key press. On the pad only the first button counts, even if a later one has
    // a sprite.
    if (last_ == LastInput::Keys) return keyLabel(b.keys).empty() ? nullptr : o;
    return !b.padButtons.empty() && padGlyph(b.padButtons.front()).sprite ? o : nullptr;
}

std::vector<std::string> DesktopControls::markedControls() const {
    std::vector<std::string> out;
    for (const State& s : bindings_)
        if (markedControl(s.binding)) out.push_back(s.binding.button);
    return out;
}

void DesktopControls::draw(Painter& painter) const {
    if (last_ == LastInput::Pointer) return;
    for (const State& s : bindings_) {
        const Binding& b = s.binding;
        // A non-null result proves the UIRect exists and that the binding has a label or a first
        // pad button with a sprite, so the code below uses them untested.
        GameObject* o = markedControl(b);
        if (!o) continue;
        const Rect r = o->get<UIRect>()->screenRect();
        // At the control's upper right corner, half outside it, as console games mark their buttons.
        if (last_ == LastInput::Keys) {
            const std::string label = keyLabel(b.keys);
            // Y grows upwards, so r.y + r.h is the top edge. On a control ending at x 500 a 64
            // wide cap runs from 461.6 to 525.6, and 24 of its 36 units of height lie below the
            // top edge.
            drawKeyCap(painter, label, {r.x + r.w - keyCapWidth(label) * 0.6f, r.y + r.h - 24});
            continue;
        }
        const PadGlyph g = padGlyph(b.padButtons.front());
        const bool wide = g.letter.size() > 1;
        drawPadGlyph(painter, g, {r.x + r.w - (wide ? 44.0f : 26.0f), r.y + r.h - 24});
    }
    drawPointerGlyph(painter);
}

void DesktopControls::drawPressGlyphs(Painter& painter) const {
    if (last_ == LastInput::Pointer) return;
    // Each callback is asked again on every draw, so the glyph follows its control and goes when
    // no rect comes back. Entries are never removed, so what a callback captures must stay valid
    // as long as the overlay draws.
    for (const auto& where : pressGlyphs_) {
        const std::optional<Rect> r = where();
        if (!r) continue;
        if (last_ == LastInput::Keys)
            drawKeyCap(painter, "Enter", {r->x + r->w - keyCapWidth("Enter") * 0.6f, r->y + r->h - 24});
        else
            drawPadGlyph(painter, padGlyph(SDL_CONTROLLER_BUTTON_A), {r->x + r->w - 26, r->y + r->h - 24});
    }
}

// Matches by object name; if several bindings name the same button, the first wins. The pointer
// leads into bindings_, so a later bind() may leave it dangling: use it at once.
const DesktopControls::Binding* DesktopControls::bindingOf(const GameObject& control) const {
    for (const State& s : bindings_)
        if (s.binding.button == control.name()) return &s.binding;
    return nullptr;
}

void DesktopControls::pointAt(ObjectRef control, ObjectRef pointer) {
    pointedControl_ = control;
    pointer_ = pointer;
}

// An empty string is the one sign that no pointer glyph shows, and both markedControl and
// pointerGlyphRect depend on it.
std::string DesktopControls::pointerGlyph() const {
    GameObject* control = pointedControl_.get();
    GameObject* pointer = pointer_.get();
    if (last_ == LastInput::Pointer || !control || !pointer || !control->activeInHierarchy() ||
        !pointer->activeInHierarchy())
        return {};
    const Binding* b = bindingOf(*control);
    // The fallback is chosen per device: a control bound only to pad buttons reads "Enter" after a
    // key, and one bound only to keys shows the A glyph after a pad.
    if (last_ == LastInput::Keys) return b && !b->keys.empty() ? keyLabel(b->keys) : "Enter";
    const PadGlyph g = padGlyph(b && !b->padButtons.empty() ? b->padButtons.front() : SDL_CONTROLLER_BUTTON_A);
    return g.sprite ? g.sprite : "";
}

std::optional<Rect> DesktopControls::pointerGlyphRect() const {
    const std::string glyph = pointerGlyph();
    // A non-empty glyph means both refs were alive just now, so they are dereferenced here and
    // below without a test.
    UIRect* spot = glyph.empty() ? nullptr : pointer_.get()->get<UIRect>();
    if (!spot) return std::nullopt;
    Vec2 size{keyCapWidth(glyph), 36};
    // On the pad the glyph string is a sprite path, whose length says nothing about the size, so
    // the letter is looked up again.
    if (last_ == LastInput::Pad) {
        const Binding* b = bindingOf(*pointedControl_.get());
        const bool wide = padGlyph(b && !b->padButtons.empty() ? b->padButtons.front() : SDL_CONTROLLER_BUTTON_A)
                              .letter.size() > 1;
        size = {wide ? 72.0f : 40.0f, wide ? 30.0f : 40.0f};
    }
    // Inside the spot at its pivot (a pivot at the right edge: the glyph grows to the left), kept on
    // the screen.
    const Rect s = spot->screenRect();
    // Pivot 0 puts the glyph at the spot's left or bottom edge, 1 at the opposite one. With s.x
    // 100, s.w 200, a width of 64 and pivot.x 1, r.x is 100 + 136 = 236 and the glyph ends at 300.
    Rect r{s.x + (s.w - size.x) * spot->pivot.x, s.y + (s.h - size.y) * spot->pivot.y, size.x, size.y};
    if (renderer_) {
        // The inner max keeps the upper bound from falling below 0 on a screen narrower than the
        // glyph; std::clamp requires low <= high.
        r.x = std::clamp(r.x, 0.0f, std::max(0.0f, float(renderer_->width()) - r.w));
        r.y = std::clamp(r.y, 0.0f, std::max(0.0f, float(renderer_->height()) - r.h));
    }
    return r;
}

void DesktopControls::drawPointerGlyph(Painter& painter) const {
    const std::optional<Rect> r = pointerGlyphRect();
    if (!r) return;
    if (last_ == LastInput::Keys) {
        drawKeyCap(painter, pointerGlyph(), {r->x, r->y});
        return;
    }
    const Binding* b = bindingOf(*pointedControl_.get());
    drawPadGlyph(painter, padGlyph(b && !b->padButtons.empty() ? b->padButtons.front() : SDL_CONTROLLER_BUTTON_A),
                 {r->x, r->y});
}

std::vector<DesktopControls::Binding> DesktopControls::bindings() const {
    std::vector<Binding> out;
    for (const State& s : bindings_) out.push_back(s.binding);
    return out;
}

// The point is stored so that release lifts the finger where it went down, even if the control has
// moved or vanished since. When no enabled rect is found, no finger goes down but the source bits
// stay set, so the input must be let go and pressed again to retry. Binding 2 uses touch id 102.
void DesktopControls::hold(size_t i) {
    State& s = bindings_[i];
    GameObject* o = world_.find(s.binding.button);
    UIRect* rect = o ? o->get<UIRect>() : nullptr;
    if (!rect || !rect->enabled()) return;
    Rect r = rect->screenRect();
    s.at = Vec2{r.x + r.w / 2, r.y + r.h / 2};
    input_.touchDown(kFirstTouchId + static_cast<int>(i), *s.at);
}

void DesktopControls::release(size_t i) {
    State& s = bindings_[i];
    if (!s.at) return;
    input_.touchUp(kFirstTouchId + static_cast<int>(i), *s.at);
    s.at.reset();
}

// Only the step between no source and some source reaches the button. D-pad then stick takes
// sources from 0 to 2 to 6; letting the d-pad go leaves 4, still held, and the finger lifts when
// the stick clears that too.
void DesktopControls::source(size_t i, bool down, unsigned bit) {
    State& s = bindings_[i];
    const bool wasHeld = s.sources != 0;
    s.sources = down ? (s.sources | int(bit)) : (s.sources & ~int(bit));
    const bool held = s.sources != 0;
    if (held && !wasHeld) hold(i);
    if (!held && wasHeld) release(i);
}

// Clearing the sources makes an input that is still physically held count as let go. Its later
// release then finds nothing to lift, while a stick still past the hold point presses again at its
// next motion event.
void DesktopControls::releaseAll() {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        release(i);
        bindings_[i].sources = 0;
    }
}

int DesktopControls::rumble() {
    int n = 0;
    // SDL returns 0 when a pad accepts the rumble, so each success adds 1. The last argument is
    // the duration in milliseconds.
    for (auto& [id, pad] : pads_) n += SDL_GameControllerRumble(pad, 0x5000, 0xB000, 160) == 0;
    return n;
}

void DesktopControls::noteInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: last_ = LastInput::Pointer; return;
        case SDL_KEYDOWN: last_ = LastInput::Keys; return;
        case SDL_CONTROLLERBUTTONDOWN: last_ = LastInput::Pad; return;
        case SDL_CONTROLLERAXISMOTION:
            // A stick resting off centre also sends motion events. Requiring a real push keeps
            // such drift from swapping key hints for pad glyphs.
            if (std::abs(int(e.caxis.value)) >= kStickHold) last_ = LastInput::Pad;
            return;
        default: return;
    }
}

// Needs the releases as well as the presses: a binding whose release never arrives keeps its
// finger down until releaseAll.
void DesktopControls::handleSdlEvent(const SDL_Event& e) {
    noteInput(e);
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // After releaseAll the sources are empty, so a repeat from a key still held would put
            // the finger down again if it got through.
            if (e.key.repeat) return;
            // No early exit: one key may drive several bindings, each with its own finger.
            for (size_t i = 0; i < bindings_.size(); ++i) {
                const auto& keys = bindings_[i].binding.keys;
                if (std::find(keys.begin(), keys.end(), e.key.keysym.sym) != keys.end())
                    source(i, e.type == SDL_KEYDOWN, kKey);
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Taken ahead of the bindings, so a binding that lists the back button too never sees
            // it.
            if (backPad_ && b == *backPad_) {
                if (down) input_.pressBack();
                return;
            }
            for (size_t i = 0; i < bindings_.size(); ++i) {
                const auto& pads = bindings_[i].binding.padButtons;
                if (std::find(pads.begin(), pads.end(), b) != pads.end()) source(i, down, kPadButton);
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
            for (size_t i = 0; i < bindings_.size(); ++i) {
                if (!bindings_[i].binding.stickRight) continue;
                // Between the two limits the state stays as it was: 17000 holds, 12000 keeps
                // holding, 8000 lets go, and 12000 on the way back up does not hold again.
                const bool held = (bindings_[i].sources & int(kStick)) != 0;
                if (!held && e.caxis.value >= kStickHold) source(i, true, kStick);
                if (held && e.caxis.value < kStickRelease) source(i, false, kStick);
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In an added event `which` is a device index, good only for opening. The removed
            // event carries the instance id instead, so the map is keyed by that.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) return;
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (pads_.count(id)) {
                SDL_GameControllerClose(pad);  // already open: the open above only added a reference
                return;
            }
            pads_[id] = pad;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // The releaseAll below covers every binding, including those held by a key or by
            // another pad.
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return;
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            releaseAll();  // a pad pulled out while held must not leave the knight charging
            return;
        }
        case SDL_WINDOWEVENT:
            // Once focus is gone the key-up may go to another window, which would leave the finger
            // down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            releaseAll();
            return;
        default:
            return;
    }
}

}  // namespace engine
