/*
 * Runs the rewarded video offered at the round's end. ShowRewarded starts the video,
 * HandleShowResult lets only a finished one through to getAdReward, and that marks the bonus as
 * taken, sets the video roulette spinning and starts RewardADR, which counts the steps until the
 * roulette is told to stop. RewardButtonEnable and adTaken_ are the shared gate, read before the
 * video and again when it has ended.
 */
#include "game/rewards/RoundEnd.h"

#include <charconv>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/StageMenuScript.h"
#include "game/rewards/RewardedVideo.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEndShared.h"

namespace game {

using namespace round_end;

// ---- rewarded video -------------------------------------------------------------------------

void RoundEnd::ShowRewarded() {
    if (inTutorial()) return;
    // A video only when its bonus can be paid: after the sequence, once per round.
    if (!RewardButtonEnable || adTaken_) return;
    // The result comes back through a callback, so it holds a Ref and not this: if the round end
    // is gone or destroyed by then, the result is dropped.
    engine::Ref<RoundEnd> self(this);
    showRewardedVideo(*videos_, world().log(), [self](engine::ShowResult r) {
        if (RoundEnd* me = self.get(); me && !me->gameObject().destroyed()) me->HandleShowResult(r);
    });
}

void RoundEnd::HandleShowResult(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) getAdReward();
}

void RoundEnd::getAdReward() {
    // Tested again because the state may have changed since ShowRewarded looked; a second Finished
    // result finds adTaken_ set and grants nothing.
    if (inTutorial() || !RewardButtonEnable || adTaken_) return;
    if (engine::GameObject* button = RewardMoveButton[0].get()) button->setActive(false);
    adTaken_ = true;
    UpdateAdRewardRandomCount = 0;
    RewardButtonEnable = false;
    for (auto& b : RewardMoveButton) trigger(b, "disactive");
    // The video roulette waits, still, under its caption until a video has paid: only then it spins.
    triggerTagged(kVideoRoulette, "spin");
    startRoutine(RewardADR());
}

// Each run is one step that starts its own successor. With kCountSteps at 3, the runs that raise
// the count to 1 and 2 start another, and the one that reaches 3 goes on to the sound, the burst
// and the stop.
engine::Routine RoundEnd::RewardADR() {
    ++UpdateAdRewardRandomCount;
    co_await engine::wait(kCountStepSeconds);
    if (UpdateAdRewardRandomCount < kCountSteps) {
        startRoutine(RewardADR());
        co_return;
    }
    fx(SoundCode::AmountGranted);
    burstAt(RewardText[4]);
    triggerTagged(kVideoRoulette, "stop");
}

void RoundEnd::getADRandom2(int gd, int value) {
    startBonus(gd, value, true);
}

// Not a coroutine itself: it hands back the routine bonusStep made, for the caller to start.
engine::Routine RoundEnd::RewardADR2(int gd, int a) {
    return bonusStep(gd, a, true);
}

}  // namespace game
