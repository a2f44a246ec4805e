#pragma once
// The desktop rewarded "video": an in-game overlay (dimmed screen, a framed picture with a countdown of
// game time and one control) standing in for a real advertising SDK. Before the countdown ends the
// control reads "건너뛰기" (skip) and reports Skipped; after it, "닫기" (close) and Finished. While the overlay shows it takes
// every touch; the game's clock keeps running. Readiness can be switched off to act out "no video".
//
// Results are delivered in the input phase of the frame after the one that produced them (like a
// platform callback), never inside show(). Headless the same class runs; it draws only when a frame is
// rendered. Tests press the control with handleTouch() or use skipVideo()/finishVideo().

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/ads/RewardedVideoService.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class Input;

class World;
class Renderer;

// What the overlay says; Korean, as the rest of the game.
struct RewardedVideoTexts {
    std::string badge = "광고";
    std::string title = "보상형 광고";
    std::string skip = "건너뛰기";
    std::string close = "닫기";
    std::string earned = "보상 획득!";
    std::string closeHint = "닫으면 보상을 받습니다";
    std::function<std::string(int seconds)> countdown = [](int s) {
        return std::to_string(s) + "초 후 보상 · 건너뛰면 보상이 없습니다";
    };
};

struct DesktopRewardedVideoOptions {
    std::string placement = AdSettings::fromBuild().rewardedPlacement;  // the one placement served
    double duration = 5.0;                         // seconds of game time before the reward is earned
    float canvasWidth = 1280, canvasHeight = 720;  // screen points (the renderer's size when attached)
    int overlayOrder = 1000;                       // above the banner
};

class DesktopRewardedVideo : public RewardedVideoService {
  public:
    explicit DesktopRewardedVideo(DesktopRewardedVideoOptions options = {});
    ~DesktopRewardedVideo() override;
    DesktopRewardedVideo(const DesktopRewardedVideo&) = delete;
    DesktopRewardedVideo& operator=(const DesktopRewardedVideo&) = delete;

    void initialize(const std::string& appId, bool testMode) override;
    // True for the configured placement while readiness is on and no video is showing.
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement, std::function<void(ShowResult)> done) override;

    // Readiness switch (on at start): off means "no video ready".
    void setReady(bool ready) { ready_ = ready; }
    bool ready() const { return ready_; }
    bool showing() const { return showing_; }
    // Seconds of the countdown left; 0 once the reward is earned or when nothing shows.
    double remaining() const;
    const std::string& appId() const { return appId_; }
    bool testMode() const { return testMode_; }

    // Input interception: while showing, every touch belongs to the overlay.
    bool wantsInput() const { return showing_; }
    // A touch began at `screenPoint`; presses the control when it hits it. True when consumed (always
    // while showing).
    bool handleTouch(Vec2 screenPoint);
    // The skip/close control, and the video's frame, in screen points.
    Rect controlRect() const;
    Rect frameRect() const;
    // What the overlay says (a language switch replaces them).
    void setTexts(RewardedVideoTexts texts) { texts_ = std::move(texts); }
    const RewardedVideoTexts& texts() const { return texts_; }

    // Test helpers: press Skip now / watch to the end and press Close.
    void skipVideo();
    void finishVideo();

    // Registers the service (as RewardedVideoService and DesktopRewardedVideo), the input-phase system
    // delivering results, and the overlay on the world's Renderer when it has one. The renderer must
    // outlive this object.
    void attach(World& world);
    void draw(Painter& painter) const;

  private:
    Input* input_ = nullptr;  // touches go to the overlay first while it shows
    struct Pending {
        std::function<void(ShowResult)> done;
        ShowResult result;
        uint64_t frame;  // frame during (or after) which it was queued
    };
    void queue(std::function<void(ShowResult)> done, ShowResult result);
    void close(ShowResult result);
    void inputPhase();
    double now() const;

    DesktopRewardedVideoOptions options_;
    World* world_ = nullptr;
    Renderer* renderer_ = nullptr;
    int overlayId_ = 0;
    std::string appId_;
    bool testMode_ = false;
    bool ready_ = true;
    bool showing_ = false;
    double startedAt_ = 0;
    std::function<void(ShowResult)> current_;
    std::vector<Pending> pending_;
    RewardedVideoTexts texts_;
};

}  // namespace engine
