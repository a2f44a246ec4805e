/*
 * Plays a pretend rewarded video as a small state machine driven by the world's clock. show()
 * stores the callback and the start time, the draw code derives the countdown from them, and a
 * press on the control closes the video with a result. Results are not handed over at once: they
 * go into a queue with the current frame number, and the input-phase system calls them back in a
 * later frame. attach() supplies the clock, the touch interceptor and the overlay, so it has to
 * come before inputPhase() can run.
 */
#include "engine/ads/DesktopRewardedVideo.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {

DesktopRewardedVideo::DesktopRewardedVideo(DesktopRewardedVideoOptions options)
    : options_(std::move(options)) {}

// Both the overlay and the interceptor hold lambdas that capture this object, so they are taken
// back here.
DesktopRewardedVideo::~DesktopRewardedVideo() {
    if (renderer_ && overlayId_) renderer_->removeOverlay(overlayId_);
    if (input_) input_->setInterceptor({});
}

void DesktopRewardedVideo::initialize(const std::string& appId, bool testMode) {
    appId_ = appId;
    testMode_ = testMode;
}

bool DesktopRewardedVideo::isReady(const std::string& placement) const {
    return ready_ && !showing_ && placement == options_.placement;
}

// A refused request answers through the same queue as a real result, so the caller sees Failed in
// a later frame and a video already on screen keeps its own callback.
void DesktopRewardedVideo::show(const std::string& placement, std::function<void(ShowResult)> done) {
    if (!isReady(placement)) {
        queue(std::move(done), ShowResult::Failed);
        return;
    }
    showing_ = true;
    startedAt_ = now();
    current_ = std::move(done);
}

// Before attach() there is no clock and time stands at 0, so the countdown stays at its full
// length.
double DesktopRewardedVideo::now() const {
    return world_ ? world_->time() : 0.0;
}

double DesktopRewardedVideo::remaining() const {
    if (!showing_) return 0;
    double left = startedAt_ + options_.duration - now();
    // A remainder within the time tolerance counts as zero, so a rounding error cannot hold the
    // reward back.
    return left > World::kTimeTolerance ? left : 0.0;
}

// Centred on the canvas: at 1280 x 720 the frame is {320, 180, 640, 360} and the control below is
// {748, 208, 180, 64}.
Rect DesktopRewardedVideo::frameRect() const {
    return {options_.canvasWidth / 2 - 320, options_.canvasHeight / 2 - 180, 640, 360};
}

Rect DesktopRewardedVideo::controlRect() const {
    // On the frame's lower right, over the dark band of its picture.
    Rect f = frameRect();
    return {f.x + f.w - 212, f.y + 28, 180, 64};
}

// Touches beside the control are consumed too, but change nothing.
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
    // The callback leaves current_ before the result is queued; the reset that follows matters
    // because a moved-from std::function has no guaranteed content.
    queue(std::move(current_), result);
    current_ = nullptr;
}

void DesktopRewardedVideo::queue(std::function<void(ShowResult)> done, ShowResult result) {
    // An empty callback is dropped here, so inputPhase() can call each entry without a test.
    if (done) pending_.push_back({std::move(done), result, world_ ? world_->frameCount() : 0});
}

void DesktopRewardedVideo::inputPhase() {
    const uint64_t frame = world_->frameCount();
    // Due entries are moved out before any callback runs, because a callback that calls show() can
    // append to pending_ and invalidate the iterators. An entry queued in frame 10 is skipped for
    // the rest of that frame and delivered in frame 11.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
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
    // Without an Input service, touches reach the overlay only through direct calls to
    // handleTouch().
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
    const Color white{1, 1, 1, 1}, gold{1, 0.85f, 0.35f, 1}, cream{1, 0.95f, 0.82f, 1}, ink{0.16f, 0.1f, 0.05f, 1};
    painter.fillRect({0, 0, w, h}, {0, 0, 0, 0.8f});
    const Rect f = frameRect();
    painter.drawSprite("ads/video_frame", f, white);

    // The mark and the title across the top of the picture, as a real video's overlay has them.
    Rect badge{f.x + 32, f.y + f.h - 60, 64, 28};
    painter.drawSprite("ads/badge", badge, white);
    painter.drawText(texts_.badge, {badge.x + badge.w / 2, badge.y + badge.h / 2}, 16, ink, 0);
    // Texts keep clear of the timer in the corner and of the button below (English runs longer).
    const float titleX = badge.x + badge.w + 14;
    painter.drawText(texts_.title, {titleX, badge.y + badge.h / 2}, 22, cream, -1, f.x + f.w - 124 - titleX);
    const Rect control = controlRect();
    const float lineWidth = control.x - 16 - (f.x + 32);

    const double left = remaining();
    // Share of the bar to fill: with 2 of 5 seconds left it is 0.6. A duration of zero or less
    // shows a full bar and avoids the division.
    const float done = options_.duration > 0 ? static_cast<float>(1.0 - left / options_.duration) : 1.0f;
    if (left > 0) {
        // The seconds left in the picture's corner, as a served video shows them, and said in words.
        const int seconds = truncToInt(std::ceil(left));
        Rect t{f.x + f.w - 112, f.y + f.h - 112, 80, 80};
        painter.drawSprite("ads/timer", t, white);
        painter.drawText(std::to_string(seconds), {t.x + t.w / 2, t.y + t.h / 2}, 40, gold, 0);
        painter.drawText(texts_.countdown(seconds), {f.x + 32, f.y + 60}, 22, white, -1, lineWidth);
    } else {
        Rect p{f.x + f.w / 2 - 200, f.y + f.h / 2 - 20, 400, 90};
        painter.drawSprite("ads/plate", p, white);
        painter.drawText(texts_.earned, {p.x + p.w / 2, p.y + p.h / 2}, 40, gold, 0);
        painter.drawText(texts_.closeHint, {f.x + 32, f.y + 60}, 22, white, -1, lineWidth);
    }
    Rect bar{f.x + 12, f.y + 12, f.w - 24, 6};
    painter.fillRect(bar, {0, 0, 0, 0.55f});
    painter.fillRect({bar.x, bar.y, bar.w * done, bar.h}, gold);

    painter.drawSprite(left > 0 ? "ads/button" : "ads/button_done", control, white);
    painter.drawText(left > 0 ? texts_.skip : texts_.close,
                     {control.x + control.w / 2, control.y + control.h / 2}, 26, white, 0, control.w - 24);
}

}  // namespace engine
