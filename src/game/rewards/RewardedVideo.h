#pragma once
// Asking the platform's rewarded-video service for a video, the same on the hub and in the rounds: with
// no video ready it writes "AD FAIL" to the log and does nothing else; otherwise it shows one for the
// build's placement ("rewardedVideo") and hands the result to `done` on the main loop. `done` must not
// outlive what it calls; bind it through a handle (engine::Ref) to the component that asked.

#include <functional>

#include "engine/ads/RewardedVideoService.h"

namespace engine {
class Log;
class World;
}  // namespace engine

namespace game {

// True when a video was started.
bool showRewardedVideo(engine::RewardedVideoService& service, engine::Log& log,
                       std::function<void(engine::ShowResult)> done);

}  // namespace game
