// The desktop settings panel, from the hub and from the round menu: each press changes the settings
// file and what it governs at once, and the focus stays inside the panel.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/input/FocusNavigator.h"
#include "engine/platform/Settings.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIText.h"
#include "scenarios/integration/WholeGame.h"

namespace game::testing {
namespace {

// Plays the whole game through scripts and looks into the panel's objects directly.
class DesktopSettings : public WholeGame {
  protected:
    // A missing row gives "(none)", so the comparison fails with a readable text instead of a null
    // access. The row found must carry a UIText.
    std::string shown(const std::string& row) {
        engine::GameObject* o = find(row);
        return o ? o->get<engine::UIText>()->text : "(none)";
    }
    // Walks from the object itself up to its root, so the panel counts as inside too.
    bool insidePanel(engine::GameObject& o) {
        for (engine::GameObject* p = &o; p; p = p->parent())
            if (p->name() == "DesktopSettings") return true;
        return false;
    }
};

TEST_F(DesktopSettings, FromTheHubEveryPressIsSavedAndAppliedAtOnce) {
    ASSERT_TRUE(run("start 1\nset account.Tutorialing false\nload 1\nwait 1\npress SettingButton\nwait 0.8\n"
                    "press DesktopSettingsButton\nwait 0.2\nexpect-active DesktopSettings true"));
    const std::string body = "Canvas/DesktopSettings/Body/";
    EXPECT_EQ(shown(body + "Music/Value"), "100");
    // A press moves the volumes by 10 and the shake by 25: two on Music give 80, one on Effects
    // 90, one on Shake 75.
    run("press " + body + "Music/Down\npress " + body + "Music/Down\npress " + body + "Effects/Down\npress " + body +
        "Shake/Down\npress " + body + "Rumble/Switch\npress " + body + "Hints/Switch");
    EXPECT_EQ(shown(body + "Music/Value"), "80");
    EXPECT_EQ(shown(body + "Shake/Value"), "75%");
    EXPECT_EQ(shown(body + "Rumble/Switch/Value"), "꺼짐");
    // The mixer works in 0 to 1, the file in percent, so 80 becomes 0.8.
    EXPECT_FLOAT_EQ(app_->audio().musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(app_->audio().effectsVolume(), 0.9f);
    // Reads the file afresh while the panel is still open, which shows that saving does not wait
    // for it to close.
    engine::Settings saved = engine::loadSettings(dir_.string()).settings;
    EXPECT_EQ(saved.musicVolume, 80);
    EXPECT_EQ(saved.effectsVolume, 90);
    EXPECT_EQ(saved.screenShake, 75);
    EXPECT_FALSE(saved.rumble);
    EXPECT_TRUE(saved.refusalHints);
    EXPECT_TRUE(user().sound) << "the game's own sound switch is never touched";

    // From 80, eight presses reach 0 and the other four must not go below it.
    for (int i = 0; i < 12; ++i) run("press " + body + "Music/Down");
    EXPECT_EQ(engine::loadSettings(dir_.string()).settings.musicVolume, 0) << "volume stops at 0";
    EXPECT_TRUE(user().sound);

    for (engine::UIButton* b : app_->focusNavigator().reachable())
        EXPECT_TRUE(insidePanel(b->gameObject())) << b->gameObject().name();
    run("press " + body + "CloseButton\nwait 0.2\nexpect-active DesktopSettings false\nexpect-active Setting true");
}

TEST_F(DesktopSettings, TheRoundMenuOpensItAndItHoldsTheFocus) {
    ASSERT_TRUE(run("start 7\nset account.Tutorialing false\nload 7\nwait 0.6\npress RoundMenuButton\nwait 0.6\n"
                    "press SettingsButton\nwait 0.2\nexpect-active DesktopSettings true"));
    std::vector<engine::UIButton*> reach = app_->focusNavigator().reachable();
    // Without this, an empty list would pass the loop below unchecked.
    ASSERT_FALSE(reach.empty());
    for (engine::UIButton* b : reach) EXPECT_TRUE(insidePanel(b->gameObject())) << b->gameObject().name();
    // A tap outside the panel closes only the panel; the round menu beneath stays open.
    run("tap 30 690\nwait 0.2\nexpect-active DesktopSettings false\nexpect-active RoundMenu true");
}

}  // namespace
}  // namespace game::testing
