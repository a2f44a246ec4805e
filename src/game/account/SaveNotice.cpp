#include "game/account/SaveNotice.h"

#include "engine/core/World.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {
const std::string kNone;
}

SaveNotice::~SaveNotice() {
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
}

void SaveNotice::attach(engine::World& world, engine::Renderer* r) {
    world_ = &world;
    if (!r || r == renderer_) return;
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
    renderer_ = r;
    overlayId_ = r->addOverlay(kOverlayOrder, [this](engine::Painter& p) { draw(p); });
}

void SaveNotice::show(std::string text) {
    text_ = std::move(text);
    shownAt_ = world_ ? world_->time() : 0.0;
}

const std::string& SaveNotice::showing() const {
    if (text_.empty()) return kNone;
    const double now = world_ ? world_->time() : 0.0;
    return now - shownAt_ <= kSeconds ? text_ : kNone;
}

void SaveNotice::draw(engine::Painter& painter) const {
    const std::string& text = showing();
    if (text.empty() || !renderer_) return;
    const float w = static_cast<float>(renderer_->width());
    const float h = static_cast<float>(renderer_->height());
    const engine::Rect strip{0, h - 64, w, 64};
    painter.fillRect(strip, {0.08f, 0.06f, 0.05f, 0.88f});
    painter.fillRect({0, strip.y, w, 3}, {0.85f, 0.35f, 0.2f, 1});
    painter.drawText(text, {w / 2, strip.y + strip.h / 2 + 1}, 26, {1, 0.93f, 0.82f, 1}, 0);
}

}  // namespace game
