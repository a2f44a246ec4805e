// The refusal hints: with the setting on, the three refusals that cost a player money or a locked round
// answer with the refusal sound, a shake of the control and a line above it; with it off (the default)
// they stay as silent as ever; the other refusals of the same buttons never hint.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Settings.h"
#include "engine/render/UIRect.h"
#include "game/presentation/RefusalHint.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

constexpr const char* kRefusal = "sound/fx_24";

struct Case {
    const char* what;
    const char* setup;    // a script that reaches the screen
    const char* control;  // the control pressed and refused
    const char* line;     // the line shown with hints on; "" for none
};

class RefusalHints : public GameApp, public ::testing::WithParamInterface<std::tuple<Case, bool>> {
  protected:
    void hints(bool on) {
        engine::Settings s = app_->settings().get();
        s.refusalHints = on;
        app_->settings().set(s);
    }
    RefusalHint& hint() {
        auto* h = object("Canvas/RefusalHint").get<RefusalHint>();
        if (!h) throw std::runtime_error("no hint");
        return *h;
    }
};

TEST_P(RefusalHints, SoundShakeAndLineOnlyWhenAskedFor) {
    const auto& [c, on] = GetParam();
    SCOPED_TRACE(std::string(c.what) + (on ? ", hints on" : ", hints off"));
    ASSERT_TRUE(run(c.setup));
    hints(on);
    auto* rect = object(c.control).get<engine::UIRect>();
    ASSERT_NE(rect, nullptr);
    const engine::Vec2 home = rect->anchoredPosition;
    ASSERT_TRUE(run(std::string("clear-sound\npress ") + c.control + "\nframes 3"));
    const bool expected = on && *c.line;
    ASSERT_TRUE(run(std::string("expect-effect ") + kRefusal + " " + (expected ? "1" : "0")));
    EXPECT_EQ(hint().shownLine(), expected ? c.line : "");
    EXPECT_EQ(hint().shaking(), expected);
    if (expected) {
        EXPECT_NE(rect->anchoredPosition.x, home.x) << "the control swings";
    }
    ASSERT_TRUE(run("wait 2"));
    EXPECT_EQ(rect->anchoredPosition.x, home.x) << "and comes to rest where it was";
    EXPECT_EQ(rect->anchoredPosition.y, home.y);
    EXPECT_EQ(hint().shownLine(), "") << "the line is gone again";
}

// The hub outside the tutorial, with the purses as the case wants them.
#define HUB(setup) "start 1\nset account.Tutorialing false\n" setup "\nload 1\nwait 0.7\n"

const Case kCases[] = {
    {"gold for ten diamonds with none", HUB("set account.GameDiamond 0")
     "press Canvas/Currencies/Diamond/PlusButton\nwait 0.5",
     "Canvas/DiaScreen/Body/GoldOffer/BuyButton", "다이아가 부족합니다"},
    {"the banner for 100 diamonds with 99", HUB("set account.GameDiamond 99")
     "press Canvas/Currencies/Diamond/PlusButton\nwait 0.5",
     "Canvas/DiaScreen/Body/BannerOffer/BuyButton", "다이아가 부족합니다"},
    {"play on a locked round", HUB("set account.UnlockedStage 3")
     "press Canvas/BattleButton\nwait 0.5\npress Canvas/StageSelectScript/Body/Map/Round4\nwait 0.3",
     "Canvas/StageSelectScript/Body/Info/PlayButton", "잠긴 스테이지입니다"},
    {"BUY with 99 of 800 gold", "start 2\nset account.GameGold 99\nload 2\nwait 0.5\npress Canvas/Unit1",
     "Canvas/BuyButton", "골드가 부족합니다"},
    {"BUY of a unit out of order", "start 2\nset account.GameGold 99999\nload 2\nwait 0.5\npress Canvas/Unit3",
     "Canvas/BuyButton", ""},
};

#undef HUB

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalHints, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return "Case" + std::to_string(info.index / 2) + (std::get<1>(info.param) ? "On" : "Off");
                         });

}  // namespace
}  // namespace game::testing
