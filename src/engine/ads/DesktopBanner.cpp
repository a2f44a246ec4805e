/*
 * Keeps a small load/show state and paints the strip from it. request() marks the banner loaded,
 * show() takes effect only after that, and draw() paints nothing until then. attach() hooks draw()
 * into the renderer and takes the strip's width from it.
 */
#include "engine/ads/DesktopBanner.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

DesktopBanner::DesktopBanner(DesktopBannerOptions options) : options_(options) {}

DesktopBanner::~DesktopBanner() {
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
}

void DesktopBanner::request(const std::string& adUnitId, const std::string& testDeviceId) {
    adUnit_ = adUnitId;
    testDevice_ = testDeviceId;
    ++requests_;
    // A real service loads asynchronously and may fail; ours has nothing to fetch.
    loaded_ = true;
}

void DesktopBanner::show() {
    if (loaded_) showing_ = true;
}

void DesktopBanner::attach(World& world) {
    world.setService<BannerService>(this);
    world.setService<DesktopBanner>(this);
    if (Renderer* r = world.service<Renderer>()) {
        // Attaching again drops the old overlay first, while renderer_ and overlayId_ still belong
        // together; otherwise the strip would be drawn twice.
        if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
        renderer_ = r;
        options_.canvasWidth = static_cast<float>(r->width());
        overlayId_ = r->addOverlay(options_.overlayOrder, [this](Painter& p) { draw(p); });
    }
}

void DesktopBanner::draw(Painter& painter) const {
    if (!showing_) return;
    Rect strip = area();
    painter.fillRect(strip, {0.1f, 0.1f, 0.12f, 1});
    // Screen y grows upward, so this lighter line is the strip's top edge: 48 to 50 at height 50.
    painter.fillRect({strip.x, strip.y + strip.h - 2, strip.w, 2}, {0.4f, 0.4f, 0.45f, 1});
    Rect badge{12, strip.h / 2 - 15, 46, 30};
    painter.fillRect(badge, {1, 0.8f, 0.2f, 1});
    painter.drawText("AD", {badge.x + badge.w / 2, badge.y + badge.h / 2}, 20, {0, 0, 0, 1}, 0);
    std::string label = adUnit_ + (testDevice_.empty() ? "" : "  (test device)");
    painter.drawText(label, {badge.x + badge.w + 16, strip.h / 2}, 20, {0.9f, 0.9f, 0.9f, 1}, -1);
}

}  // namespace engine
