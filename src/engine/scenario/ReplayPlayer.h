#pragma once
// Plays a replay on an Application: before each frame the commands recorded for it are run (a boot or
// a direct start through the application, the others through the scenario driver) and its inputs
// queued, then the frame is stepped with its recorded length. Live input is shut off meanwhile, so
// only the recording plays.

#include <cstdint>
#include <functional>

#include "engine/replay/ReplayFile.h"

namespace engine {

class Application;
class ScenarioDriver;

class ReplayPlayer {
  public:
    ReplayPlayer(Application& app, ScenarioDriver& driver, const replay::Replay& replay);
    ~ReplayPlayer();

    bool done() const { return step_ >= replay_.steps.size() && left_ == 0; }
    uint64_t framesPlayed() const { return played_; }
    // Plays the next frame (and the commands before it); after the last frame, the commands after it.
    // False when nothing was left. A command that cannot run throws std::runtime_error.
    bool next();
    // Every frame as fast as it runs (headless).
    void playAll();
    // In the window, at `speed` times the recorded pace, until the replay ends or the window closes.
    void playInWindow(double speed);

  private:
    void runCommand(const std::string& text);

    Application& app_;
    ScenarioDriver& driver_;
    const replay::Replay& replay_;
    size_t step_ = 0;
    uint64_t left_ = 0;  // frames left of the current run
    double dt_ = 0;
    uint64_t played_ = 0;
};

}  // namespace engine
