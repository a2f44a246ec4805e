#include "engine/input/DesktopControls.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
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

DesktopControls::~DesktopControls() {
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void DesktopControls::showHintsOn(Renderer& renderer) {
    renderer_ = &renderer;
    overlayId_ = renderer.addOverlay(860, [this](Painter& p) { draw(p); });
}

namespace {

// The name printed on a key cap: a letter when the binding has one (shorter than "Right" or "Space").
std::string keyLabel(const std::vector<SDL_Keycode>& keys) {
    for (SDL_Keycode k : keys)
        if (k >= SDLK_a && k <= SDLK_z) return std::string(1, char('A' + (k - SDLK_a)));
    return keys.empty() ? std::string() : std::string(SDL_GetKeyName(keys.front()));
}

}  // namespace

void DesktopControls::draw(Painter& painter) const {
    if (last_ == LastInput::Pointer) return;
    const Color white{1, 1, 1, 1}, ink{0.16f, 0.1f, 0.05f, 1};
    for (const State& s : bindings_) {
        const Binding& b = s.binding;
        GameObject* o = world_.find(b.button);
        UIButton* button = o ? o->get<UIButton>() : nullptr;
        UIRect* rect = o ? o->get<UIRect>() : nullptr;
        if (!button || !rect) continue;
        const Rect r = rect->screenRect();
        if (ui::hitTest(world_, {r.x + r.w / 2, r.y + r.h / 2}) != button) continue;
        // At the control's upper right corner, half outside it, as console games mark their buttons.
        if (last_ == LastInput::Keys) {
            const std::string label = keyLabel(b.keys);
            if (label.empty()) continue;
            const float w = label.size() > 1 ? 64.0f : 36.0f;
            Rect cap{r.x + r.w - w * 0.6f, r.y + r.h - 24, w, 36};
            painter.drawSprite("ui/key_cap", cap, white);
            painter.drawText(label, {cap.x + cap.w / 2, cap.y + cap.h / 2 + 2}, label.size() > 1 ? 16 : 20, ink, 0);
            continue;
        }
        const char* sprite = nullptr;
        std::string letter;
        if (!b.padButtons.empty()) {
            switch (b.padButtons.front()) {
                case SDL_CONTROLLER_BUTTON_A: sprite = "ui/pad_a", letter = "A"; break;
                case SDL_CONTROLLER_BUTTON_B: sprite = "ui/pad_b", letter = "B"; break;
                case SDL_CONTROLLER_BUTTON_X: sprite = "ui/pad_x", letter = "X"; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: sprite = "ui/pad_dpad_right"; break;
                case SDL_CONTROLLER_BUTTON_START: sprite = "ui/pad_start", letter = "START"; break;
                default: break;
            }
        }
        if (!sprite) continue;
        const bool wide = letter.size() > 1;
        Rect g{r.x + r.w - (wide ? 44.0f : 26.0f), r.y + r.h - 24, wide ? 72.0f : 40.0f, wide ? 30.0f : 40.0f};
        painter.drawSprite(sprite, g, white);
        if (!letter.empty())
            painter.drawText(letter, {g.x + g.w / 2, g.y + g.h / 2}, wide ? 13 : 22, white, 0);
    }
}

std::vector<DesktopControls::Binding> DesktopControls::bindings() const {
    std::vector<Binding> out;
    for (const State& s : bindings_) out.push_back(s.binding);
    return out;
}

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

void DesktopControls::source(size_t i, bool down, unsigned bit) {
    State& s = bindings_[i];
    const bool wasHeld = s.sources != 0;
    s.sources = down ? (s.sources | int(bit)) : (s.sources & ~int(bit));
    const bool held = s.sources != 0;
    if (held && !wasHeld) hold(i);
    if (!held && wasHeld) release(i);
}

void DesktopControls::releaseAll() {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        release(i);
        bindings_[i].sources = 0;
    }
}

int DesktopControls::rumble() {
    int n = 0;
    for (auto& [id, pad] : pads_) n += SDL_GameControllerRumble(pad, 0x5000, 0xB000, 160) == 0;
    return n;
}

void DesktopControls::handleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            last_ = LastInput::Pointer;
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            if (e.type == SDL_KEYDOWN) last_ = LastInput::Keys;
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
            if (down) last_ = LastInput::Pad;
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
                const bool held = (bindings_[i].sources & int(kStick)) != 0;
                if (!held && e.caxis.value >= kStickHold) source(i, true, kStick);
                if (held && e.caxis.value < kStickRelease) source(i, false, kStick);
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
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
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return;
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            releaseAll();  // a pad pulled out while held must not leave the knight charging
            return;
        }
        case SDL_WINDOWEVENT:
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
