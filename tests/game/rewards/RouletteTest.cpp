#include <gtest/gtest.h>

#include "engine/render/UIImage.h"
#include "game/rewards/NextSprite.h"
#include "game/rewards/RoundTestSupport.h"

namespace game::testing {
namespace {

// One draw on the round's table. An equippedItem of -1 stands for no item, and r is compared with
// the running total of the weights.
struct DrawCase {
    int equippedItem;
    bool owned, tutorial;
    int r;
    int face;  // 0 "Gold", 1 "Attribute", 2 "X", 3 "Item"
};

class RoundRouletteOdds : public ::testing::TestWithParam<DrawCase> {};

TEST_P(RoundRouletteOdds, TheFirstFaceWhoseRunningTotalReachesTheDraw) {
    const DrawCase& c = GetParam();
    // The comparison includes the total itself. With 25, 25, 40, 10 the totals are 25, 50, 90,
    // 100, so 25 still gives face 0 while 26 gives face 1.
    EXPECT_EQ(rouletteFace(roundRouletteWeights(c.equippedItem, c.owned, c.tutorial), c.r), c.face);
}

// The cases sit on both sides of the totals, where a strict comparison or a wrong weight would
// change the face. With item 22 the totals are 30, 60, 80, 100, so 80 is still "X" and 81 is the
// item.
INSTANTIATE_TEST_SUITE_P(Tables, RoundRouletteOdds,
                         ::testing::Values(
                             // starting table 25, 25, 40, 10
                             DrawCase{-1, false, false, 0, 0}, DrawCase{-1, false, false, 25, 0},
                             DrawCase{-1, false, false, 26, 1}, DrawCase{-1, false, false, 50, 1},
                             DrawCase{-1, false, false, 51, 2}, DrawCase{-1, false, false, 90, 2},
                             DrawCase{-1, false, false, 91, 3}, DrawCase{-1, false, false, 99, 3},
                             // item 22 equipped: 30, 30, 20, 20; the copying item 40 does not count
                             DrawCase{22, false, false, 30, 0}, DrawCase{22, false, false, 31, 1},
                             DrawCase{22, false, false, 61, 2}, DrawCase{22, false, false, 80, 2},
                             DrawCase{22, false, false, 81, 3}, DrawCase{40, false, false, 91, 3},
                             DrawCase{40, false, false, 81, 2},
                             // the stage's item owned or the tutorial: 25, 25, 50, 0, whatever is equipped
                             DrawCase{22, true, false, 51, 2}, DrawCase{-1, true, false, 99, 2},
                             DrawCase{-1, false, true, 99, 2}, DrawCase{-1, false, true, 26, 1}));

// Without "X" the item is face 2 here, not 3 as in DrawCase.
struct VideoDrawCase {
    int equippedItem;
    bool ownedAtDraw, tutorial;
    int r;
    int face;  // 0 "Gold", 1 "Attribute", 2 "Item"
};

class VideoRouletteOdds : public ::testing::TestWithParam<VideoDrawCase> {};

TEST_P(VideoRouletteOdds, HasNoEmptyFace) {
    const VideoDrawCase& c = GetParam();
    // The table is made in two steps. The equipped item picks the starting weights, and ownership
    // or the tutorial replaces them at the draw, so an item won in between still counts.
    auto weights =
        videoRouletteWeightsAtDraw(videoRouletteWeights(c.equippedItem), c.ownedAtDraw, c.tutorial);
    EXPECT_EQ(rouletteFace(weights, c.r), c.face);
}

INSTANTIATE_TEST_SUITE_P(Tables, VideoRouletteOdds,
                         ::testing::Values(
                             // starting table 40, 40, 20
                             VideoDrawCase{-1, false, false, 40, 0}, VideoDrawCase{-1, false, false, 41, 1},
                             VideoDrawCase{-1, false, false, 80, 1}, VideoDrawCase{-1, false, false, 81, 2},
                             // item 22: 30, 30, 40
                             VideoDrawCase{22, false, false, 30, 0}, VideoDrawCase{22, false, false, 61, 2},
                             // owned at the draw or the tutorial: 60, 40, 0
                             VideoDrawCase{22, true, false, 60, 0}, VideoDrawCase{22, true, false, 61, 1},
                             VideoDrawCase{-1, false, true, 99, 1}));

// The weights add up to 40, so no running total reaches 60 and the result is -1 instead of the
// last face.
TEST(RouletteDraw, WeightsShortOfTheDrawGiveNoFace) {
    EXPECT_EQ(rouletteFace(RouletteWeights{10, 10, 10, 10}, 60), -1);
}

class RouletteTest : public RoundApp {
  protected:
    NextSprite& roulette(const char* name) { return *object(name).get<NextSprite>(); }
};

TEST_F(RouletteTest, StartsWithTheStagesItemAndTheAccountsTables) {
    startRound(9, false, [](PlayerAccount::User& u) {
        u.EquippedItem = 22;
        u.ItemOwned[2] = true;
    });
    // The roulettes are set up when their panel becomes active, so their fields are read a frame
    // later.
    object("RewardPanel").setActive(true);
    frames(1);
    NextSprite& round = roulette("RandomRoulette");
    NextSprite& video = roulette("VideoRoulette");
    // Scene 9 is stage 2, hence item 2.
    EXPECT_EQ(round.sprites[3], info().items[2].spritePath);
    EXPECT_EQ(video.ADsprites[2], info().items[2].spritePath);
    // Ownership already removes the item from the round's table, although item 22 alone would give
    // 30, 30, 20, 20.
    EXPECT_EQ(round.RandomPercentage, (RouletteWeights{25, 25, 50, 0}));
    EXPECT_EQ(video.ADRandomPercentage, (VideoRouletteWeights{30, 30, 40})) << "replaced only at the draw";
}

TEST_F(RouletteTest, TheStoppedFaceStaysAndXReportsNothing) {
    startRound(9, false);
    object("RewardPanel").setActive(true);
    frames(1);
    NextSprite& round = roulette("RandomRoulette");
    // On 25, 25, 40, 10 a draw of 80 lies between the totals 50 and 90, which is "X". It is queued
    // first because GetReward takes it.
    world().random().queueInt(80);
    round.GetReward();
    EXPECT_EQ(round.gd, -1);
    EXPECT_EQ(text("RandomLabel"), "X");
    EXPECT_EQ(object("RandomRoulette").get<engine::UIImage>()->sprite, round.sprites[2]);
    round.Next();
    frames(30);
    EXPECT_EQ(text("RandomLabel"), "X") << "Next after the stop changes nothing";
}

TEST_F(RouletteTest, FacesFlipInOrderSizedByKind) {
    startRound(9, false);
    NextSprite& round = roulette("RandomRoulette");  // inactive panel: no animation runs
    // The fifth name checks that the order wraps from the last face back to the first.
    const char* names[] = {"Gold", "Attribute", "X", "Item", "Gold"};
    for (const char* name : names) {
        round.Next();
        EXPECT_EQ(text("RandomLabel"), name);
        float width = object("RandomRoulette").transform().localScale().x;
        // The item's sprite is shown at a larger scale than the other three faces, so the scale
        // has to change with each flip to or from it.
        EXPECT_FLOAT_EQ(width, std::string(name) == "Item" ? 0.6f : 0.159488f) << name;
    }
}

TEST_F(RouletteTest, OnlyTheVideoRouletteFlipsWithASound) {
    startRound(9, false);
    roulette("RandomRoulette").Next();
    frames(1);
    // The count runs from the end of startRound, which clears the recorder, so the 1 below belongs
    // to the video roulette.
    EXPECT_EQ(effects(8), 0);
    roulette("VideoRoulette").Next();
    frames(1);
    EXPECT_EQ(effects(8), 1);
}

// Reporting with no draw made must still bring the exits alive, or the player would be left on the
// panel.
TEST_F(RouletteTest, AReportBeforeTheDrawIsTheEmptyOutcome) {
    startRound(9, false);
    roulette("RandomRoulette").AddReward();
    EXPECT_TRUE(end().RewardButtonEnable);
}

}  // namespace
}  // namespace game::testing
