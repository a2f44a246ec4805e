// The hub as a player meets it: from the title through the stage selection into a stage and back with
// the round's pay on the panel, and the hub's screens drawn where they belong.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "WholeGame.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace game::testing {
namespace {

class HubWay : public WholeGame {
  protected:
    // Draws the current state first, then samples every eighth pixel from offset 4; at 1280 by 720
    // that is 160 by 90, or 14400 points. A blank or nearly blank screen gives a very low count.
    size_t distinctColours() {
        app_->renderer().render();
        const engine::Renderer& r = app_->renderer();
        std::set<uint32_t> seen;
        for (int y = 4; y < r.height(); y += 8)
            for (int x = 4; x < r.width(); x += 8) {
                engine::Pixel p = r.pixel(x, y);
                // Packs the three channels into one key and leaves alpha out: 1, 2, 3 becomes
                // 0x010203.
                seen.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
            }
        return seen.size();
    }
    // Touching edges count as inside, and half a unit of overshoot on each side is allowed for
    // rounding.
    static bool inside(engine::Rect inner, engine::Rect outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.w <= outer.x + outer.w + 0.5f && inner.y + inner.h <= outer.y + outer.h + 0.5f;
    }
    // Every text of the open panel shows something and lies within the panel (its title ribbon rides
    // over the top rim) and the screen.
    void expectTextsInside(const std::string& panel) {
        engine::GameObject* body = find(panel + "/Body");
        ASSERT_NE(body, nullptr) << panel;
        engine::Rect frame = body->get<engine::UIRect>()->screenRect();
        EXPECT_TRUE(inside(frame, {0, 0, 1280, 720})) << panel;
        // Widened only after the panel itself was checked against the screen, so the 40 extra
        // units serve the texts alone.
        frame.h += 40;
        int texts = 0;
        // The lambda calls itself through this named std::function, which it captures by
        // reference, to walk the whole tree below the body depth first.
        std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
            if (auto* t = o.get<engine::UIText>()) {
                ++texts;
                EXPECT_FALSE(t->text.empty()) << o.name();
                EXPECT_TRUE(inside(o.get<engine::UIRect>()->screenRect(), frame))
                    << panel << ": " << o.name();
            }
            for (engine::Transform* c : o.transform().children()) visit(c->gameObject());
        };
        visit(*body);
        // Without a minimum, a panel with no texts would pass, as the checks above would never
        // run.
        EXPECT_GE(texts, 5) << panel;
    }
};

// The reward is called directly instead of playing the road. The first round pays 30 gold and 20
// attribute points, and the scripted draw of 80 leaves the gold at 30. Back in the hub the labels
// must show the new balances, and UnlockedStage 2 means that Round2 is open while Round3 stays
// locked.
TEST_F(HubWay, FromTheTitleThroughAStageAndBackWithTheNewBalances) {
    run(R"(
boot
set account.Tutorialing false
press Canvas/StartButton
waitfor-scene 1 3
wait 0.5
expect-text Canvas/Currencies/Gold/Value 0
press Canvas/BattleButton
wait 0.5
expect-state StageSelectScript StageSelect
press Canvas/StageSelectScript/Body/Map/Round1
press Canvas/StageSelectScript/Body/Info/PlayButton
waitfor-scene 7 2
expect game.SelectedStage == 0
wait 0.5
call GameManager Playersc.getReward
wait 1.4
draw 80
wait 1.5
expect account.GameGold == 30
expect account.GameAttribute == 20
press MainMenuButton
waitfor-scene 1 3
wait 0.5
expect-text Canvas/Currencies/Gold/Value 30
expect-text Canvas/Currencies/Attribute/Value 20
expect stages.UnlockedStage == 2
expect stages.SelectedStageNumber == 0
expect-state Canvas/StageSelectScript/Body/Map/Round2/Lock Unlocked
expect-state Canvas/StageSelectScript/Body/Map/Round3/Lock Locked
)");
}

TEST_F(HubWay, TheHubItsDiamondScreenAndItsStagePanelAreDrawnInPlace) {
    // The account is changed before the load, so the hub scene starts with these values.
    run("start 1\nset account.Tutorialing false\nset account.GameDiamond 30\nload 1\nwait 0.7");
    const size_t hub = distinctColours();
    EXPECT_GE(hub, 40u);
    run("press Canvas/Currencies/Diamond/PlusButton\nwait 0.5");
    expectTextsInside("Canvas/DiaScreen");
    // The comma operator renders first and then reads the pixel, so the sample shows the open
    // diamond screen and not an earlier frame.
    const engine::Pixel centre = (app_->renderer().render(), app_->renderer().pixel(640, 360));
    EXPECT_GE(distinctColours(), 30u);
    run("back\nwait 0.5\npress Canvas/BattleButton\nwait 0.5");
    expectTextsInside("Canvas/StageSelectScript");
    EXPECT_GE(distinctColours(), 30u);
    // Needs no render of its own because distinctColours has just drawn this state; keep it after
    // that call.
    const engine::Pixel map = app_->renderer().pixel(640, 300);
    // One differing channel is enough to tell the map from the diamond screen's centre.
    EXPECT_FALSE(map.r == centre.r && map.g == centre.g && map.b == centre.b) << "the stage map is drawn";
    run("back\nwait 0.5\npress Canvas/SettingButton\nwait 0.5");
    expectTextsInside("Canvas/Setting");
}

}  // namespace
}  // namespace game::testing
