/*
 * Keeps one message and paints it from an overlay callback for a limited game time. `show` stores
 * the text with its start time, and each draw asks `showing` whether it is still due, so expiry
 * needs no timer. `attach` supplies both the clock and the overlay.
 */
#include "game/account/SaveNotice.h"

#include "engine/core/World.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {
const std::string kNone;
}

SaveNotice::~SaveNotice() {
    // The overlay's callback captures `this`, so it must not outlive the notice.
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
}

void SaveNotice::attach(engine::World& world, engine::Renderer& r) {
    world_ = &world;
    // The same renderer keeps its overlay; adding another would paint the strip twice.
    if (&r == renderer_) return;
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
    renderer_ = &r;
    overlayId_ = r.addOverlay(kOverlayOrder, [this](engine::Painter& p) { draw(p); });
}

void SaveNotice::show(std::string text, std::string detail) {
    text_ = std::move(text);
    detail_ = std::move(detail);
    shownAt_ = world_ ? world_->time() : 0.0;
}

const std::string& SaveNotice::showing() const {
    if (text_.empty()) return kNone;
    // With no world attached the clock stands at 0, so a text shown then does not expire.
    const double now = world_ ? world_->time() : 0.0;
    return now - shownAt_ <= kSeconds ? text_ : kNone;
}

void SaveNotice::draw(engine::Painter& painter) const {
    const std::string& text = showing();
    if (text.empty() || !renderer_) return;
    const float w = static_cast<float>(renderer_->width());
    const float h = static_cast<float>(renderer_->height());
    const float height = detail_.empty() ? 64.0f : 92.0f;
    const engine::Rect strip{0, h - height, w, height};
    painter.fillRect(strip, {0.08f, 0.06f, 0.05f, 0.88f});
    painter.fillRect({0, strip.y, w, 3}, {0.85f, 0.35f, 0.2f, 1});
    if (detail_.empty()) {
        painter.drawText(text, {w / 2, strip.y + strip.h / 2 + 1}, 26, {1, 0.93f, 0.82f, 1}, 0);
        return;
    }
    // y runs upwards: the text on top, the detail under it.
    painter.drawText(text, {w / 2, strip.y + 62}, 26, {1, 0.93f, 0.82f, 1}, 0);
    // A long path keeps its end (the file's name): about 10 pixels a character at this size.
    std::string line = detail_;
    const size_t fits = static_cast<size_t>(w / 10.5f);
    // At width 1050 `fits` is 100: a 120-byte path becomes "..." plus its last 97 bytes.
    if (line.size() > fits) line = "..." + line.substr(line.size() - (fits - 3));
    painter.drawText(line, {w / 2, strip.y + 28}, 19, {0.86f, 0.8f, 0.7f, 1}, 0);
}

}  // namespace game
