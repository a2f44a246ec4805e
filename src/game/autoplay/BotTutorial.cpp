// The tutorial as a new player follows it: every line either only talks (a tap anywhere moves it
// on), asks for one control (the battle button, the move button, a slash, the parry...), or waits for
// the round to get somewhere by itself (the enemy coming close, the reward count-up).
#include <string>

#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/autoplay/Bot.h"
#include "game/catalogue/SceneCodes.h"

namespace game::autoplay {

namespace {

constexpr const char* kStagePanel = "Canvas/tutorialStageScript/Body";
// Points that hold no control: the hub's middle, and below the rounds' minimap between the gauges.
constexpr engine::Vec2 kHubTap{640, 420};
constexpr engine::Vec2 kPanelTap{640, 600};
constexpr engine::Vec2 kRoundTap{640, 620};
// A line refuses presses for its first ten steps; a reader takes a moment longer.
constexpr int kReadFrames = 20;

}  // namespace

void Bot::answerLine(int line, int at) {
    if (at == SceneCode::Hub) {
        switch (line) {
            case 2:
                press("Canvas/BattleButton");
                return seconds(0.5);
            case 3:
            case 12:
                return driver_.tap(kPanelTap);
            case 13:
                press(std::string(kStagePanel) + "/TutorialRound");
                return;
            case 16:
                press(std::string(kStagePanel) + "/PlayButton");
                waitForScene(SceneCode::TutorialBattle, 10);
                return frames(1);
            default:
                return driver_.tap(kHubTap);
        }
    }
    if (at == SceneCode::TutorialBattle) {
        switch (line) {
            case 22:  // a press anywhere; the move button is where the line points
            case 23:
                press(kMove);
                return;
            case 25:
                if (engine::GameObject* move = find(kMove)) hold(*move, 12);
                return;
            case 29:  // the enemy walks into range
            case 34:  // the enemy winds up its blow
            case 42:  // the gold count-up
            case 45:  // the roulette
                return frames(1);
            case 31:
                strikeBySwipe();
                ++inputs_.swipeStrikes;
                return;
            case 36:
                if (press(kParry)) ++inputs_.parries;
                return;
            case 38:
                if (press(kAttack)) ++inputs_.buttonStrikes;
                return seconds(0.4);
            case 40:  // the road is free: walk on to the chest
                if (engine::GameObject* move = find(kMove)) {
                    hold(*move, 72);
                    ++inputs_.dashes;
                }
                return seconds(0.5);
            case 44:
                if (press("GoldButton")) ++inputs_.timingPresses;
                return;
            case 53:
                press("NextStageButton");
                waitForScene(SceneCode::TutorialBoss, 10);
                return frames(1);
            default:
                return driver_.tap(kRoundTap);
        }
    }
    if (at == SceneCode::TutorialBoss) {
        switch (line) {
            case 54:
            case 60:
            case 63:
                return driver_.tap(kRoundTap);
            case 64:
                press("MainMenuButton");
                waitForScene(SceneCode::Hub, 10);
                return frames(1);
            default:  // 61 and 62: the duel, then its reward
                if (field("boss.Patterning") == "1") {
                    trace(field("boss.Lineorder"), 0, true);
                    ++inputs_.traces;
                    for (int i = 0; i < 1200 && field("boss.Patterning") == "1"; ++i) frames(1);
                } else {
                    frames(1);
                }
                return;
        }
    }
}

bool Bot::playTutorial(std::string& why) {
    // The hub shows its first line a frame after it loads.
    for (int i = 0; i < 60 && whole("account.TutorialTextIndex") < 0; ++i) frames(1);
    const double start = world().time();
    int last = -2;
    double since = start;
    while (flag("account.Tutorialing")) {
        const int line = whole("account.TutorialTextIndex");
        const int at = scene();
        if (line != last) {
            last = line;
            since = world().time();
            frames(kReadFrames);
            continue;
        }
        // A line that waits on the round may take a while (the walk to the enemy, the boss duel);
        // none takes minutes.
        if (world().time() - since > 120) {
            why = "the tutorial stood still at line " + std::to_string(line) + " (scene " +
                  std::to_string(at) + ")";
            return false;
        }
        answerLine(line, at);
        if (whole("account.TutorialTextIndex") == line) frames(kReadFrames / 2);
    }
    // The line past the closing one hides the overlay on the hub.
    seconds(0.5);
    tutorialSeconds_ = world().time() - start;
    return scene() == SceneCode::Hub;
}

}  // namespace game::autoplay
