#pragma once
// The advertising identifiers of this build (CMake cache variables BRASSWICK_AD_*), never constants in
// game code.

#include <string>

namespace engine {

struct AdSettings {
    std::string appId;
    std::string bannerUnit;
    std::string testDevice;
    std::string rewardedPlacement = "rewardedVideo";

    static AdSettings fromBuild() {
        AdSettings s;
#ifdef BRASSWICK_AD_APP_ID
        s.appId = BRASSWICK_AD_APP_ID;
#endif
#ifdef BRASSWICK_AD_BANNER_UNIT
        s.bannerUnit = BRASSWICK_AD_BANNER_UNIT;
#endif
#ifdef BRASSWICK_AD_TEST_DEVICE
        s.testDevice = BRASSWICK_AD_TEST_DEVICE;
#endif
#ifdef BRASSWICK_AD_REWARDED_PLACEMENT
        s.rewardedPlacement = BRASSWICK_AD_REWARDED_PLACEMENT;
#endif
        return s;
    }
};

}  // namespace engine
