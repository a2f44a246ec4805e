#include "game/autoplay/Policy.h"

#include <algorithm>

#include "game/SceneMap.h"

namespace game::autoplay {

bool StageOrderPolicy::enterRound(Bot& bot, int target, std::string& why) {
    if (bot.scene() == kTitleScene) {
        // The title's start button comes alive after its opening.
        for (int i = 0; i < 600 && !bot.press("Canvas/StartButton"); ++i) bot.frames(1);
        if (!bot.waitForScene(kHubScene, 10)) return why = "the title did not lead to the hub", false;
    }
    if (bot.scene() != kHubScene)
        return why = "not at the hub (scene " + std::to_string(bot.scene()) + ")", false;
    bot.seconds(0.5);
    if (bot.account().inTutorial) {
        if (!bot.press("EndTutorial"))
            return why = "the account is in the tutorial and the hub offers no way on", false;
        bot.frames(2);
        if (bot.account().inTutorial) return why = "the tutorial did not end", false;
    }
    const int stage = std::clamp(bot.account().unlockedStages - 1, 0, target);
    if (!bot.press("Stage" + std::to_string(stage)))
        return why = "the hub shows no button for stage " + std::to_string(stage), false;
    if (!bot.waitForScene(sceneOfStage(stage), 10)) return why = "the stage did not load", false;
    return true;
}

Exit StageOrderPolicy::afterRound(Bot&, const RoundRecord& record, int target) {
    if (record.outcome.result == RoundResult::Lost) return Exit::Retry;
    return record.outcome.stage < target ? Exit::NextStage : Exit::Hub;
}

}  // namespace game::autoplay
