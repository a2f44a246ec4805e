#include "engine/ads/DesktopBanner.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

DesktopBanner::DesktopBanner(DesktopBannerOptions options) : options_(options) {}

DesktopBanner::~DesktopBanner() {
    // The overlay callback captures this object, so it must go before the object does.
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
        // A repeated attach drops the earlier overlay first, so the strip is not drawn twice.
        if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
        renderer_ = r;
        options_.canvasWidth = static_cast<float>(r->width());
        overlayId_ = r->addOverlay(options_.overlayOrder, [this](Painter& p) { draw(p); });
    }
}

void DesktopBanner::draw(Painter& painter) const {
    if (!showing_) return;
    const Rect strip = area();
    const Color white{1, 1, 1, 1}, gold{1, 0.85f, 0.35f, 1}, cream{1, 0.95f, 0.82f, 0.92f}, ink{0.16f, 0.1f, 0.05f, 1};
    painter.drawSprite("ads/house_banner", strip, white);
    // With the default height of 50 the texts centre on y = 24.
    const float mid = strip.y + strip.h / 2 - 1;
    painter.drawText(options_.title, {strip.x + 60, mid}, 24, gold, -1);
    painter.drawText(options_.line, {strip.x + 178, mid}, 18, cream, -1);
    // The mark every banner carries, on the right where it does not cover the game's name.
    Rect badge{strip.x + strip.w - 80, mid - 14, 64, 28};
    painter.drawSprite("ads/badge", badge, white);
    painter.drawText(options_.badge, {badge.x + badge.w / 2, badge.y + badge.h / 2}, 16, ink, 0);
}

}  // namespace engine
