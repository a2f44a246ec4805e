#include "game/autoplay/Policy.h"

#include <algorithm>

#include "game/SceneMap.h"

namespace game::autoplay {

namespace {

constexpr const char* kPanel = "Canvas/StageSelectScript";
constexpr const char* kMap = "Canvas/StageSelectScript/Body/Map/Round";

}  // namespace

bool StageOrderPolicy::enterRound(Bot& bot, int target, std::string& why) {
    if (bot.scene() == kTitleScene) {
        // The title's start button comes alive after its opening.
        for (int i = 0; i < 600 && !bot.press("Canvas/StartButton"); ++i) bot.frames(1);
        if (!bot.waitForScene(kHubScene, 10)) return why = "the title did not lead to the hub", false;
    }
    if (bot.scene() != kHubScene)
        return why = "not at the hub (scene " + std::to_string(bot.scene()) + ")", false;
    bot.seconds(0.5);
    if (bot.account().inTutorial)
        return why = "the account is in the tutorial, which the bot does not play yet", false;
    const int stage = std::clamp(bot.account().unlockedStages - 1, 0, target);
    // The stage selection opens on the page of the stage last played; five rounds to a page.
    if (!bot.press("Canvas/BattleButton")) return why = "the hub shows no battle button", false;
    bot.seconds(0.5);
    if (!bot.visible(kPanel)) return why = "the stage selection did not open", false;
    const int page = stage / 5 + 1;
    for (int i = 0; i < 20 && bot.whole("stages.SelectedStage") != page; ++i) {
        bot.press(std::string(kPanel) +
                  (bot.whole("stages.SelectedStage") < page ? "/Body/PageUp" : "/Body/PageDown"));
        bot.seconds(0.2);
    }
    if (bot.whole("stages.SelectedStage") != page)
        return why = "the stage selection did not turn to page " + std::to_string(page), false;
    if (!bot.press(kMap + std::to_string(stage % 5 + 1)))
        return why = "the map shows no round for the stage", false;
    bot.seconds(0.2);
    if (!bot.press(std::string(kPanel) + "/Body/Info/PlayButton"))
        return why = "the stage selection has no play button", false;
    if (!bot.waitForScene(sceneOfStage(stage), 10)) return why = "the stage did not load", false;
    return true;
}

Exit StageOrderPolicy::afterRound(Bot&, const RoundRecord& record, int target) {
    if (record.outcome.result == RoundResult::Lost) return Exit::Retry;
    return record.outcome.stage < target ? Exit::NextStage : Exit::Hub;
}

}  // namespace game::autoplay
