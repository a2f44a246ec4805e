/*
 * Plays a timed overlay and turns its outcome into a delayed callback. show() stores the start
 * time and the callback; a touch on the control or a test helper ends the video through close(),
 * which hands the callback to queue(). inputPhase() later calls it, so attach() must have
 * registered that system for results to arrive. The countdown is not stored but derived from the
 * world's clock whenever it is needed.
 */
#include "engine/ads/DesktopRewardedVideo.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {

DesktopRewardedVideo::DesktopRewardedVideo(DesktopRewardedVideoOptions options)
    : options_(std::move(options)) {}

DesktopRewardedVideo::~DesktopRewardedVideo() {
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
    // The interceptor captures `this`, so it is replaced by an empty one before the object goes
    // away.
    if (input_) input_->setInterceptor({});
}

void DesktopRewardedVideo::initialize(const std::string& appId, bool testMode) {
    appId_ = appId;
    testMode_ = testMode;
}

bool DesktopRewardedVideo::isReady(const std::string& placement) const {
    return ready_ && !showing_ && placement == options_.placement;
}

void DesktopRewardedVideo::show(const std::string& placement, std::function<void(ShowResult)> done) {
    if (!isReady(placement)) {
        // A refused request goes through the queue too, so the caller gets Failed later. A video
        // already showing keeps its own callback in current_.
        queue(std::move(done), ShowResult::Failed);
        return;
    }
    showing_ = true;
    startedAt_ = now();
    current_ = std::move(done);
}

double DesktopRewardedVideo::now() const {
    return world_ ? world_->time() : 0.0;
}

double DesktopRewardedVideo::remaining() const {
    if (!showing_) return 0;
    double left = startedAt_ + options_.duration - now();
    // Leftovers within the tolerance count as zero, so rounding in the clock cannot keep the
    // control on "Skip" at the end. Started at 10 with duration 5, time 12 leaves 3.
    return left > World::kTimeTolerance ? left : 0.0;
}

Rect DesktopRewardedVideo::controlRect() const {
    return {options_.canvasWidth - 200, options_.canvasHeight - 100, 170, 70};
}

bool DesktopRewardedVideo::handleTouch(Vec2 screenPoint) {
    if (!showing_) return false;
    if (controlRect().contains(screenPoint))
        close(remaining() > 0 ? ShowResult::Skipped : ShowResult::Finished);
    return true;
}

void DesktopRewardedVideo::skipVideo() {
    if (showing_) close(ShowResult::Skipped);
}

void DesktopRewardedVideo::finishVideo() {
    if (showing_) close(ShowResult::Finished);
}

void DesktopRewardedVideo::close(ShowResult result) {
    showing_ = false;
    queue(std::move(current_), result);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    current_ = nullptr;
}

void DesktopRewardedVideo::queue(std::function<void(ShowResult)> done, ShowResult result) {
    if (done) pending_.push_back({std::move(done), result, world_ ? world_->frameCount() : 0});
}

void DesktopRewardedVideo::inputPhase() {
    const uint64_t frame = world_->frameCount();
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Strictly earlier frames only: a result queued in frame 7 stays through frame 7 and is
        // delivered in frame 8. Due entries leave pending_ before any callback runs, because a
        // callback may call show() and so add to pending_.
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // A callback may show another video; that one's result waits for the next frame.
    for (auto& p : due) p.done(p.result);
}

void DesktopRewardedVideo::attach(World& world) {
    world_ = &world;
    world.setService<RewardedVideoService>(this);
    world.setService<DesktopRewardedVideo>(this);
    world.addSystem(Phase::Input, [this] { inputPhase(); });
    if ((input_ = world.service<Input>()))
        input_->setInterceptor([this](Vec2 p) { return wantsInput() && handleTouch(p); });
    if (Renderer* r = world.service<Renderer>()) {
        if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
        renderer_ = r;
        options_.canvasWidth = static_cast<float>(r->width());
        options_.canvasHeight = static_cast<float>(r->height());
        overlayId_ = r->addOverlay(options_.overlayOrder, [this](Painter& p) { draw(p); });
    }
}

void DesktopRewardedVideo::draw(Painter& painter) const {
    if (!showing_) return;
    const float w = options_.canvasWidth, h = options_.canvasHeight;
    const Color white{1, 1, 1, 1};
    painter.fillRect({0, 0, w, h}, {0, 0, 0, 0.85f});
    Rect panel{w / 2 - 320, h / 2 - 160, 640, 320};
    painter.fillRect(panel, {0.16f, 0.17f, 0.22f, 1});
    painter.drawText("AD", {w / 2, panel.y + panel.h - 50}, 44, {1, 0.8f, 0.2f, 1}, 0);
    painter.drawText("Rewarded video", {w / 2, panel.y + panel.h - 120}, 30, white, 0);

    double left = remaining();
    // Rounding up shows 4.2 seconds as 5 and never shows 0 while time is left.
    std::string status = left > 0 ? "Reward in " + std::to_string(truncToInt(std::ceil(left))) + " s"
                                  : std::string("Reward earned");
    painter.drawText(status, {w / 2, panel.y + 110}, 32, white, 0);

    // The elapsed share of the countdown: 2 of 5 seconds left gives 0.6. A zero duration would
    // divide by zero, so it counts as complete.
    float done = options_.duration > 0 ? static_cast<float>(1.0 - left / options_.duration) : 1.0f;
    Rect bar{panel.x + 40, panel.y + 40, panel.w - 80, 16};
    painter.fillRect(bar, {0.3f, 0.3f, 0.35f, 1});
    painter.fillRect({bar.x, bar.y, bar.w * done, bar.h}, {1, 0.8f, 0.2f, 1});

    Rect control = controlRect();
    painter.fillRect(control, {0.35f, 0.36f, 0.42f, 1});
    painter.drawText(left > 0 ? "Skip" : "Close", {control.x + control.w / 2, control.y + control.h / 2}, 30,
                     white, 0);
}

}  // namespace engine
