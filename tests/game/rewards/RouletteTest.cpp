/*
 * Covers the two reward rouletttes at the end of a round, from the odds to what the panel shows.
 * The parameterised tests feed weight tables and a fixed draw to the pure functions. The fixture
 * tests start a real round, queue the draw in the world's random source and read the labels,
 * pictures and the gd outcome. The round roulette has an empty face, the video roulette has none,
 * and the two number their faces differently.
 */
#include <gtest/gtest.h>

#include "engine/ads/DesktopRewardedVideo.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "game/rewards/NextSprite.h"
#include "game/rewards/RoundTestSupport.h"

namespace game::testing {
namespace {

// Here face 3 is the item and face 2 the miss, whereas VideoDrawCase below uses 2 for the item.
struct DrawCase {
    int equippedItem;
    bool owned, tutorial;
    int r;
    int face;  // 0 "Gold", 1 "Attribute", 2 "X", 3 "Item"
};

class RoundRouletteOdds : public ::testing::TestWithParam<DrawCase> {};

// The weights are added up until the total is at least the draw. The table 25, 25, 40, 10 has
// totals 25, 50, 90, 100, so a draw of 50 still gives face 1 and 51 gives face 2. The cases sit on
// both sides of such borders, where a strict comparison would pick the wrong face.
TEST_P(RoundRouletteOdds, TheFirstFaceWhoseRunningTotalReachesTheDraw) {
    const DrawCase& c = GetParam();
    EXPECT_EQ(rouletteFace(roundRouletteWeights(c.equippedItem, c.owned, c.tutorial), c.r), c.face);
}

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

struct VideoDrawCase {
    int equippedItem;
    bool ownedAtDraw, tutorial;
    int r;
    int face;  // 0 "Gold", 1 "Attribute", 2 "Item"
};

class VideoRouletteOdds : public ::testing::TestWithParam<VideoDrawCase> {};

// The video table is made in two steps: the equipped item sets it first, and ownership or the
// tutorial adjusts it only at the draw. The item's share then goes to gold, turning 30, 30, 40
// into 60, 40, 0.
TEST_P(VideoRouletteOdds, HasNoEmptyFace) {
    const VideoDrawCase& c = GetParam();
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

// The totals end at 40 and never reach 60, so the result is -1, which a caller must not use as an
// index.
TEST(RouletteDraw, WeightsShortOfTheDrawGiveNoFace) {
    EXPECT_EQ(rouletteFace(RouletteWeights{10, 10, 10, 10}, 60), -1);
}

class RouletteTest : public RoundApp {
  protected:
    NextSprite& roulette(const char* name) { return *object(name).get<NextSprite>(); }
};

// Item 22 is equipped and the stage's item already owned. The round table reflects ownership at
// once, so its item weight is 0 despite item 22, while the video table still shows the odds for
// item 22.
TEST_F(RouletteTest, StartsWithTheStagesItemAndTheAccountsTables) {
    startRound(9, false, [](PlayerAccount::User& u) {
        u.EquippedItem = 22;
        u.ItemOwned[2] = true;
    });
    object("RewardPanel").setActive(true);
    frames(1);
    NextSprite& round = roulette("RandomRoulette");
    NextSprite& video = roulette("VideoRoulette");
    EXPECT_EQ(round.sprites[3], info().items[2].spritePath);
    EXPECT_EQ(video.ADsprites[2], info().items[2].spritePath);
    EXPECT_EQ(round.RandomPercentage, (RouletteWeights{25, 25, 50, 0}));
    EXPECT_EQ(video.ADRandomPercentage, (VideoRouletteWeights{30, 30, 40})) << "replaced only at the draw";
}

TEST_F(RouletteTest, TheStoppedFaceStaysAndXReportsNothing) {
    startRound(9, false);
    object("RewardPanel").setActive(true);
    frames(1);
    NextSprite& round = roulette("RandomRoulette");
    // The stage's item is not owned and nothing changes the starting table, so 80 falls between
    // the totals 50 and 90: the empty face.
    world().random().queueInt(80);
    round.GetReward();
    EXPECT_EQ(round.gd, -1);
    EXPECT_EQ(text("RandomLabel"), "꽝");
    EXPECT_EQ(object("RandomRoulette").get<engine::UIImage>()->sprite, round.sprites[2]);
    round.Next();
    frames(30);
    EXPECT_EQ(text("RandomLabel"), "꽝") << "Next after the stop changes nothing";
}

TEST_F(RouletteTest, FacesFlipInOrderSizedByKind) {
    startRound(9, false);
    NextSprite& round = roulette("RandomRoulette");  // inactive panel: no animation runs
    // The fifth label repeats the first: after the item the faces wrap round to gold.
    const std::string labels[] = {"Gold", "Attribute", "꽝", info().items[2].Name, "Gold"};
    engine::Rect drawn[5];
    for (int i = 0; i < 5; ++i) {
        round.Next();
        EXPECT_EQ(text("RandomLabel"), labels[i]);
        // The scales differ by kind, yet the drawn sizes compared below come out close to each
        // other, so neither scale can be changed without the other check noticing.
        float width = object("RandomRoulette").transform().localScale().x;
        EXPECT_FLOAT_EQ(width, i == 3 ? 0.6f : 0.159488f) << labels[i];
        drawn[i] = object("RandomRoulette").get<engine::UIRect>()->canvasRect();
    }
    // Drawn, the faces read as one set: the small ones at most a little smaller than the item.
    const engine::Rect item = drawn[3];
    openPanel();  // the video roulette waits on its star from the panel's opening
    const engine::Rect star = object("VideoRoulette").get<engine::UIRect>()->canvasRect();
    // Each small face must be drawn at more than 60 percent of the item's width and height, yet
    // smaller than the item.
    for (const engine::Rect& face : {drawn[0], drawn[1], drawn[2], drawn[4], star}) {
        EXPECT_GT(face.w, 0.6f * item.w);
        EXPECT_LT(face.w, item.w);
        EXPECT_GT(face.h, 0.6f * item.h);
        EXPECT_LT(face.h, item.h);
    }
}

// What the panel shows once a roulette has stopped and its outcome is paid: the face's picture, the
// label under it and the amount beside it. Nothing is an empty slot and a miss, never a lock, "X" or
// "0"; the item is the stage's own picture and name.
struct FaceCase {
    bool video;
    int draw;
    const char* outcome;
    const char* picture;  // empty: the stage's item
    const char* label;    // empty: the stage's item's name
    const char* amount;
};

class RouletteFaces : public RouletteTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(RouletteFaces, ShowWhatWasWon) {
    const FaceCase& c = GetParam();
    startRound(9, false);  // stage 2, whose item is not owned
    openPanel();
    // Fixed rewards make the amounts predictable: the round roulette adds a fifth, 40 / 5 = 8 gold
    // and 30 / 5 = 6 attribute, and the video roulette half, 20 and 15.
    end().RewardGold = 40;
    end().RewardAttribute = 30;
    // In the video cases the round roulette is given 80, a miss, so it wins nothing before the
    // video roulette has its turn.
    ASSERT_GE(runToExits(c.video ? 80 : c.draw), 0);
    if (c.video) {
        end().getAdRandom();
        // Queued before the video finishes, so that the draw which follows takes this number.
        world().random().queueInt(c.draw);
        app_->rewardedVideo().finishVideo();
        frames(150);
    }
    const char* spot = c.video ? "VideoRoulette" : "RandomRoulette";
    const GameInfo::Item& item = info().items[2];
    EXPECT_EQ(object(spot).get<engine::UIImage>()->sprite, *c.picture ? c.picture : item.spritePath);
    EXPECT_EQ(text(c.video ? "VideoLabel" : "RandomLabel"), *c.label ? c.label : item.Name);
    EXPECT_EQ(text(c.video ? "VideoAmount" : "RandomAmount"), c.amount);
    // gd uses one numbering for both roulettes: 0 gold, 1 attribute, 2 item, -1 nothing. It is not
    // the face index, since the item is face 3 on the round roulette.
    EXPECT_EQ(roulette(spot).gd, std::string(c.outcome) == "Gold"        ? 0
                                 : std::string(c.outcome) == "Attribute" ? 1
                                 : std::string(c.outcome) == "Item"      ? 2
                                                                         : -1);
}

// The lambda builds readable names such as VideoGold. They stay unique because each roulette lists
// an outcome only once.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RouletteFaces,
    ::testing::Values(FaceCase{false, 10, "Gold", "ui/icon_gold", "Gold", "8"},
                      FaceCase{false, 40, "Attribute", "ui/icon_attribute", "Attribute", "6"},
                      FaceCase{false, 80, "X", "ui/roulette_none", "꽝", ""},
                      FaceCase{false, 95, "Item", "", "", ""},
                      FaceCase{true, 10, "Gold", "ui/icon_gold", "Gold", "20"},
                      FaceCase{true, 50, "Attribute", "ui/icon_attribute", "Attribute", "15"},
                      FaceCase{true, 90, "Item", "", "", ""}),
    [](const auto& info) { return std::string(info.param.video ? "Video" : "Round") + info.param.outcome; });

// The round roulette flips first, so the count of 0 is taken before the video roulette adds its
// single sound.
TEST_F(RouletteTest, OnlyTheVideoRouletteFlipsWithASound) {
    startRound(9, false);
    roulette("RandomRoulette").Next();
    frames(1);
    EXPECT_EQ(effects(8), 0);
    roulette("VideoRoulette").Next();
    frames(1);
    EXPECT_EQ(effects(8), 1);
}

// Reporting without a draw must still turn on RewardButtonEnable, as a miss would, so the end of
// the round isn't left waiting for a reward.
TEST_F(RouletteTest, AReportBeforeTheDrawIsTheEmptyOutcome) {
    startRound(9, false);
    roulette("RandomRoulette").AddReward();
    EXPECT_TRUE(end().RewardButtonEnable);
}

}  // namespace
}  // namespace game::testing
