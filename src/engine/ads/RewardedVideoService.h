#pragma once
// A rewarded-video advertising service as the game uses it: ask whether a video is ready for a
// placement, show one, and receive the result through a callback. Only Finished means the video was
// watched to the end. Implementations deliver the callback on the main loop in a later frame's input
// phase, never inside show().

#include <functional>
#include <string>

namespace engine {

enum class ShowResult { Finished, Skipped, Failed };

class RewardedVideoService {
  public:
    virtual ~RewardedVideoService() = default;
    virtual void initialize(const std::string& appId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    // Shows a video; `done` is called exactly once. Not ready (or already showing): Failed.
    virtual void show(const std::string& placement, std::function<void(ShowResult)> done) = 0;
};

}  // namespace engine
