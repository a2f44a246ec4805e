#pragma once
// A banner advertising service: one banner of the standard size anchored at the bottom of the screen.
// A banner that was never requested (or failed to load) does not show.

#include <string>

namespace engine {

class BannerService {
  public:
    virtual ~BannerService() = default;
    virtual void initialize(const std::string& appId) = 0;
    // Creates and loads the banner for an ad unit; `testDeviceId` marks requests from a test device.
    virtual void request(const std::string& adUnitId, const std::string& testDeviceId) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShowing() const = 0;
    // Height of the strip in screen points (0 while hidden is the caller's business: this is the size).
    virtual float height() const = 0;
};

}  // namespace engine
