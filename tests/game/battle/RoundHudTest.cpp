// The round's HUD and decorations: what stays shown beside the reward panel lies clear of it, the glows
// pulse, the numbers of quick blows stand apart and a dash's effect does not linger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "engine/render/UITree.h"
#include "game/battle/PlayerDamageText.h"
#include "game/battle/PlayerscRound.h"

namespace game::testing {
namespace {

class RoundHud : public PlayerscRound {};

// The strict comparisons let rectangles that merely share an edge pass as clear: if a spans x 0 to
// 10 and b starts at 10, the test 10 < 10 is false and there is no overlap.
bool overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Climbs the parents by address, starting with the object itself, so an object counts as inside
// itself. The panel's own image is therefore skipped together with its children.
bool inside(engine::GameObject& o, const engine::GameObject& ancestor) {
    for (engine::GameObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

TEST_F(RoundHud, NothingShownBesideTheRewardPanelOverlapsIt) {
    start({.kind = "", .chestX = 1.2f});
    run("hold BattleRound/Canvas/MoveButton\nframes 24\nrelease\nwait 2");
    engine::GameObject& panel = object("RewardPanel");
    // The panel must be open before its rectangle is worth comparing, so the test stops here if
    // the dash never reached the chest at x 1.2.
    ASSERT_TRUE(panel.activeInHierarchy()) << "the dash did not open the chest";
    const engine::Rect panelRect = panel.get<engine::UIRect>()->canvasRect();
    int shown = 0;
    engine::ui::walk(*world().findWithTag("Canvas"), [&](engine::GameObject& o) {
        auto* rect = o.get<engine::UIRect>();
        // A rectangle without an image or text draws nothing itself, so plain layout nodes may lie
        // across the panel without failing the test.
        if (!rect || inside(o, panel) || !(o.get<engine::UIImage>() || o.get<engine::UIText>())) return;
        ++shown;
        EXPECT_FALSE(overlap(rect->canvasRect(), panelRect)) << o.name() << " under the reward panel";
    });
    // Without this count the test would pass on a walk that compared nothing at all.
    EXPECT_GT(shown, 0);
}

TEST_F(RoundHud, TheChestAndTheKnightsPortraitGlow) {
    start({.kind = "", .chestX = 5});
    engine::Color* glows[] = {
        &object("Chest/Glow").get<engine::SpriteRenderer>()->color,
        &object("BattleRound/Canvas/Status/PortraitGlow").get<engine::UIImage>()->color,
    };
    float before[2];
    // The starting alphas are copied before any frame runs, because the pointers read the live
    // colours. The check after three frames needs both glows to be on the rising part of their
    // pulse, and below 0.7.
    for (int i = 0; i < 2; ++i) before[i] = glows[i]->a;
    frames(3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(glows[i]->a, before[i]) << "not pulsing";
        EXPECT_LT(glows[i]->a, 0.7f);
    }
}

TEST_F(RoundHud, NumbersOfQuickBlowsStandApart) {
    start({.enemyX = 3});
    for (const char* name : {"fx/DamageText", "fx/KnightDamageText"}) {
        SCOPED_TRACE(name);
        const engine::Template& t = *world().templates().find(name);
        engine::GameObject& first =
            PlayerDamageText::show(world(), t, *world().findWithTag("Canvas"), &body(), "-12");
        frames(18);  // the next strike of a quick chain
        engine::GameObject& second =
            PlayerDamageText::show(world(), t, *world().findWithTag("Canvas"), &body(), "-34");
        // One more frame runs before either rectangle is read, so both are measured at the same
        // moment, 19 frames into the first number's life.
        frames(1);
        auto* text = first.getInChildren<engine::UIText>();
        const engine::Rect a = text->gameObject().get<engine::UIRect>()->canvasRect();
        const engine::Rect b =
            second.getInChildren<engine::UIText>()->gameObject().get<engine::UIRect>()->canvasRect();
        // Compares vertical centres, so either number may be the upper one. With a font size of
        // 30, centres at y 100 and 130 pass, while 100 and 129 fail.
        EXPECT_GE(std::abs((a.y + a.h / 2) - (b.y + b.h / 2)), float(text->fontSize)) << "the digits overlap";
        // Gives this pair time to go before the next template's numbers appear on the same canvas.
        frames(60);
    }
}

TEST_F(RoundHud, ADashsEffectSweepsOnAndIsGoneWithinASecond) {
    start({.kind = ""});
    run("hold BattleRound/Canvas/MoveButton\nframes 24\nrelease");
    engine::GameObject* fx = world().find("DashEffect");
    ASSERT_NE(fx, nullptr) << "no dash effect";
    // The reference is taken while the effect exists, because the raw pointer must not be used
    // once the object is destroyed; the reference can still be asked whether it is alive.
    const engine::ObjectRef ref = fx->ref();
    frames(60);
    EXPECT_FALSE(ref.alive()) << "the effects of past dashes would pile up along the road";
}

}  // namespace
}  // namespace game::testing
