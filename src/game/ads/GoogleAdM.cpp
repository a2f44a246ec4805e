/*
 * Ties the banner to a static flag shared by every holder: created() requests the banner only
 * while the flag is clear, RequestBanner sets it, and registering the types clears it again.
 */
#include "game/ads/GoogleAdM.h"

#include "engine/ads/AdSettings.h"
#include "engine/ads/BannerService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace game {

bool GoogleAdM::isAdsBannerSet = false;

void GoogleAdM::created() {
    world().makeLongLived(gameObject());
    banner->initialize(engine::AdSettings::fromBuild().appId);
    if (!isAdsBannerSet) RequestBanner();
}

void GoogleAdM::RequestBanner() {
    const engine::AdSettings settings = engine::AdSettings::fromBuild();
    // The service takes one test device per request; the emulator needs no identifier of its own here.
    banner->request(settings.bannerUnit, settings.testDevice);
    banner->show();
    isAdsBannerSet = true;
}

// The flag stays set, so a holder created later does not bring the hidden banner back.
void GoogleAdM::StopBanner() {
    banner->hide();
}

const engine::FieldTable<GoogleAdM>& GoogleAdM::fieldTable() {
    static const auto t = engine::FieldTable<GoogleAdM>().service(&GoogleAdM::banner);
    return t;
}

void registerGoogleAdM(engine::Registry& registry) {
    // The static outlives any one world; without this a second registration in the same process
    // would never request its banner.
    GoogleAdM::isAdsBannerSet = false;
    registry.component("GoogleAdM", GoogleAdM::fieldTable());
    registry.op<GoogleAdM>("GoogleAdM", "RequestBanner", &GoogleAdM::RequestBanner);
    registry.op<GoogleAdM>("GoogleAdM", "StopBanner", &GoogleAdM::StopBanner);
}

}  // namespace game
