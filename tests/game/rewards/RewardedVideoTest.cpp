#include <gtest/gtest.h>

#include "engine/ads/DesktopRewardedVideo.h"
#include "game/rewards/RoundTestSupport.h"

namespace game::testing {
namespace {

class RewardedVideoTest : public RoundApp {
  protected:
    engine::DesktopRewardedVideo& video() { return app_->rewardedVideo(); }
    // Stage 2 won with "X" from the round's roulette (or `roundDraw`), gold 42 and attribute 31 paid.
    void reachExits(int roundDraw = 80) {
        startRound(9, false);
        openPanel();
        // Set after openPanel, once the count-up has started, so that the half paid by the video
        // comes from known numbers.
        end().RewardGold = 42;
        end().RewardAttribute = 31;
        ASSERT_GE(runToExits(roundDraw), 0);
        frames(2);
    }
    // Watches the video to the end and runs the bonus with the video roulette's draw queued.
    void watchBonus(int videoDraw) {
        // Queued before the video ends, because the bonus takes its draw somewhere in the 150
        // frames that follow.
        world().random().queueInt(videoDraw);
        video().finishVideo();
        frames(150);
    }
};

TEST_F(RewardedVideoTest, AFinishedVideoPaysHalfTheRoundsReward) {
    reachExits();
    int gold = user().GameGold;
    end().getAdRandom();
    ASSERT_TRUE(video().showing());
    watchBonus(10);  // "Gold"
    // Half of 42.
    EXPECT_EQ(user().GameGold - gold, 21);
    EXPECT_EQ(text("VideoAmount"), "21");
    EXPECT_EQ(text("VideoLabel"), "Gold");
    EXPECT_TRUE(end().RewardButtonEnable);
    EXPECT_FALSE(object("VideoButton").activeSelf()) << "once per round";
    EXPECT_EQ(state("NextStageButton"), "Live");
    end().getAdRandom();
    EXPECT_FALSE(video().showing()) << "no second video for a bonus that cannot be paid";
}

TEST_F(RewardedVideoTest, ASkippedVideoPaysNothingAndTheButtonStaysUsable) {
    reachExits();
    int gold = user().GameGold, attribute = user().GameAttribute;
    end().getAdRandom();
    video().skipVideo();
    frames(90);
    EXPECT_EQ(user().GameGold, gold);
    EXPECT_EQ(user().GameAttribute, attribute);
    EXPECT_TRUE(end().RewardButtonEnable);
    EXPECT_TRUE(object("VideoButton").activeSelf());
    end().getAdRandom();
    EXPECT_TRUE(video().showing());
}

TEST_F(RewardedVideoTest, ASecondPressDuringTheBonusIsRefused) {
    reachExits();
    end().getAdRandom();
    video().finishVideo();
    // Two frames are enough for the bonus to start but not to finish.
    frames(2);
    ASSERT_FALSE(end().RewardButtonEnable) << "the bonus runs";
    EXPECT_EQ(state("MainMenuButton"), "Dead");
    end().getAdRandom();
    EXPECT_FALSE(video().showing());
    // Calls the payout directly, past the video, to show that the running bonus refuses this way
    // in as well.
    end().getAdReward();
    EXPECT_EQ(end().UpdateAdRewardRandomCount, 1) << "no second roulette wait";
}

TEST_F(RewardedVideoTest, NoVideoReadyLogsAdFailAndChangesNothing) {
    reachExits();
    video().setReady(false);
    world().log().clear();
    end().getAdRandom();
    EXPECT_TRUE(world().log().contains("AD FAIL"));
    EXPECT_TRUE(end().RewardButtonEnable);
    EXPECT_TRUE(object("VideoButton").activeSelf());
}

TEST_F(RewardedVideoTest, NoVideoBeforeTheRewardsAreDoneOrInTheTutorial) {
    startRound(9, false);
    end().getAdRandom();
    EXPECT_FALSE(video().showing()) << "its bonus could not be paid yet";
    startRound(5, false, [](PlayerAccount::User& u) { u.Tutorialing = true; });
    // Set by hand so that the tutorial alone is left to refuse the video.
    end().RewardButtonEnable = true;
    world().log().clear();
    end().getAdRandom();
    EXPECT_FALSE(video().showing());
    // The refusal is not the "no video ready" path, which would have logged.
    EXPECT_FALSE(world().log().contains("AD FAIL"));
}

TEST_F(RewardedVideoTest, AnItemWonByTheRoundCannotBeWonAgainByTheVideo) {
    reachExits(95);  // the round's roulette gives the item
    ASSERT_TRUE(user().ItemOwned[2]);
    int attribute = user().GameAttribute;
    end().getAdRandom();
    // With 40, 40, 20 a draw of 95 is past 80 and means the item. Owning the item turns the table
    // into 60, 40, 0, where 95 falls in the attribute face.
    watchBonus(95);  // the item face on the start table; attribute points on the table at the draw
    EXPECT_EQ(text("VideoLabel"), "Attribute");
    EXPECT_EQ(user().GameAttribute - attribute, 15);  // trunc(31 x 0.5)
}

}  // namespace
}  // namespace game::testing
