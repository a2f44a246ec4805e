/*
 * Boots the game with a desktop banner and checks that a run requests the banner once, then shows
 * or hides it by the account. Cases about a saved account boot, change the account, restart and
 * boot again, because the title reads what the earlier run saved.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdSettings.h"
#include "engine/ads/DesktopBanner.h"
#include "game/ads/GoogleAdM.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

class GoogleAdMTest : public GameApp {
  protected:
    engine::DesktopBanner& banner() { return app_->banner(); }
};

TEST_F(GoogleAdMTest, ANewAccountSeesOneBannerOnEveryScene) {
    app_->boot(std::nullopt);
    const engine::AdSettings settings = engine::AdSettings::fromBuild();
    EXPECT_EQ(banner().appId(), settings.appId);
    EXPECT_EQ(banner().adUnitId(), settings.bannerUnit);
    EXPECT_EQ(banner().testDeviceId(), settings.testDevice);
    EXPECT_EQ(banner().requests(), 1);
    EXPECT_TRUE(GoogleAdM::isAdsBannerSet);
    run("press Canvas/StartButton\nwaitfor-scene 1 3");
    EXPECT_TRUE(banner().isShowing());
    EXPECT_EQ(banner().requests(), 1);
}

TEST_F(GoogleAdMTest, StopBannerHidesItForTheRestOfTheRun) {
    app_->boot(std::nullopt);
    world().findObjectOfType<GoogleAdM>()->StopBanner();
    EXPECT_FALSE(banner().isShowing());
    run("press Canvas/StartButton\nwaitfor-scene 1 3");
    EXPECT_FALSE(banner().isShowing());
    // Stopping only hides the banner: the ad stays loaded, and the scene change does not show it
    // again.
    EXPECT_TRUE(banner().loaded());
}

TEST_F(GoogleAdMTest, AnAdFreeAccountHasTheBannerHiddenAtTheTitle) {
    app_->boot(SceneCode::Hub);
    // The flag must be saved before restart(), or the next run would not find it.
    account().SelectedUser.DHDBanner = true;
    account().SaveUser();
    restart();
    app_->boot(std::nullopt);
    EXPECT_EQ(banner().requests(), 1) << "requested in every run";
    EXPECT_FALSE(banner().isShowing());
}

TEST_F(GoogleAdMTest, AResetAccountGetsTheBannerBackOnlyInTheNextRun) {
    app_->boot(SceneCode::Hub);
    account().SelectedUser.DHDBanner = true;
    account().SaveUser();
    restart();
    app_->boot(std::nullopt);
    account().InitUser();
    // The reset account is entitled to the banner again, but one hidden at this run's title stays
    // hidden until the next boot.
    EXPECT_FALSE(banner().isShowing());
    restart();
    app_->boot(std::nullopt);
    EXPECT_TRUE(banner().isShowing());
}

}  // namespace
}  // namespace game::testing
