#pragma once
// What the bot does between rounds. A policy brings the bot from wherever the game stands outside a
// round (the title, the hub) into the round it picks, and picks how each finished round is left.
// Shopping, equipping, training and exchanging belong to the hub's side of a policy; the stage-order
// policy below has none of that and is the one in use until the hub's screens are driven.

#include <string>

#include "game/autoplay/Bot.h"

namespace game::autoplay {

// One finished round, as the report lists it.
struct RoundRecord {
    int round = 0;  // 1-based count in the run
    RoundOutcome outcome;
    int goldEarned = 0, pointsEarned = 0;
    KnightStats stats;       // after the round
    int highestWon = -1;     // the highest stage won so far in the run (-1: none yet)
    int unlockedStages = 1;  // after the round
};

class Policy {
  public:
    virtual ~Policy() = default;
    // Outside a round: reach a round of a stage no later than `target` (0-49). False, with `why`
    // set, when it cannot (the run then ends).
    virtual bool enterRound(Bot& bot, int target, std::string& why) = 0;
    // A round is over and its exits are offered: where to go.
    virtual Exit afterRound(Bot& bot, const RoundRecord& record, int target) = 0;
};

// Plays the stages in order: the first stage not yet won (the last unlocked one, or `target` when
// that is unlocked already), the next stage after a win, the same stage again after a loss.
//
// From the title it presses the start button; at the hub the battle button, turns the stage
// selection to the stage's page, picks its round on the map and presses play. An account still in
// the tutorial ends the run: the tutorial is not played yet.
class StageOrderPolicy : public Policy {
  public:
    bool enterRound(Bot& bot, int target, std::string& why) override;
    Exit afterRound(Bot& bot, const RoundRecord& record, int target) override;
};

}  // namespace game::autoplay
