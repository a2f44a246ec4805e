#pragma once
// The hub's rewarded-video bonus, paid by the hub's controller when a video has been watched to the
// end (after its click and the carrier's "AdPlay"): a draw r in [0, 100) gives, from the newest won
// stage s = stages[UnlockedStage - 2], trunc(s.RewardGold x 0.3) gold for r <= 32,
// trunc(s.RewardAttribute x 0.3) attribute points for r <= 66, else 1-3 diamonds (a second draw).
// Each payment is saved at once. The controller shows the floating text for the returned element.

#include <cstdint>
#include <optional>

namespace engine {
class World;
}

namespace game {

class GameInfo;
class PlayerAccount;

struct HubAdBonus {
    int element;  // the hub's RewardText element: 4 gold, 5 attribute points, 6 diamonds
    int32_t amount;
};

// Nothing is drawn or paid while no stage has been won (UnlockedStage below 2), where the carrier
// never shows.
std::optional<HubAdBonus> payHubAdBonus(engine::World& world, PlayerAccount& account, const GameInfo& info);

}  // namespace game
