// The tutorial's two rounds played as a new player plays them: taps, the move button, a swipe, the
// parry in its window, the reward panel, the next-stage button, the boss duel traced and the
// main-menu button, with every line's speaker, text, dialogue and picture checked as it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/input/DesktopControls.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "engine/render/UITree.h"
#include "game/SceneMap.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"
#include "game/boss/BossScript.h"
#include "game/tutorial/TutorialLines.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/tutorial/TutorialScript.h"
#include "scenarios/integration/ShownTexts.h"
#include "support/PlayerscProbe.h"
#include "scenarios/integration/WholeGame.h"

namespace game::testing {
namespace {

constexpr const char* kOverlay = "TutorialCanvas/Tutorial";
constexpr const char* kMove = "BattleRound/Canvas/MoveButton";
constexpr const char* kAttack = "BattleRound/Canvas/Combat/AttackButton";
constexpr const char* kParry = "BattleRound/Canvas/Combat/ParryButton";
// A point of the screen that holds no control in either round (below the minimap, between the gauges).
constexpr const char* kTap = "tap 640 620";

// The lines that wait for an action (a press anywhere does not move them on), of the three scenes.
const std::set<int> kWaitLines = {2, 3, 13, 16, 23, 25, 26, 29, 31, 34, 36, 38, 40, 42, 44, 45, 53, 62, 64};
// The control each waiting line's pointer marks.
const std::map<int, std::string> kPointed = {
    {2, "Canvas/BattleButton"},
    {13, "Canvas/tutorialStageScript/Body/TutorialRound"},
    {16, "Canvas/tutorialStageScript/Body/PlayButton"},
    {23, kMove}, {25, kMove}, {26, kMove}, {40, kMove},
    {31, kAttack}, {38, kAttack},
    {36, kParry},
    {44, "GoldButton"},
    {53, "NextStageButton"},
    {64, "BossRound/Canvas/RewardPanel/Rewards/MainMenuButton"},
};
constexpr const char* kTutorialPanel = "Canvas/tutorialStageScript";

// What each line talks about or waits for, as its text and its way on name it: the box and the picture
// card keep clear of these while they show (a screen element, or a world object's sprite).
constexpr const char* kPanelBody = "Canvas/tutorialStageScript/Body/";
constexpr const char* kRewards = "BattleRound/Canvas/RewardPanel/Rewards/";
constexpr const char* kRoulettes = "BattleRound/Canvas/RewardPanel/Roulettes/";
const std::vector<std::string> kCubes = {"tag:cube0", "tag:cube1", "tag:cube2", "tag:cube3", "tag:cube4",
                                         "tag:cube5", "tag:cube6", "tag:cube7", "tag:cube8"};
std::vector<std::string> cubesAnd(std::vector<std::string> more) {
    more.insert(more.end(), kCubes.begin(), kCubes.end());
    return more;
}
constexpr float kFigureMargin = 40;  // screen pixels kept clear around the boss's idle frame
constexpr float kRingBand = 16;      // the pointer's frame: its band's width, from the frame's edge in
const std::map<int, std::vector<std::string>> kAbout = {
    // hub
    {1, {"Canvas/BattleButton"}},
    {2, {"Canvas/BattleButton"}},
    {12, {std::string(kPanelBody) + "TutorialRound", std::string(kPanelBody) + "Gold",
          std::string(kPanelBody) + "Attribute"}},
    {13, {std::string(kPanelBody) + "TutorialRound"}},
    {16, {std::string(kPanelBody) + "PlayButton", std::string(kPanelBody) + "Gold",
          std::string(kPanelBody) + "Attribute"}},
    // battle round
    {17, {"tag:Player"}},
    {22, {kMove, "BattleRound/Canvas/Status/StaminaBar", "tag:Player"}},
    {23, {kMove}},
    {24, {kMove, "BattleRound/Canvas/MoveUI"}},
    {25, {kMove, "BattleRound/Canvas/MoveUI"}},
    {26, {kMove, "BattleRound/Canvas/MoveUI"}},
    {27, {"BattleRound/Canvas/Status/StaminaBar"}},
    {30, {kAttack, "tag:Player", "tag:Enemy"}},
    {31, {kAttack}},
    {32, {kAttack, "BattleRound/Canvas/Status/StaminaBar", "tag:Enemy"}},
    {33, {kParry, "tag:Enemy"}},
    {35, {kParry, "BattleRound/Canvas/Combat/ParryGauge"}},
    {36, {kParry, "BattleRound/Canvas/Combat/ParryGauge"}},
    {37, {"tag:Player", "tag:Enemy"}},
    {39, {"tag:Chest"}},
    {40, {kMove}},
    {41, {std::string(kRewards) + "GoldCounter", std::string(kRewards) + "AttributeCounter",
          std::string(kRewards) + "RandomAmount", std::string(kRoulettes) + "RandomSpot",
          std::string(kRoulettes) + "RandomSpot/RandomLabel"}},
    {43, {std::string(kRewards) + "GoldButton", std::string(kRewards) + "AttributeButton",
          std::string(kRewards) + "GoldCounter", std::string(kRewards) + "AttributeCounter"}},
    {44, {std::string(kRewards) + "GoldButton"}},
    {46, {std::string(kRewards) + "VideoButton", std::string(kRewards) + "RandomAmount",
          std::string(kRoulettes) + "RandomSpot", std::string(kRoulettes) + "RandomSpot/RandomLabel",
          std::string(kRoulettes) + "VideoSpot", std::string(kRoulettes) + "VideoSpot/VideoLabel"}},
    {47, {std::string(kRewards) + "VideoButton"}},
    {48, {std::string(kRewards) + "MainMenuButton"}},
    {49, {std::string(kRewards) + "MainMenuButton"}},
    {50, {std::string(kRewards) + "RetryButton"}},
    {51, {std::string(kRewards) + "RetryButton"}},
    {52, {std::string(kRewards) + "NextStageButton"}},
    {53, {std::string(kRewards) + "NextStageButton"}},
    // boss round
    {54, cubesAnd({"KnightBody", "BossBody", "BossRound/Canvas/BossGauge/Phase"})},
    {60, cubesAnd({"KnightBody", "BossBody", "BossRound/Canvas/BossGauge/Phase"})},
    {63, {"BossRound/Canvas/RewardPanel/Rewards/MainMenuButton", "BossRound/Canvas/BossGauge/Phase",
          "BossRound/Canvas/RewardPanel/Rewards/Title", "BossRound/Canvas/RewardPanel/Rewards/GoldCounter",
          "BossRound/Canvas/RewardPanel/Rewards/AttributeCounter", "BossRound/Canvas/RewardPanel/Rewards/GoldButton",
          "BossRound/Canvas/RewardPanel/Rewards/AttributeButton"}},
    {64, {"BossRound/Canvas/RewardPanel/Rewards/MainMenuButton", "BossRound/Canvas/BossGauge/Phase"}},
};

// The control whose word the picture shown at a line writes over itself: the same word as the control.
const std::map<int, std::string> kPictureWord = {
    {2, "Canvas/BattleButton/Label"},
    {16, "Canvas/tutorialStageScript/Body/PlayButton/Label"},
    {22, std::string(kMove) + "/Label"}, {23, std::string(kMove) + "/Label"},
    {24, std::string(kMove) + "/Label"}, {25, std::string(kMove) + "/Label"},
    {35, std::string(kParry) + "/ParryLabel"}, {36, std::string(kParry) + "/ParryLabel"},
    {46, std::string(kRewards) + "VideoButton"}, {47, std::string(kRewards) + "VideoButton"},
    {48, std::string(kRewards) + "MainMenuButton"}, {49, std::string(kRewards) + "MainMenuButton"},
    {50, std::string(kRewards) + "RetryButton"}, {51, std::string(kRewards) + "RetryButton"},
    {52, std::string(kRewards) + "NextStageButton"}, {53, std::string(kRewards) + "NextStageButton"},
    {63, "BossRound/Canvas/RewardPanel/Rewards/MainMenuButton"},
    {64, "BossRound/Canvas/RewardPanel/Rewards/MainMenuButton"},
};

class TutorialRounds : public WholeGame {
  protected:
    // What the overlay should show: the lines' values applied one after the other, empty entries
    // leaving what the line before left.
    struct Shown {
        std::string speaker, text;
        bool dialogue = true;
        int picture = 0;  // 0: hidden
    };

    void enterScene(const char* table) {
        script_ = TutorialScript::load(assetPath(table));
        shown_ = Shown{};
    }

    int line() { return user().TutorialTextIndex; }

    // The tutorial has just moved to `expected`: the overlay shows that line.
    void expectLine(int expected) {
        ASSERT_EQ(line(), expected);
        SCOPED_TRACE("line " + std::to_string(expected));
        const size_t k = size_t(expected);
        if (!script_.TutorialCName[k].empty()) shown_.speaker = script_.TutorialCName[k];
        if (!script_.TutorialText[k].empty()) shown_.text = script_.TutorialText[k];
        if (script_.TutorialTextBack[k] != 0)
            shown_.dialogue = script_.TutorialTextBack[k] == TutorialScript::kShow;
        if (script_.TutorialScreen[k] != 0) shown_.picture = std::max(script_.TutorialScreen[k], 0);

        const std::string o = kOverlay;
        EXPECT_TRUE(active(o));
        EXPECT_EQ(textOf(o + "/Speaker"), shown_.speaker);
        EXPECT_EQ(textOf(o + "/Line"), shown_.text);
        for (const char* part : {"/Speaker", "/Line", "/Box", "/Badge"})
            EXPECT_EQ(active(o + part), shown_.dialogue) << part;
        EXPECT_EQ(active(o + "/Picture"), shown_.picture > 0);
        if (shown_.picture > 0) {
            const auto& images = world().findObjectOfType<TutorialOverlay>()->TutorialScreenImage;
            ASSERT_LE(size_t(shown_.picture), images.size());
            EXPECT_FALSE(images[size_t(shown_.picture) - 1].empty());
            EXPECT_EQ(find(o + "/Picture")->get<engine::UIImage>()->sprite,
                      images[size_t(shown_.picture) - 1]);
            // The words of the control it shows, written over it as the control reads, inside the card.
            auto word = kPictureWord.find(expected);
            const std::string label = o + "/Picture/Label0";
            EXPECT_EQ(textOf(label), word == kPictureWord.end() ? "" : textOf(word->second));
            if (word != kPictureWord.end()) {
                const engine::Rect l = rectOf(label), card = rectOf(o + "/Picture");
                EXPECT_TRUE(l.x >= card.x && l.y >= card.y && l.x + l.w <= card.x + card.w &&
                            l.y + l.h <= card.y + card.h);
            }
        }
        expectGuide(expected);
        expectClear(expected);
    }

    // Where `name` is drawn on screen: its UI rect, or the visible pixels of its sprite's quad in the
    // frame just drawn (a sprite's image has transparent margins around the figure).
    std::optional<engine::Rect> drawnRect(const std::string& name) {
        engine::GameObject* o = find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        if (!o || !o->activeInHierarchy()) return std::nullopt;
        if (auto* r = o->get<engine::UIRect>()) return r->screenRect();
        const auto* sprite = o->get<engine::SpriteRenderer>();
        for (const engine::DrawCommand& c : app_->renderer().drawList().commands()) {
            if (!sprite || c.source != sprite || c.kind != engine::DrawCommand::Kind::Quad) continue;
            const engine::Rect quad{c.centre.x - c.w / 2, c.centre.y - c.h / 2, c.w, c.h};
            const auto& image = app_->renderer().sprites().get(*c.sprite);
            if (!image.measured || image.width <= 0 || image.height <= 0) return quad;
            const float kx = c.w / float(image.width), ky = c.h / float(image.height);
            const float left = float(c.flipX ? image.width - image.visibleX - image.visibleW : image.visibleX);
            const float top = float(c.flipY ? image.height - image.visibleY - image.visibleH : image.visibleY);
            return engine::Rect{quad.x + left * kx, quad.y + quad.h - (top + float(image.visibleH)) * ky,
                                float(image.visibleW) * kx, float(image.visibleH) * ky};
        }
        return std::nullopt;
    }

    static bool overlap(engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    // The layout check of a line: the box and the card stay on screen, apart, and clear of what the
    // line talks about.
    void expectClear(int line) {
        SCOPED_TRACE("the box and the card at line " + std::to_string(line));
        app_->renderer().render();
        const std::string o = kOverlay;
        std::vector<std::pair<std::string, engine::Rect>> shown;
        for (const char* part : {"/Box", "/Picture"})
            if (active(o + part)) shown.emplace_back(part, rectOf(o + part));
        const engine::Rect screen{0, 0, float(app_->renderer().width()), float(app_->renderer().height())};
        for (const auto& [part, r] : shown)
            EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.w && r.y + r.h <= screen.h)
                << part << " off screen at " << r.x << " " << r.y << " " << r.w << " " << r.h;
        if (active(o + "/Box")) {
            for (const char* part : {"/Badge", "/Speaker", "/Line"})
                EXPECT_TRUE(inside(rectOf(o + part), rectOf(o + "/Box"))) << part << " moves with the box";
        }
        if (shown.size() == 2) {
            EXPECT_FALSE(overlap(shown[0].second, shown[1].second)) << "the box on the card";
        }
        auto it = kAbout.find(line);
        if (it == kAbout.end()) return;
        for (const std::string& name : it->second) {
            std::optional<engine::Rect> about = drawnRect(name);
            if (!about) continue;  // not on screen at this line
            // The boss rears up and swings while a line shows: keep a margin around the frame measured.
            if (name == "BossBody")
                about = engine::Rect{about->x - kFigureMargin, about->y - kFigureMargin,
                                     about->w + 2 * kFigureMargin, about->h + 2 * kFigureMargin};
            for (const auto& [part, r] : shown)
                EXPECT_FALSE(overlap(r, *about))
                    << part << " (" << r.x << " " << r.y << " " << r.w << " " << r.h << ") covers " << name << " ("
                    << about->x << " " << about->y << " " << about->w << " " << about->h << ")";
        }
    }

    engine::Rect rectOf(const std::string& name) {
        engine::GameObject* o = find(name);
        auto* r = o ? o->get<engine::UIRect>() : nullptr;
        return r ? r->screenRect() : engine::Rect{};
    }

    // Where to press at `line`: the pointer on the control the line waits for while that control is
    // shown, nowhere else; the arrow at the corner of the box, else of the picture card, else of the
    // tutorial panel (line 3), at the lines a press moves on.
    void expectGuide(int line) {
        frames(1);
        SCOPED_TRACE("the guide at line " + std::to_string(line));
        const std::string o = kOverlay;
        auto it = kPointed.find(line);
        const bool pointed = it != kPointed.end() && active(it->second);
        ASSERT_EQ(active(o + "/Pointer"), pointed);
        if (pointed) {
            const engine::Rect c = rectOf(it->second), ring = rectOf(o + "/Pointer/Ring");
            // The frame's band is the outer 16 px of its image (tutorial/press_ring): clear of the control
            // and of its words.
            const engine::Rect within{ring.x + kRingBand, ring.y + kRingBand, ring.w - 2 * kRingBand,
                                      ring.h - 2 * kRingBand};
            std::vector<std::pair<std::string, engine::Rect>> framed = {{it->second, c}};
            if (std::optional<engine::Rect> words = labelRect(it->second)) framed.emplace_back("its words", *words);
            for (const auto& [part, r] : framed)
                EXPECT_TRUE(inside(r, within)) << "the frame (" << ring.x << " " << ring.y << " " << ring.w << " "
                                               << ring.h << ") around " << part << " (" << r.x << " " << r.y << " "
                                               << r.w << " " << r.h << ")";
            // What else the line talks about lies wholly inside the frame or off it, never under its band.
            if (auto about = kAbout.find(line); about != kAbout.end()) {
                for (const std::string& name : about->second) {
                    const std::optional<engine::Rect> r = drawnRect(name);
                    EXPECT_TRUE(!r || inside(*r, within) || !overlap(*r, ring))
                        << "the frame (" << ring.x << " " << ring.y << " " << ring.w << " " << ring.h << ") runs over "
                        << name << " (" << r->x << " " << r->y << " " << r->w << " " << r->h << ")";
                }
            }
            expectHandClear(line, it->second);
        }
        std::string surface;
        if (!kWaitLines.count(line) || line == TutorialLine::TutorialStagePanel) {
            if (active(o + "/Box"))
                surface = o + "/Box";
            else if (active(o + "/Picture"))
                surface = o + "/Picture";
            else if (line == TutorialLine::TutorialStagePanel)
                surface = kTutorialPanel;
        }
        ASSERT_EQ(active(o + "/Marker"), !surface.empty());
        if (!surface.empty()) {
            const engine::Rect r = rectOf(surface), m = rectOf(o + "/Marker");
            const engine::Vec2 mid{m.x + m.w / 2, m.y + m.h / 2};
            EXPECT_TRUE(mid.x > r.x + r.w * 0.75f && mid.x < r.x + r.w && mid.y > r.y && mid.y < r.y + r.h * 0.4f)
                << "the arrow at the lower right corner of " << surface;
        }
    }

    static bool inside(engine::Rect in, engine::Rect r) {
        return in.x >= r.x && in.y >= r.y && in.x + in.w <= r.x + r.w && in.y + in.h <= r.y + r.h;
    }

    // Where the words of `control` are drawn: its own text, else its child's (a button's label).
    std::optional<engine::Rect> labelRect(const std::string& control) {
        engine::GameObject* o = find(control);
        const engine::UIText* text = o ? o->getInChildren<engine::UIText>() : nullptr;
        if (!text) return std::nullopt;
        for (const engine::ShownText& t : drawnTexts(app_->renderer())) {
            if (t.source != text) continue;
            const float x = text->align == engine::UIText::Align::Left    ? t.box.x
                            : text->align == engine::UIText::Align::Right ? t.box.x + t.box.w - t.width
                                                                          : t.box.x + (t.box.w - t.width) / 2;
            const float y = text->valign == engine::UIText::VAlign::Bottom ? t.box.y
                            : text->valign == engine::UIText::VAlign::Top  ? t.box.y + t.box.h - t.height
                                                                           : t.box.y + (t.box.h - t.height) / 2;
            return engine::Rect{x, y, t.width, t.height};
        }
        return std::nullopt;
    }

    // The hand beside the pointed control, and the glyph of its key or pad button after keys and after
    // a pad, stay on screen, off the control's words and off what the line talks about.
    void expectHandClear(int line, const std::string& control) {
        const std::string p = std::string(kOverlay) + "/Pointer";
        std::vector<std::pair<std::string, engine::Rect>> parts = {{"the hand", rectOf(p + "/Hand")}};
        engine::DesktopControls& d = app_->desktopControls();
        SDL_Event keys{}, pad{}, mouse{};
        keys.type = SDL_KEYDOWN;
        pad.type = SDL_CONTROLLERBUTTONDOWN;
        mouse.type = SDL_MOUSEMOTION;
        for (const auto& [input, e] : {std::pair{"keys", keys}, std::pair{"a pad", pad}}) {
            d.noteInput(e);
            const std::optional<engine::Rect> glyph = d.pointerGlyphRect();
            EXPECT_TRUE(glyph) << "no glyph beside the pointer after " << input;
            if (glyph) parts.emplace_back(std::string("the glyph after ") + input, *glyph);
        }
        d.noteInput(mouse);
        std::vector<std::pair<std::string, engine::Rect>> keep;
        if (std::optional<engine::Rect> words = labelRect(control)) keep.emplace_back(control + "'s words", *words);
        else ADD_FAILURE() << control << " draws no words";
        if (auto it = kAbout.find(line); it != kAbout.end())
            for (const std::string& name : it->second)
                if (std::optional<engine::Rect> about = drawnRect(name)) keep.emplace_back(name, *about);
        // Nor on another control a press could reach (a panel's body, as large as the panel, aside).
        const engine::Rect whole{0, 0, float(app_->renderer().width()), float(app_->renderer().height())};
        for (engine::Canvas* canvas : engine::ui::canvasesInOrder(world()))
            engine::ui::walk(canvas->gameObject(), [&](engine::GameObject& o) {
                auto* b = o.get<engine::UIButton>();
                auto* r = o.get<engine::UIRect>();
                if (!b || !r || !o.activeInHierarchy() || &o == find(control)) return;
                const engine::Rect br = r->screenRect();
                if (br.w * br.h > whole.w * whole.h / 8) return;
                if (engine::ui::hitTest(world(), {br.x + br.w / 2, br.y + br.h / 2}) == b)
                    keep.emplace_back(pathOf(o), br);
            });
        const engine::Rect screen{0, 0, float(app_->renderer().width()), float(app_->renderer().height())};
        for (const auto& [part, r] : parts) {
            EXPECT_TRUE(inside(r, screen)) << part << " off screen at " << r.x << " " << r.y << " " << r.w << " " << r.h;
            for (const auto& [name, k] : keep)
                EXPECT_FALSE(overlap(r, k)) << part << " (" << r.x << " " << r.y << " " << r.w << " " << r.h
                                            << ") covers " << name << " (" << k.x << " " << k.y << " " << k.w
                                            << " " << k.h << ")";
        }
    }

    // Waits out the line delay (15 steps on the hub, 10 in a round), then does `action` and expects
    // the tutorial at `next`.
    void step(const std::string& action, int next) {
        frames(20);
        run(action);
        expectLine(next);
    }

    bool reaches(int expected, int limit = 600) {
        return until([&] { return line() == expected; }, limit);
    }

    std::string textOf(const std::string& name) {
        engine::GameObject* o = find(name);
        auto* t = o ? o->get<engine::UIText>() : nullptr;
        return t ? t->text : "(no text)";
    }

    Playersc& knight() { return *world().findObjectOfType<Playersc>(); }
    PlayerscProbe probe() { return PlayerscProbe{knight()}; }
    BossScript& boss() { return *world().findObjectOfType<BossScript>(); }
    bool bossDown() { return boss().duelAnimation()->currentStateName() == "BossDeath"; }

    // The battle round entered as the hub's play button leaves it, at line 16.
    void enterBattleRound() {
        if (!world().findObjectOfType<PlayerAccount>()) run("boot");
        run("set account.TutorialTextIndex 16\nload " + std::to_string(SceneCode::TutorialBattle) +
            "\nframes 1");
        enterScene("tutorial/battle.json");
        expectLine(17);
    }

    // From line 17 to the enemy's approach (line 30).
    void walkToTheEnemy() {
        step(kTap, 22);
        step(std::string("press ") + kMove, 23);  // a press anywhere: the move button's own is refused
        EXPECT_EQ(probe().road.Moverange, 0);
        step(std::string("press ") + kMove, 24);
        step(kTap, 25);
        // A quick press: its release comes within line 26's delay and is refused; the charge stays,
        // and a second press and release of the move button finishes the move.
        frames(12);
        run(std::string("hold ") + kMove);
        expectLine(26);
        const float before = probe().Character->transform().position().x;
        run("release");
        EXPECT_EQ(line(), 26);
        EXPECT_EQ(probe().Character->transform().position().x, before) << "no dash inside the delay";
        EXPECT_GT(probe().road.Moverange, 0);
        frames(12);
        run(std::string("hold ") + kMove + "\nframes 3\nrelease");
        expectLine(27);
        EXPECT_NEAR(probe().Character->transform().position().x, -3.322f, 1e-4);
        step(kTap, 29);
        ASSERT_TRUE(reaches(30)) << "the enemy comes within the attack check range";
        expectLine(30);
    }

    std::optional<int> traceNextPattern() {
        if (!until([&] { return boss().duel.Patterning == 1 || bossDown(); }, 1200)) return std::nullopt;
        if (bossDown()) return 0;
        std::string cubes;
        for (int32_t c : boss().duel.Lineorder) cubes += " tag:cube" + std::to_string(c);
        run("trace" + cubes);
        if (!until([&] { return boss().duel.Patterning != 1 || bossDown(); }, 1200)) return std::nullopt;
        return int(boss().duel.Lineorder.size());
    }

    TutorialScript script_;
    Shown shown_;
};

TEST_F(TutorialRounds, TheGuidedRunThroughBothRoundsLineByLine) {
    // A fresh account: the title, then the hub's opening lines to the tutorial round.
    run("boot\nwait 1\npress Canvas/StartButton\nwaitfor-scene 1 3\nframes 1");
    enterScene("tutorial/hub.json");
    expectLine(0);
    step(std::string("press ") + kOverlay + "/Box", 1);  // a press on the dialogue box is the line's press
    // Line 1 names the battle button: a press on it moves on and leaves the panel closed.
    step("press Canvas/BattleButton\nwait 0.5", 2);
    run("expect-state Canvas/tutorialStageScript Closed");
    step("tap 640 420", 2);  // line 2 waits for the battle button
    EXPECT_EQ(line(), 2);
    step("press Canvas/BattleButton\nwait 0.5", 3);
    step("press Canvas/tutorialStageScript/Body/TutorialRound", 12);  // a press anywhere on the panel
    step("press Canvas/tutorialStageScript/Body/PlayButton", 13);
    run("expect-state Canvas/tutorialStageScript/Body/TutorialRound/Lock Unlocked");
    step("tap 640 600", 13);  // line 13 waits for the round button
    step("press Canvas/tutorialStageScript/Body/TutorialRound", 16);
    frames(20);
    run("press Canvas/tutorialStageScript/Body/PlayButton\nwaitfor-scene 5 3\nframes 1");
    enterScene("tutorial/battle.json");
    expectLine(17);
    EXPECT_EQ(textOf(kOverlay + std::string("/Speaker")), "나이트");
    run("expect knight.TutorialCount == 100\nexpect knight.TutorialCName[17] == \"나이트\"\n"
        "expect knight.TutorialScreen[22] == 3\nexpect knight.TutorialTextBack[33] == 0\n"
        "expect knight.TutorialText[18] == \"\"");
    // Presses inside the line delay (ten steps) do nothing.
    run(std::string(kTap) + "\nframes 2\n" + kTap);
    EXPECT_EQ(line(), 17);
    run("expect knight.TutoD == true");

    walkToTheEnemy();
    const auto& log = world().log().lines();
    for (const char* skipped : {"TutorialTextIndex 18", "TutorialTextIndex 21", "TutorialTextIndex 28"})
        EXPECT_EQ(std::count(log.begin(), log.end(), skipped), 0) << skipped;

    step(kTap, 31);
    EXPECT_TRUE(active("TutorialCanvas/AttackHint"));
    step("swipe 300 400 900 420", 32);
    EXPECT_FALSE(active("TutorialCanvas/AttackHint"));
    step(kTap, 33);
    step(kTap, 34);
    ASSERT_TRUE(reaches(35)) << "the enemy opens its parry window";
    expectLine(35);
    EXPECT_EQ(knight().frontEnemy()->gameObject().get<engine::Animator>()->speed(), 0.0f);
    step(kTap, 36);
    step(std::string("press ") + kParry, 37);
    EXPECT_EQ(knight().frontEnemy()->gameObject().get<engine::Animator>()->speed(), 1.0f);
    step(kTap, 38);
    for (int i = 0; i < 30 && line() == 38; ++i) run(std::string("press ") + kAttack + "\nwait 0.4");
    expectLine(39);
    step(kTap, 40);
    ASSERT_TRUE(until([&] { return active(kMove); })) << "the road is free again";
    run(std::string("hold ") + kMove + "\nwait 1.2\nrelease");
    ASSERT_TRUE(reaches(41)) << "the chest opens the reward panel";
    expectLine(41);
    step(kTap, 42);
    ASSERT_TRUE(reaches(43, 60)) << "the gold count-up's third step";
    expectLine(43);
    step(kTap, 44);
    step("press GoldButton", 45);
    run("expect round.RewardGold == 11\ndraw 80");  // the roulette stops on the empty face
    ASSERT_TRUE(reaches(46));
    expectLine(46);
    for (int next = 47; next <= 53; ++next) step(kTap, next);
    run("expect account.TutorialTextIndex == 53\nexpect round.RewardAttribute == 5");

    frames(12);
    run("press NextStageButton\nwaitfor-scene " + std::to_string(SceneCode::TutorialBoss) + " 3\nframes 1");
    enterScene("tutorial/boss.json");
    expectLine(54);
    run("expect boss.TutorialCount == 100\nexpect boss.BHealth == 1\nexpect round.RewardGold == 15");
    step(kTap, 60);
    step(kTap, 61);
    // The duel starts on 61; once the first pattern is drawn the pointer marks its first cube.
    ASSERT_TRUE(until([&] { return boss().duel.Patterning == 1; }, 1200));
    frames(1);
    {
        const std::string pointer = kOverlay + std::string("/Pointer");
        ASSERT_TRUE(active(pointer)) << "line 61 points at where the trace begins";
        const engine::Vec2 first = app_->renderer().mainCamera()->worldToScreen(
            find("tag:cube" + std::to_string(boss().duel.Lineorder[0]))->transform().position());
        const engine::Rect p = rectOf(pointer + "/Ring"), hand = rectOf(pointer + "/Hand");
        EXPECT_NEAR(p.x + p.w / 2, first.x, 2);
        EXPECT_NEAR(p.y + p.h / 2, first.y, 2);
        EXPECT_TRUE(inside(hand, {0, 0, 1280, 720}));
        // The hand comes from outside the grid, off every other cube (but beside the middle one, which
        // has no outside side: there, off the pattern's cubes).
        engine::Vec3 mean{0, 0, 0};
        for (const std::string& c : kCubes) mean = mean + find(c)->transform().position();
        const engine::Vec3 at = find("tag:cube" + std::to_string(boss().duel.Lineorder[0]))->transform().position();
        const bool middle = std::abs(at.x - mean.x / 9) < 0.05f && std::abs(at.y - mean.y / 9) < 0.05f;
        for (int cube = 0; cube < 9; ++cube) {
            const bool inPattern = std::count(boss().duel.Lineorder.begin(), boss().duel.Lineorder.end(), cube) > 0;
            if (cube == boss().duel.Lineorder[0] || (middle && !inPattern)) continue;
            const std::optional<engine::Rect> c = drawnRect("tag:cube" + std::to_string(cube));
            EXPECT_TRUE(c && !overlap(hand, *c)) << "the hand on cube " << cube;
        }
    }
    // The first touch of the first trace moves on to 62 ("TutEnd").
    std::optional<int> traced = traceNextPattern();
    ASSERT_TRUE(traced);
    EXPECT_EQ(*traced, 2);
    expectLine(62);
    for (int exchange = 0; exchange < 60 && !bossDown(); ++exchange) ASSERT_TRUE(traceNextPattern());
    ASSERT_TRUE(bossDown());
    EXPECT_EQ(line(), 62) << "presses do not move line 62 on";
    ASSERT_TRUE(until([&] { return active("RewardPanel"); }));
    EXPECT_FALSE(active("BossRound/Canvas/BossGauge/Phase")) << "the fallen boss's phase shows under the panel";
    run("draw 80");
    ASSERT_TRUE(reaches(63)) << "the boss round's random reward";
    expectLine(63);
    step(kTap, 64);
    frames(12);
    run("press MainMenuButton\nwaitfor-scene 1 3\nframes 1");
    EXPECT_EQ(user().UnlockedStage, 1) << "the tutorial rounds unlock no stage";
    enterScene("tutorial/hub.json");
    expectLine(104);
    EXPECT_TRUE(user().Tutorialing);
    frames(20);
    run("tap 640 420");
    EXPECT_EQ(line(), 105);
    EXPECT_FALSE(user().Tutorialing);
    EXPECT_FALSE(active(kOverlay)) << "the step past the closing line closes the overlay";
    // The saved account has ended its tutorial: the next run's hub shows no line.
    restart();
    run("boot\nwait 1\npress Canvas/StartButton\nwaitfor-scene 1 3\nwait 0.5");
    EXPECT_FALSE(user().Tutorialing);
    EXPECT_EQ(line(), -1);
    EXPECT_FALSE(active(kOverlay));
    run("expect hub.TutorialCount == 0");
}

TEST_F(TutorialRounds, QuittingInTheBattleRoundOrResettingTheAccountStartsTheTutorialAgainAtLineZero) {
    run("boot\nwait 1\npress Canvas/StartButton\nwaitfor-scene 1 3\nframes 1");
    frames(20);
    run("tap 640 420\nframes 20\ntap 640 420\nframes 20\npress Canvas/BattleButton\nwait 0.5\ntap 640 600");
    ASSERT_EQ(line(), 12);
    run("set account.TutorialTextIndex 16\nload 5\nframes 1");
    ASSERT_EQ(line(), 17);
    restart();  // the application quits in the round
    run("boot\nwait 1\npress Canvas/StartButton\nwaitfor-scene 1 3\nframes 1");
    enterScene("tutorial/hub.json");
    expectLine(0);
    // An account that ended its tutorial and is reset on the hub runs it again from line 0.
    run("set account.Tutorialing false\nset account.TutorialTextIndex 105\nload 1\nframes 1");
    EXPECT_FALSE(active(kOverlay));
    run("call MainScript MainScript.Initization\nwait 1.5");
    EXPECT_TRUE(user().Tutorialing);
    enterScene("tutorial/hub.json");
    expectLine(0);
}

TEST_F(TutorialRounds, ALineHoldsOffPressesForTenStepsOfOneFrameEach) {
    enterBattleRound();
    frames(12);
    run("down 640 620");
    ASSERT_TRUE(reaches(22, 3));
    int delay = 1;  // frames since the line showed, that one included
    // One frame per turn; a second press goes down in the middle of the delay and is refused.
    for (; probe().TutoD && delay < 100; ++delay)
        run(delay == 5 ? "up" : delay == 6 ? "down 640 620" : "frames 1");
    EXPECT_EQ(delay, 11) << "the frame of the line, then ten steps each ending after a wait of one frame";
    EXPECT_EQ(line(), 22);
    run("up\n" + std::string(kTap));
    EXPECT_EQ(line(), 23);
}

TEST_F(TutorialRounds, AnEnemyThatFallsBeforeTheParryWindowLetsTheLessonGoOn) {
    enterBattleRound();
    walkToTheEnemy();
    step(kTap, 31);
    step(std::string("press ") + kAttack, 32);
    step(kTap, 33);
    // An item's blow or a strong strike ends the enemy here: no parry window can open any more.
    EnemyScript* enemy = knight().frontEnemy();
    ASSERT_NE(enemy, nullptr);
    enemy->Health = 0;
    enemy->DeathInit();
    ASSERT_EQ(line(), 39);
    shown_.picture = 0;
    expectLine(39);
    step(kTap, 40);
}

TEST_F(TutorialRounds, AFallenKnightGetsUpInTheTutorialBossRound) {
    run("boot\nset account.TutorialTextIndex 53\nload " + std::to_string(SceneCode::TutorialBoss) +
        "\nframes 1");
    ASSERT_EQ(line(), 54);
    const std::string recovery = "BossRound/Canvas/PlayerGauge/Recovery";
    EXPECT_FALSE(active(recovery));
    boss().Damage(10);  // a blow it stands: nothing to say
    EXPECT_FALSE(active(recovery));
    boss().Damage(1e6f);
    EXPECT_EQ(boss().round.Health, boss().round.MaxHealth);
    EXPECT_FALSE(boss().duelAnimation()->getTrigger("PD"));
    EXPECT_TRUE(active(recovery)) << "the gauge climbs back up, and a line says why";
    EXPECT_EQ(textOf(recovery), "체력이 회복되었습니다");
    run("wait 2.6");
    EXPECT_FALSE(active(recovery));
}

TEST_F(TutorialRounds, RoundsOutsideTheTutorialLinesBuildNoTableAndShowNoOverlay) {
    // A fresh account is in the tutorial at no line: the boss round is not the tutorial's (line 53).
    run("start " + std::to_string(SceneCode::TutorialBoss) + "\nframes 30\nexpect boss.TutorialCount == 0");
    EXPECT_FALSE(active(kOverlay));
    EXPECT_EQ(line(), -1);
    run("tap 640 620\nframes 12\ntap 640 620");
    EXPECT_EQ(line(), -1);
    // A stage's battle round carries no overlay: presses there never move the line.
    run("start 7\nset account.TutorialTextIndex 30\nframes 12\ntap 640 620\nframes 12\ntap 640 620");
    EXPECT_EQ(line(), 30);
}

TEST_F(TutorialRounds, AHubLineABattleLineWithItsPictureAndABossLineAreDrawn) {
    auto dark = [&](int x, int y) {
        engine::Pixel p = app_->renderer().pixel(x, y);
        return p.r < 60 && p.g < 60 && p.b < 80;
    };
    run("boot\nwait 1\npress Canvas/StartButton\nwaitfor-scene 1 3\nwait 1");
    enterScene("tutorial/hub.json");
    expectLine(0);
    app_->renderer().render();
    run("screenshot " + (dir_ / "hub_line_0.png").string());
    EXPECT_TRUE(dark(300, 120)) << "the dialogue box over the hub";
    EXPECT_TRUE(std::filesystem::exists(dir_ / "hub_line_0.png"));

    enterBattleRound();
    step(kTap, 22);
    app_->renderer().render();
    run("screenshot " + (dir_ / "battle_line_22.png").string());
    // The box at the bottom left, the picture at the right above the controls.
    EXPECT_TRUE(dark(300, 120)) << "the dialogue box";
    EXPECT_TRUE(dark(982, 444)) << "the picture's card";
    EXPECT_TRUE(std::filesystem::exists(dir_ / "battle_line_22.png"));

    run("set account.TutorialTextIndex 53\nload " + std::to_string(SceneCode::TutorialBoss) + "\nframes 1");
    enterScene("tutorial/boss.json");
    expectLine(54);
    step(kTap, 60);
    app_->renderer().render();
    run("screenshot " + (dir_ / "boss_line_60.png").string());
    EXPECT_TRUE(dark(300, 120)) << "the dialogue box";
    EXPECT_TRUE(dark(982, 444)) << "the picture's card";
}

}  // namespace
}  // namespace game::testing
