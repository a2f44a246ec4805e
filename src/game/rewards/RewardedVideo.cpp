/*
 * Starts a video for the build's placement when the service has one ready. On a false return, done
 * is dropped without being called, so callers must handle that case themselves.
 */
#include "game/rewards/RewardedVideo.h"

#include <string>

#include "engine/ads/AdSettings.h"
#include "engine/core/World.h"

namespace game {

bool showRewardedVideo(engine::RewardedVideoService& service, engine::Log& log,
                       std::function<void(engine::ShowResult)> done) {
    const std::string placement = engine::AdSettings::fromBuild().rewardedPlacement;
    if (!service.isReady(placement)) {
        log.write("AD FAIL");
        return false;
    }
    service.show(placement, std::move(done));
    return true;
}

}  // namespace game
