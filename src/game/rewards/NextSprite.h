#pragma once
// A reward roulette on the reward panel: the round's (faces "Gold", "Attribute", "X", "Item") or, with
// isAd, the rewarded video's ("Gold", "Attribute", "Item"). Its spin animation calls Next at every
// flip; after the round end triggers "stop" (tag "RR" or "RADR"), its stop animation calls GetReward
// and then AddReward (battle round) or AddBossReward (boss round), once each.
//
// Data: {"type": "NextSprite", "isAd": false, "sprites": [gold, attribute, x] (face 3, the stage's
// item, is set at start), "ADsprites": [gold, attribute], "RewardText": {"ref": label}}. The face is
// drawn by the UIImage (or SpriteRenderer) on the same object.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Fields;
class Registry;
}  // namespace engine

namespace game {

class AudioScript;
class GameInfo;
class PlayerAccount;
class RoundEnd;

// Weight tables in percent, in face order.
using RouletteWeights = std::array<int32_t, 4>;
using VideoRouletteWeights = std::array<int32_t, 3>;

// The round's table for an account: the starting one, ItemCode::MoreItems equipped, then the stage's item
// owned or the tutorial.
RouletteWeights roundRouletteWeights(int32_t equippedItem, bool stageItemOwned, bool tutorial);
// The video roulette's table when it starts (ItemCode::MoreItems equipped or not).
VideoRouletteWeights videoRouletteWeights(int32_t equippedItem);
// The video table at the draw: the start table, or {60, 40, 0} when the stage's item is owned or the
// account is in the tutorial.
VideoRouletteWeights videoRouletteWeightsAtDraw(VideoRouletteWeights start, bool stageItemOwned,
                                                bool tutorial);
// The first face whose running total of weights is at least r (r in [0, 100)); -1 when none is.
template <size_t N>
int rouletteFace(const std::array<int32_t, N>& weights, int32_t r) {
    for (size_t i = 0; i < N; ++i) {
        r -= weights[i];
        if (r <= 0) return static_cast<int>(i);
    }
    return -1;
}

class NextSprite : public engine::Component {
  public:
    std::string_view typeName() const override { return "NextSprite"; }

    bool isAd = false;
    std::array<std::string, 4> sprites;
    std::array<std::string, 3> ADsprites;
    std::array<std::string, 4> RandomString{"Gold", "Attribute", "X", "Item"};
    RouletteWeights RandomPercentage{25, 25, 40, 10};
    std::array<std::string, 3> ADRandomString{"Gold", "Attribute", "Item"};
    VideoRouletteWeights ADRandomPercentage{40, 40, 20};
    int32_t SpriteNumber = 0;
    bool StopNext = false;
    int32_t gd = -1;
    engine::ObjectRef RewardText;
    PlayerAccount* PA = nullptr;

    void created() override;
    void Next();
    void GetReward();
    void AddReward();
    void AddBossReward();

    static void read(NextSprite& n, engine::Fields& f);
    static const engine::FieldTable<NextSprite>& fieldTable();

  private:
    bool bossRound() const;
    GameInfo* info_ = nullptr;
    AudioScript* audio_ = nullptr;
    RoundEnd* round_ = nullptr;
    void show(int face);
    std::string faceLabel(int face) const;
    // The rect a face is drawn over: the scene's for the item, a larger one for the small faces.
    engine::Vec2 faceRect(bool item) const;
    engine::Vec2 itemRect_{250, 560};
    int faceCount() const { return isAd ? 3 : 4; }
};

void registerNextSprite(engine::Registry& registry);

}  // namespace game
