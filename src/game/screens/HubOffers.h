#pragma once
// The hub's diamond exchanges: 10 diamonds for gold or attribute points, 100 for the banner's removal.
// The amounts grow with progress: a new account (UnlockedStage 1) is offered 25 gold or 15 points,
// later accounts 1.5 times the rewards of their newest unlocked stage, in single precision, truncated.

#include <cstdint>

namespace game {

class GameInfo;

namespace hub_offers {

constexpr int32_t kExchangePrice = 10;
constexpr int32_t kBannerPrice = 100;

// The stage row the offers read: UnlockedStage - 1, kept to the last stage once all fifty are won
// (UnlockedStage 51) or for a value the account cannot hold.
int stageRow(int32_t unlockedStage);

int32_t gold(const GameInfo& info, int32_t unlockedStage);
int32_t attribute(const GameInfo& info, int32_t unlockedStage);

}  // namespace hub_offers
}  // namespace game
