// The settings panel's language row at the hub, in a round and in the tutorial: the very next frame
// shows the scene and the panel in the other language, and the choice is written for the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShownTexts.h"
#include "WholeGame.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextFit.h"
#include "engine/render/UIText.h"
#include "engine/text/Translator.h"

namespace game::testing {
namespace {

class LanguageSwitch : public WholeGame {
  protected:
    std::vector<engine::ShownText> frame() { return drawnTexts(app_->renderer()); }
    // What the element `path` shows in the frame drawn now ("" when it is not drawn).
    std::string shownBy(const std::string& path) {
        const auto* text = object(path).get<engine::UIText>();
        for (const engine::ShownText& t : frame())
            if (t.source == text) return t.text;
        return "";
    }
    size_t koreanTexts() {
        size_t n = 0;
        for (const engine::ShownText& t : frame()) n += hasHangul(t.text);
        return n;
    }
};

TEST_F(LanguageSwitch, TheLanguageRowChangesTheShownTextsAtOnceWhereverThePanelOpens) {
    constexpr const char* kHubPanel = "Canvas/DesktopSettings";
    constexpr const char* kRoundPanel = "BattleRound/Canvas/RoundMenu/DesktopSettings";
    constexpr const char* kOpenRound = "press RoundMenuButton\nwait 1\npress SettingsButton\nwait 1";
    constexpr const char* kCloseRound =
        "press BattleRound/Canvas/RoundMenu/DesktopSettings/Body/CloseButton\nwait 1\npress ResumeButton\nwait 1";
    struct Case {
        const char* place;
        const char* reach;  // the place
        const char* open;   // the settings panel opened there
        const char* panel;
        const char* close;  // back to the scene
        const char* probe;  // a text of the scene
    } cases[] = {
        {"the hub",
         "start 1\nset account.Tutorialing false\nload 1\nwait 1",
         "press Canvas/SettingButton\nwait 1\npress DesktopSettingsButton\nwait 1", kHubPanel, "press Canvas/DesktopSettings/Body/CloseButton\nwait 1", "Canvas/ShopButton/Label"},
        {"a round",
         "start 7\nset account.Tutorialing false\nload 7\nwait 1", kOpenRound, kRoundPanel, kCloseRound, "BattleRound/Canvas/MoveButton/Label"},
        {"the tutorial round",
         "boot\nset account.TutorialTextIndex 16\nload 5\nwait 1", kOpenRound, kRoundPanel, kCloseRound, "TutorialCanvas/Tutorial/Line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        TearDown();
        SetUp();
        ASSERT_TRUE(run(c.reach));
        ASSERT_TRUE(run(c.open));
        const std::string label = std::string(c.panel) + "/Body/Language/Label";
        const std::string row = std::string("press ") + c.panel + "/Body/Language/Switch";
        EXPECT_EQ(shownBy(label), "언어");

        ASSERT_TRUE(run(row));
        EXPECT_EQ(shownBy(label), "Language") << "the panel itself at once";
        EXPECT_EQ(koreanTexts(), 0u) << "and every other text of the next frame";
        EXPECT_EQ(engine::loadSettings(dir_.string()).settings.language, "en") << "written for the next start";
        ASSERT_TRUE(run(c.close));
        const std::string english = shownBy(c.probe);
        EXPECT_FALSE(english.empty()) << c.probe << " is not drawn";
        EXPECT_FALSE(hasHangul(english)) << english;
        EXPECT_EQ(koreanTexts(), 0u);

        ASSERT_TRUE(run(c.open));
        ASSERT_TRUE(run(row));
        EXPECT_EQ(shownBy(label), "언어") << "and back";
        EXPECT_EQ(engine::loadSettings(dir_.string()).settings.language, "ko");
        ASSERT_TRUE(run(c.close));
        EXPECT_GT(koreanTexts(), 0u);
    }
}

}  // namespace
}  // namespace game::testing
