#pragma once
// What the bot does between rounds. A policy brings the bot from wherever the game stands outside a
// round (the title, the hub) into the round it picks, and picks how each finished round is left.
// Shopping, equipping, training and exchanging belong to the hub's side of a policy; the stage-order
// policy below has none of that and is the one in use until the hub's screens are driven.

#include <string>
#include <vector>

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
// the tutorial plays it first, line by line, back to the hub.
class StageOrderPolicy : public Policy {
  public:
    bool enterRound(Bot& bot, int target, std::string& why) override;
    Exit afterRound(Bot& bot, const RoundRecord& record, int target) override;

  protected:
    // From the title (or the hub) to the hub past the tutorial, played first when the account is in it.
    bool reachHub(Bot& bot, std::string& why);
    // From the title or the hub (the tutorial played first when the account is in it) into `stage`.
    bool enterStage(Bot& bot, int stage, std::string& why);
};

// The stage order with the hub between rounds: after every round it goes back to the hub, exchanges
// its diamonds (for gold while a unit for gold is left to buy, else for attribute points), buys the
// next unit in the shop when the purse holds its price (and equips it), equips the owned item whose
// preview shows the most stats in all, and spends the attribute
// points in training, always on the cheapest level that can still be raised. When the frontier stage
// has been lost three times in a row it replays the stage before it to earn more, a stage further
// back after each lost replay, and after a won replay tries the frontier again (the next replay then
// goes a stage higher, up to the one before the frontier).
class HubPolicy : public StageOrderPolicy {
  public:
    bool enterRound(Bot& bot, int target, std::string& why) override;
    Exit afterRound(Bot& bot, const RoundRecord& record, int target) override;

    // How often each was done, for the run's tests.
    int unitsBought = 0, levelsTrained = 0, itemsEquipped = 0, exchanges = 0, grindRounds = 0;

  private:
    void shop(Bot& bot);
    void train(Bot& bot);
    void equip(Bot& bot);
    void exchange(Bot& bot);
    bool visit(Bot& bot, const char* button, int scene);
    void back(Bot& bot);

    int lostInARow_ = 0, lostStage_ = -1;
    bool grind_ = false;      // the next round is a replay below the frontier
    bool replaying_ = false;  // the round being played is one
    // The stage replays go to, and the frontier it was chosen for.
    int grindAt_ = -1, grindFrontier_ = -1;
    int itemsSeen_ = -1;
    std::vector<int> ownedSeen_;
};

}  // namespace game::autoplay
