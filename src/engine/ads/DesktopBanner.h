#pragma once
// The desktop banner: a strip across the bottom of the screen with an "AD" label and the ad-unit id,
// drawn as a renderer overlay. It shows only after a request; hide() keeps it loaded.

#include <string>

#include "engine/ads/BannerService.h"
#include "engine/render/Painter.h"

namespace engine {

class World;
class Renderer;

struct DesktopBannerOptions {
    float height = 50;         // screen points (the standard phone banner)
    float canvasWidth = 1280;  // the renderer's width when attached
    int overlayOrder = 900;    // below the rewarded-video overlay
    // Our own house banner stands in for a served one: the game's name and a line about it.
    std::string badge = "광고";
    std::string title = "브라스윅";
    std::string line = "50개의 스테이지, 10명의 보스 · 기사의 길은 지금부터";
};

class DesktopBanner : public BannerService {
  public:
    explicit DesktopBanner(DesktopBannerOptions options = {});
    ~DesktopBanner() override;
    DesktopBanner(const DesktopBanner&) = delete;
    DesktopBanner& operator=(const DesktopBanner&) = delete;

    void initialize(const std::string& appId) override { appId_ = appId; }
    void request(const std::string& adUnitId, const std::string& testDeviceId) override;
    // Shows a requested banner; without a request nothing shows.
    void show() override;
    void hide() override { showing_ = false; }
    bool isShowing() const override { return showing_; }
    float height() const override { return options_.height; }

    bool loaded() const { return loaded_; }
    int requests() const { return requests_; }
    const std::string& adUnitId() const { return adUnit_; }
    const std::string& testDeviceId() const { return testDevice_; }
    const std::string& appId() const { return appId_; }
    // The strip in screen points.
    Rect area() const { return {0, 0, options_.canvasWidth, options_.height}; }

    // Registers the service (as BannerService and DesktopBanner) and the overlay on the world's Renderer
    // when it has one. The renderer must outlive this object.
    void attach(World& world);
    void draw(Painter& painter) const;

  private:
    DesktopBannerOptions options_;
    Renderer* renderer_ = nullptr;
    int overlayId_ = 0;
    std::string appId_, adUnit_, testDevice_;
    bool loaded_ = false;
    bool showing_ = false;
    int requests_ = 0;
};

}  // namespace engine
