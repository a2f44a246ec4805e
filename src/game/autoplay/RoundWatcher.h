#pragma once
// Follows the rounds from outside, frame by frame, as the run's report lists them: a round begins when
// a stage's scene shows its knight (or boss), is decided when the reward panel shows (won) or the
// knight falls (lost), and ends when its scene is left or started anew (a round left undecided, through
// its menu, is lost and "stood still"). It reads only the scenario fields, so it tells the same rounds
// whether the bot plays them or a replay of the bot's run does.

#include <functional>

#include "game/autoplay/Bot.h"
#include "game/autoplay/Policy.h"

namespace game::autoplay {

class RoundWatcher {
  public:
    using Done = std::function<void(const RoundRecord&)>;
    // Watches every frame `app` runs from now on; `done` gets each round as it ends.
    RoundWatcher(engine::Application& app, engine::ScenarioDriver& driver, Done done);
    RoundWatcher(const RoundWatcher&) = delete;
    RoundWatcher& operator=(const RoundWatcher&) = delete;
    ~RoundWatcher();

    // The run stops here: a decided round still open ends as it stands; one not yet decided was not
    // played (the run stopped as it began) and is not counted.
    void finish();
    int rounds() const { return count_; }

  private:
    void frame();
    void begin(int stage);
    void decide();
    void end();

    engine::Application& app_;
    Bot seer_;  // its seeing half only
    Done done_;
    bool open_ = false, decided_ = false, boss_ = false;
    double start_ = 0;
    AccountView before_, after_;
    RoundOutcome outcome_;
    int count_ = 0, highestWon_ = -1;
};

}  // namespace game::autoplay
