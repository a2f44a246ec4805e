// The hub in its real scene: the player panel, the diamond screen and its exchanges, the settings, the
// back key, the gates, the touch stars, the carrier's arrival draw and the video bonus.
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/DesktopBanner.h"
#include "engine/ads/DesktopRewardedVideo.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "game/catalogue/GameInfo.h"
#include "game/screens/MainScript.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

// Names are appended directly to this path, so it has to keep its final slash.
constexpr const char* kDia = "Canvas/DiaScreen/Body/";

// Drives the hub through script lines and reads the results from the account, the hub's fields and
// the texts on screen. Tests call enter first, since the other helpers need a loaded hub.
class MainScriptTest : public GameApp {
  protected:
    // The hub outside the tutorial with empty purses, after `setup` (account fields) and the fade-out.
    void enter(const std::string& setup = "") {
        // The app is started only when there is no account yet. A test that calls enter in a loop
        // therefore keeps the same account, and fields not set below carry over from one round to
        // the next.
        if (!world().findObjectOfType<PlayerAccount>()) run("start 1");
        // The setup text comes after the defaults, so it can override them, and before the load,
        // so the hub opens with its values. Draws queued in it are likewise ready when the arrival
        // asks for them.
        run("set account.Tutorialing false\nset account.GameGold 0\nset account.GameAttribute 0\n"
            "set account.GameDiamond 0\nset account.UnlockedStage 1\n" +
            setup + "\nload 1\nwait 0.7");
    }
    MainScript& hub() { return *world().findObjectOfType<MainScript>(); }
    const GameInfo& info() { return *world().findObjectOfType<GameInfo>(); }
    std::string shown(const std::string& name) { return object(name).get<engine::UIText>()->text; }
    // One and a half times the stage's reward, with the fraction cut off: a reward of 25 gives
    // 37.5 and so an offer of 37.
    int32_t offerOf(int row, bool gold) {
        const GameInfo::Stage& s = info().stages[row];
        return int32_t((gold ? float(s.RewardGold) : float(s.RewardAttribute)) * 1.5f);
    }
};

TEST_F(MainScriptTest, ThePlayerPanelCountsUpToTheAccount) {
    enter("set account.GameGold 1000\nset account.GameDiamond 7");
    EXPECT_EQ(shown("Canvas/Currencies/Gold/Value"), "1000");
    EXPECT_EQ(shown("Canvas/Currencies/Diamond/Value"), "7");
    EXPECT_EQ(shown("Canvas/PlayerPanel/HealthRow/Value"), std::to_string(account().SelectedUser.Health));
    // A count of 5 means the count-up has finished; it is lower while the numbers are still
    // moving.
    EXPECT_EQ(hub().UpdatePlayerCount, 5);
    run("expect hub.UpdatePlayerCount == 5\nexpect hub.PlayerText[4] == Value\nexpect hub.Preset[3] == "
        "hub/knight/u3");
    run("expect hub.EquippedUnit == Knight\nexpect hub.PA == PlayerAccount\nexpect hub.SelectedI == -1");
    // A change shown again halves its way: 1000 -> 1500 -> 1750 ... -> 2000.
    account().AddGameGold(1000);
    // The first step is taken inside the call, so 1500 can be read before a frame has passed. Five
    // halvings would reach only 1968.75, so the 2000 below shows that the count-up ends on the
    // account's exact value.
    hub().UpdatePlayer();
    EXPECT_EQ(shown("Canvas/Currencies/Gold/Value"), "1500");
    run("wait 0.3");
    EXPECT_EQ(shown("Canvas/Currencies/Gold/Value"), "2000");
}

TEST_F(MainScriptTest, TheOffersFollowTheNewestUnlockedStage) {
    struct Case {
        int unlocked;
        int row;  // -1: the new account's fixed offers
    } cases[] = {{1, -1}, {6, 5}, {51, 49}};
    // The row is the unlocked stage less one, so 6 reads row 5. With 51 that would be row 50, but
    // the offer is held at row 49.
    for (const Case& c : cases) {
        SCOPED_TRACE("UnlockedStage " + std::to_string(c.unlocked));
        enter("set account.UnlockedStage " + std::to_string(c.unlocked));
        run("press Canvas/Currencies/Diamond/PlusButton\nwait 0.5");
        const int32_t gold = c.row < 0 ? 25 : offerOf(c.row, true);
        const int32_t points = c.row < 0 ? 15 : offerOf(c.row, false);
        EXPECT_EQ(shown(std::string(kDia) + "GoldOffer/Amount"), std::to_string(gold));
        EXPECT_EQ(shown(std::string(kDia) + "AttributeOffer/Amount"), std::to_string(points));
        EXPECT_EQ(hub().goldOffer(), gold);
    }
}

// Ten is the exact price: 10 diamonds buy and leave 0, while 9 buy nothing and stay 9.
TEST_F(MainScriptTest, AnExchangeNeedsTenDiamonds) {
    struct Case {
        const char* button;
        int diamonds;
        int gold, points, left;
    } cases[] = {{"GoldOffer", 10, 25, 0, 0},
                 {"GoldOffer", 9, 0, 0, 9},
                 {"AttributeOffer", 10, 0, 15, 0},
                 {"AttributeOffer", 9, 0, 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.diamonds));
        enter("set account.GameDiamond " + std::to_string(c.diamonds));
        run("press Canvas/Currencies/Diamond/PlusButton\nwait 0.5");
        // The count is checked before the wait, while it is still below 5. This holds for the
        // cases with 9 diamonds too, so a refused press also runs the count-up.
        run(std::string("press ") + kDia + c.button +
            "/BuyButton\nexpect hub.UpdateDiaScreenCount < 5\nwait 0.3");
        EXPECT_EQ(account().SelectedUser.GameGold, c.gold);
        EXPECT_EQ(account().SelectedUser.GameAttribute, c.points);
        EXPECT_EQ(account().SelectedUser.GameDiamond, c.left);
        EXPECT_EQ(shown(std::string(kDia) + "Owned/DiaText"), std::to_string(c.left));
        EXPECT_EQ(shown("Canvas/Currencies/Gold/Value"), std::to_string(c.gold));
    }
    // Saved at once.
    restart();
    app_->boot(SceneCode::Hub);
    // These are the 9 diamonds of the last case, which were too few for its purchase.
    EXPECT_EQ(account().SelectedUser.GameDiamond, 9);
}

TEST_F(MainScriptTest, TheBannerIsRemovedOnceForAHundredDiamonds) {
    enter("set account.GameDiamond 100");
    ASSERT_TRUE(app_->banner().isShowing());
    run("press Canvas/Currencies/Diamond/PlusButton\nwait 0.5");
    run(std::string("press ") + kDia + "BannerOffer/BuyButton\nwait 0.3");
    EXPECT_TRUE(account().SelectedUser.DHDBanner);
    EXPECT_EQ(account().SelectedUser.GameDiamond, 0);
    EXPECT_FALSE(app_->banner().isShowing());
    EXPECT_EQ(shown(std::string(kDia) + "BannerOffer/BNText"), "영구 제거")
        << "\"OWNED\" from the next arrival";
    // A second press does nothing, not even the count-up.
    account().AddGameDiamond(200);
    // The counts below are read with no wait after this press, because a count-up started by it
    // would be back at 5 a moment later and go unnoticed.
    run(std::string("press ") + kDia + "BannerOffer/BuyButton");
    EXPECT_EQ(account().SelectedUser.GameDiamond, 200);
    EXPECT_EQ(hub().UpdateDiaScreenCount, 5);
    EXPECT_EQ(hub().UpdatePlayerCount, 5);
    // The label is set from the account when the hub is entered, so only a new load changes it to
    // OWNED.
    run("load 1\nwait 0.5");
    EXPECT_EQ(shown(std::string(kDia) + "BannerOffer/BNText"), "OWNED");
}

TEST_F(MainScriptTest, TheDiamondScreenCountsUpAgainOnEveryOpening) {
    enter("set account.GameDiamond 40");
    run("press Canvas/Currencies/Diamond/PlusButton\nwait 0.5\nexpect-state DiaScreen StageSelect");
    EXPECT_EQ(shown(std::string(kDia) + "Owned/DiaText"), "40");
    run("press Canvas/DiaScreen/Body/CloseButton\nwait 0.5\nexpect-state DiaScreen Closed\nexpect "
        "hub.SelectedI == "
        "-1");
    // The label is put back to 0 by hand to give the second opening a distance to count. The press
    // at once shows 20, half the way to 40; a label still reading 40 would prove nothing.
    object(std::string(kDia) + "Owned/DiaText").get<engine::UIText>()->setText("0");
    run("press Canvas/Currencies/Diamond/PlusButton");
    EXPECT_EQ(shown(std::string(kDia) + "Owned/DiaText"), "20");
    run("wait 0.3");
    EXPECT_EQ(shown(std::string(kDia) + "Owned/DiaText"), "40");
}

TEST_F(MainScriptTest, TheSoundSwitchStartsAndStopsTheMusicAndIsSaved) {
    enter("set account.sound false");
    run("expect-state Canvas/Setting/Body/SoundRow/Switch/Knob Off");
    // The settings panel needs its half second to open before the switch inside it can be pressed.
    // The 12 frames then let the knob reach its new state.
    run("press Canvas/SettingButton\nwait 0.5\npress Canvas/Setting/Body/SoundRow/Switch\nframes 12");
    EXPECT_TRUE(account().SelectedUser.sound);
    run("expect-music sound/music_1\nexpect-state Canvas/Setting/Body/SoundRow/Switch/Knob On");
    run("press Canvas/Setting/Body/SoundRow/Switch\nframes 12\nexpect-music none");
    run("press Canvas/Setting/Body/VibeRow/Switch\nframes 12\nexpect-state "
        "Canvas/Setting/Body/VibeRow/Switch/Knob Off");
    restart();
    app_->boot(SceneCode::Hub);
    EXPECT_FALSE(account().SelectedUser.sound);
    EXPECT_FALSE(account().SelectedUser.vibe);
}

TEST_F(MainScriptTest, TheBackKeyClosesAnOpenPanelAndOtherwiseSavesAndQuits) {
    enter();
    // Three frames after the press the panel is still in its opening state, and a back key
    // arriving then must neither close it nor quit.
    run("press Canvas/SettingButton\nframes 3\nexpect-state Setting Opening\nback");
    // SelectedI is 1 for the settings panel and -1 when no panel is open.
    EXPECT_TRUE(hub().SelectedI == 1 && !world().quitRequested()) << "nothing while the panel opens";
    run("wait 0.4\nexpect-state Setting StageSelect\nback\nwait 0.4");
    run("expect-state Setting Closed\nexpect hub.SelectedI == -1");
    EXPECT_FALSE(world().quitRequested());
    run("press Canvas/BattleButton\nwait 0.5\nexpect-state StageSelectScript StageSelect\nback\nwait 0.4");
    run("expect-state StageSelectScript Closed\nexpect hub.SelectedI == -1");
    EXPECT_FALSE(world().quitRequested());
    // Quitting saves what the account holds, even a change not yet written.
    account().SelectedUser.GameGold = 77;
    run("back");
    EXPECT_TRUE(world().quitRequested());
    restart();
    app_->boot(SceneCode::Hub);
    EXPECT_EQ(account().SelectedUser.GameGold, 77);
}

TEST_F(MainScriptTest, NavigationIsRefusedWhileAPanelIsOpenOrTheTutorialRuns) {
    enter();
    run("press Canvas/SettingButton\nwait 0.5");
    run("press Canvas/Currencies/Diamond/PlusButton\nframes 2\nexpect-state DiaScreen Closed");
    // These calls go straight to the methods without any button, so the methods themselves must
    // refuse while a panel is open.
    run("call MainScript MainScript.SelectSetting\ncall StageSelectScript "
        "StageSelectScript.SelectStageSelect");
    run("frames 2\nexpect-state StageSelectScript Closed");
    // The log is cleared first, so that an earlier line about the shop cannot fail the check.
    run("clear-log\ncall MainScript MainScript.MoveToShop\nexpect-no-log shop\nexpect hub.Fadef == false");

    // The reload leaves every panel closed, so in the calls below only the running tutorial can be
    // the reason for a refusal.
    run("set account.Tutorialing true\nload 1\nwait 0.7");
    for (const char* op : {"SelectSetting", "SelectDia", "MoveToShop", "MoveToAttribute", "MoveToInventory"})
        run(std::string("call MainScript MainScript.") + op);
    run("frames 2\nexpect hub.SelectedI == -1\nexpect-state Setting Closed\nexpect-state DiaScreen Closed");
    EXPECT_FALSE(hub().fadef());
}

TEST_F(MainScriptTest, TheScreenButtonsLeadThroughTheFadeToTheShopTrainingAndTheInventory) {
    for (auto [button, scene] :
         {std::pair{"ShopButton", 2}, {"AttributeButton", 3}, {"InventoryButton", 4}}) {
        SCOPED_TRACE(button);
        enter();
        run(std::string("clear-sound\npress Canvas/") + button +
            "\nexpect hub.Fadef == true\nexpect-effect sound/fx_01 1");
        // The back key leads home from each of the three screens, so the next round starts from
        // the hub again.
        run("waitfor-scene " + std::to_string(scene) + " 2\nwait 0.5\nback\nwaitfor-scene 1 2");
    }
}

TEST_F(MainScriptTest, ATouchOnTheGroundBurstsAStarThatLasts1Point5Seconds) {
    enter();
    run("tap 640 470");
    // This pointer is used only while the star is alive. The later checks ask StarParticleDummy
    // again, as the object is gone after a second and a half.
    engine::GameObject* star = hub().StarParticleDummy.get();
    ASSERT_NE(star, nullptr);
    EXPECT_NEAR(star->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(star->transform().position().y, 1.1f, 1e-4f);
    EXPECT_NEAR(star->transform().position().z, 0.0f, 1e-4f);
    // The two waits bracket the lifetime: the star is still there at 1.45 seconds and gone at
    // 1.55.
    run("wait 1.45");
    EXPECT_NE(hub().StarParticleDummy.get(), nullptr);
    run("wait 0.1");
    EXPECT_EQ(hub().StarParticleDummy.get(), nullptr);
    // A button is not the touch area.
    run("press Canvas/SettingButton");
    EXPECT_EQ(hub().StarParticleDummy.get(), nullptr);
}

TEST_F(MainScriptTest, TheCarrierShowsUpOnHalfTheArrivalsOnceAStageIsWon) {
    struct Case {
        int unlocked;
        const char* draws;
        // The first draw decides whether a carrier comes: 49 brings one and 50 does not. The
        // second picks the animal in steps of 25, so 0 is the pig, 25 the rabbit, 74 still the bat
        // and 75 the bear. With only stage 1 unlocked nothing has been won, and no numbers are
        // queued.
        const char* state;
    } cases[] = {{2, "50", "Away"},  {2, "49 0", "Pig"}, {2, "10 25", "Rabbit"},
                 {2, "0 74", "Bat"}, {1, "", "Away"},    {5, "0 75", "Bear"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.draws) + " -> " + c.state);
        // With nothing won no draw is made: the queue stays empty for the next arrival.
        enter("set account.UnlockedStage " + std::to_string(c.unlocked) + (*c.draws ? "\ndraw " : "") +
              c.draws);
        run(std::string("expect-state MainAdScript ") + c.state);
    }
    // The last case drew the bear, so only that animal may be active under the carrier.
    run("expect-active Canvas/MainAdScript/Bear true\nexpect-active Canvas/MainAdScript/Pig false");
    run("wait 11.5\nexpect-state MainAdScript Gone\nexpect-active Canvas/MainAdScript/AdB false");
}

TEST_F(MainScriptTest, NoCarrierNorItsButtonPassesOverTheKnightsStats) {
    // The comparisons are strict, so rectangles that merely share an edge do not count as
    // overlapping: one ending at x = 100 and one starting there are apart.
    auto overlap = [](engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const struct {
        const char* draws;
        const char* animal;
    } cases[] = {{"0 0", "Pig"}, {"0 25", "Rabbit"}, {"0 50", "Bat"}, {"0 75", "Bear"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animal);
        enter(std::string("set account.UnlockedStage 2\ndraw ") + c.draws);
        const engine::Rect panel = object("Canvas/PlayerPanel").get<engine::UIRect>()->screenRect();
        // The state is read anew on each call, which ends the loop below as soon as the animator
        // leaves the flight.
        auto flying = [&] {
            return object("Canvas/MainAdScript").get<engine::Animator>()->currentStateName() == c.animal;
        };
        const std::string parts[] = {std::string("Canvas/MainAdScript/") + c.animal,
                                     "Canvas/MainAdScript/AdB"};
        int seen = 0;
        // Looks at the flight every 5 frames, with f advancing in step with the frames actually
        // run. The limit of 720 frames keeps the loop finite if the state never changes.
        for (int f = 0; f < 12 * 60 && flying(); f += 5, frames(5)) {
            for (const std::string& part : parts) {
                // The rectangle is fetched at each look because the carrier moves between them.
                const engine::Rect r = object(part).get<engine::UIRect>()->screenRect();
                EXPECT_FALSE(overlap(r, panel)) << part << " at frame " << f;
                // Waiting and at the flight's start the carrier, button included, is off the screen.
                if (f == 0) {
                    EXPECT_LE(r.x + r.w, 0.0f) << part;
                }
            }
            ++seen;
        }
        // Without this check a flight that never began would pass, since the loop would run no
        // comparison. More than 60 looks means that over 300 frames were followed.
        EXPECT_GT(seen, 60) << "the flight was followed";
    }
}

TEST_F(MainScriptTest, AFinishedVideoPaysTheHubBonusAtOnce) {
    // Stage 0 won: RewardGold 30 and RewardAttribute 20, so 9 gold, 6 points or 1-3 diamonds.
    struct Case {
        // The first draw picks the kind: up to 32 gold, 33 to 66 points, from 67 diamonds. Gold
        // and points are three tenths of the stage's reward, so 30 gives 9 and 20 gives 6. Only
        // diamonds take a second draw, which is the amount itself.
        const char* draws;
        int gold, points, diamonds;
        const char* element;
    } cases[] = {{"32", 9, 0, 0, "Gold"},
                 {"33", 0, 6, 0, "Attribute"},
                 {"66", 0, 6, 0, "Attribute"},
                 {"67 3", 0, 0, 3, "Diamond"},
                 {"99 1", 0, 0, 1, "Diamond"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draws);
        // These two draws only bring the pig, whose button starts the video. The draws for the
        // bonus are queued later.
        enter("set account.UnlockedStage 2\ndraw 0 0");
        run("wait 4\npress Canvas/MainAdScript/AdB");
        ASSERT_TRUE(app_->rewardedVideo().showing());
        app_->rewardedVideo().finishVideo();
        // The numbers are queued after the video has finished and still decide the bonus, so the
        // payout happens in the next two frames and not inside finishVideo.
        run(std::string("draw ") + c.draws + "\nframes 2\nexpect-state MainAdScript AdPlay");
        EXPECT_EQ(account().SelectedUser.GameGold, c.gold);
        EXPECT_EQ(account().SelectedUser.GameAttribute, c.points);
        EXPECT_EQ(account().SelectedUser.GameDiamond, c.diamonds);
        run(std::string("expect-exists Canvas/Currencies/") + c.element + "/Value/RewardText true\nwait 0.4");
        // Just one of the three amounts is not zero in each case, so the sum is the number its
        // counter has to show.
        const int shownAmount = c.gold + c.points + c.diamonds;
        EXPECT_EQ(shown(std::string("Canvas/Currencies/") + c.element + "/Value"),
                  std::to_string(shownAmount));
        run("wait 1\nexpect-state MainAdScript Gone\nexpect-active Canvas/MainAdScript/AdB false");
    }
}

TEST_F(MainScriptTest, ASkippedVideoOrTheTutorialPaysNothing) {
    enter("set account.UnlockedStage 2\ndraw 0 0");
    run("wait 4\npress Canvas/MainAdScript/AdB");
    ASSERT_TRUE(app_->rewardedVideo().showing());
    app_->rewardedVideo().skipVideo();
    run("frames 3\nexpect account.GameGold == 0\nexpect account.GameAttribute == 0\nexpect "
        "account.GameDiamond == 0");
    // A skipped video leaves the carrier flying, so its button can be pressed again for the next
    // check.
    run("expect-state MainAdScript Pig");
    app_->rewardedVideo().setReady(false);
    run("clear-log\npress Canvas/MainAdScript/AdB\nexpect-log \"AD FAIL\"");
    // The video is made ready again so that only the tutorial can stop the two direct calls that
    // follow.
    app_->rewardedVideo().setReady(true);
    run("set account.Tutorialing true\ncall MainScript MainScript.ShowRewarded\ncall MainScript "
        "MainScript.getAdReward");
    EXPECT_FALSE(app_->rewardedVideo().showing());
    run("frames 2\nexpect account.GameGold == 0\nexpect account.GameDiamond == 0");
}

TEST_F(MainScriptTest, TheResetStartsANewAccountAndItsTutorialAfresh) {
    enter("set account.GameGold 500\nset account.UnlockedStage 9");
    // Moved away from its starting value so that the -1 after the reset shows a real change.
    account().SelectedUser.TutorialTextIndex = 40;
    run("press Canvas/SettingButton\nwait 0.5\npress Canvas/Setting/Body/ResetButton\nwait 0.4");
    // The reset asks first; cancelling keeps the account.
    run("press Canvas/Setting/Body/ResetConfirm/Body/CancelButton\nwait 0.4\nexpect account.GameGold == 500");
    // Cancelling closes only the question; the settings panel behind it stays open and selected.
    run("expect-state Canvas/Setting/Body/ResetConfirm Closed\nexpect-state Setting StageSelect\nexpect "
        "hub.SelectedI == 1");
    run("press Canvas/Setting/Body/ResetButton\nwait 0.4\npress "
        "Canvas/Setting/Body/ResetConfirm/Body/ConfirmButton");
    // The account is checked with no wait after the confirming press, so it must be reset before
    // the hub loads again.
    EXPECT_EQ(account().SelectedUser.GameGold, 0);
    EXPECT_EQ(account().SelectedUser.UnlockedStage, 1);
    EXPECT_TRUE(account().SelectedUser.Tutorialing);
    EXPECT_EQ(account().SelectedUser.TutorialTextIndex, -1);
    // Starts at -1, which is no scene, so the test fails if nothing is loaded within the wait.
    int loaded = -1;
    // The listener is added after the press and still hears the load, so the hub is loaded again a
    // little later and not during the press.
    world().scenes().onLoaded([&loaded](int index) { loaded = index; });
    run("wait 0.7");
    EXPECT_EQ(loaded, SceneCode::Hub);
}

}  // namespace
}  // namespace game::testing
