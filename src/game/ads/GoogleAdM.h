#pragma once
// The banner holder, long-lived from the title scene on: initialises the banner service with the
// build's application identifier and, once per run of the application, requests the banner (ad unit
// and test device from the build settings) and shows it at the bottom of the screen. StopBanner hides
// it for the rest of the run (the hub's banner-removal exchange; the title's start for an ad-free
// account).
//
// Data: {"type": "GoogleAdM"}. The banner service is the world's engine::BannerService.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class BannerService;
class Registry;
}  // namespace engine

namespace game {

class GoogleAdM : public engine::Component {
  public:
    std::string_view typeName() const override { return "GoogleAdM"; }
    void created() override;

    engine::BannerService* banner = nullptr;  // wired
    static const engine::FieldTable<GoogleAdM>& fieldTable();
    // A banner has been requested in this run. A run begins when the game's types are registered.
    static bool isAdsBannerSet;

    void RequestBanner();
    void StopBanner();
};

void registerGoogleAdM(engine::Registry& registry);

}  // namespace game
