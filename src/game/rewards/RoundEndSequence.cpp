/*
 * Runs the rewards of a won round as a chain of short routines: gold is counted and paid, then
 * attribute points, and then the roulette is stopped. A routine does one step, waits, and starts a
 * new run of itself until kCountSteps is reached, so progress lives in the member counters and not
 * in the routine. Presses on the timing buttons change the amount while its count is running. The
 * roulette's outcome comes back through getRandom2, and startBonus or bonusStep then opens the
 * exits.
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
#include "engine/render/UIButton.h"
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
#include "game/rewards/RoundHud.h"
#include "game/tutorial/TutorialGate.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

using namespace round_end;

// ---- reward sequence ------------------------------------------------------------------------

void RoundEnd::getReward() {
    controls_.hide();
    if (engine::GameObject* panel = RewardPanel.get()) {
        placeAtCamera(*panel);
        panel->setActive(true);
    }
    if (def().openSound >= 0) fx(def().openSound);
    // Tutorial rounds open the panel but unlock nothing.
    if (inTutorial()) return;
    int32_t unlocked = account_->SelectedUser.UnlockedStage;
    // SelectedStage counts from 0 and UnlockedStage is a number of stages. With 3 unlocked,
    // winning index 2 unlocks a fourth, while replaying index 1 changes nothing.
    if (info_->SelectedStage >= unlocked - 1) account_->UnlockStage(unlocked + 1);
}

// Its window has closed for this panel: nothing it does can change the reward any more, so the
// focus ring passes it by (before the window opens it stays reachable: a press there is refused).
void RoundEnd::spendTimingButton(engine::ObjectRef button) const {
    if (engine::GameObject* o = button.get())
        if (auto* b = o->get<engine::UIButton>()) b->interactable = false;
}

void RoundEnd::GetRewardGold() {
    // The counter must be back at 0 before the first step, since RewardG carries on from whatever
    // it holds.
    UpdateRewardGoldCount = 0;
    startRoutine(RewardG());
}

engine::Routine RoundEnd::RewardG() {
    // The target is read again at each step, so a hit during the count raises the number being
    // counted to.
    countStep(RewardText[0], RewardGold, UpdateRewardGoldCount);
    // The press window opens at step 2 and closes at step 4, so it lasts two waits of
    // kCountStepSeconds.
    if (UpdateRewardGoldCount == 2) {
        trigger(RewardButton[0], "isEnable");
        GoldTiming = true;
        if (def().tutorialGoldHooks && atTutorialLine(TutorialLine::GoldCountUp)) {
            controller_->setTutoD(false);
            controller_->NextText();
        }
    } else if (UpdateRewardGoldCount == 4) {
        trigger(RewardButton[0], "isUnenable");
        GoldTiming = false;
        spendTimingButton(RewardButton[0]);
    }
    // Raised before the wait, so a count that rests in the tutorial already points at its next
    // step and a restart does not repeat one.
    ++UpdateRewardGoldCount;
    co_await engine::wait(kCountStepSeconds);
    if (UpdateRewardGoldCount < kCountSteps) {
        // The tutorial explains the window here; its press restarts the count where it rests.
        if (def().tutorialGoldHooks && atTutorialLine(TutorialLine::GoldExplained)) co_return;
        startRoutine(RewardG());
        co_return;
    }
    fx(SoundCode::AmountGranted);
    burstAt(RewardText[0]);
    // Paid after the last step, when the window has closed, so the sum includes a timing hit.
    account_->AddGameGold(RewardGold);
    triggerTagged(kGoldCount, "stop");
    UpdateRewardAttributeCount = 0;
    startRoutine(RewardA());
}

engine::Routine RoundEnd::RewardA() {
    // Works as RewardG does, with the same window at steps 2 to 4, but has no tutorial stop.
    countStep(RewardText[1], RewardAttribute, UpdateRewardAttributeCount);
    if (UpdateRewardAttributeCount == 2) {
        trigger(RewardButton[1], "isEnable");
        AttributeTiming = true;
    } else if (UpdateRewardAttributeCount == 4) {
        trigger(RewardButton[1], "isUnenable");
        AttributeTiming = false;
        spendTimingButton(RewardButton[1]);
    }
    ++UpdateRewardAttributeCount;
    co_await engine::wait(kCountStepSeconds);
    if (UpdateRewardAttributeCount < kCountSteps) {
        startRoutine(RewardA());
        co_return;
    }
    fx(SoundCode::AmountGranted);
    burstAt(RewardText[1]);
    account_->AddGameAttribute(RewardAttribute);
    triggerTagged(kAttributeCount, "stop");
    UpdateRewardRandomCount = 0;
    startRoutine(RewardR());
}

// There is no number to count here: the steps only let the roulette spin for kCountSteps waits
// before it is told to stop. The exits stay closed until the outcome arrives.
engine::Routine RoundEnd::RewardR() {
    ++UpdateRewardRandomCount;
    co_await engine::wait(kCountStepSeconds);
    if (UpdateRewardRandomCount < kCountSteps) {
        startRoutine(RewardR());
        co_return;
    }
    fx(SoundCode::AmountGranted);
    burstAt(RewardText[2]);
    triggerTagged(kRoulette, "stop");
}

void RoundEnd::getGoldTiming() {
    // In the tutorial the gate decides and GoldTiming is not consulted. The press also restarts
    // the count that RewardG left resting.
    if (inTutorial()) {
        if (!def().tutorialGoldPress || !controller_ ||
            !tutorialAllows(account_, {TutorialLine::GoldButton}, controller_->getTutoD()))
            return;
        trigger(RewardButton[0], "Critical");
        RewardGold = engine::truncToInt(static_cast<float>(RewardGold) * 1.1f);
        controller_->NextText();
        startRoutine(RewardG());
        return;
    }
    if (GoldTiming) {
        trigger(RewardButton[0], "Critical");
        // A hit adds a tenth and drops the fraction: 100 becomes 110, and 15 becomes 16.
        RewardGold = engine::truncToInt(static_cast<float>(RewardGold) * 1.1f);
    } else {
        trigger(RewardButton[0], "isUnenable");
    }
}

void RoundEnd::getAttributeTiming() {
    if (inTutorial()) return;
    if (AttributeTiming) {
        trigger(RewardButton[1], "Critical");
        RewardAttribute = engine::truncToInt(static_cast<float>(RewardAttribute) * 1.1f);
    } else {
        // A miss costs nothing; the button plays its disabled animation and the amount stays.
        trigger(RewardButton[1], "isUnenable");
    }
}

// The round's roulette (video false) and the video's (true) pay their outcome the same way; only the
// amount text, the step counter and the tutorial's advance differ.
void RoundEnd::startBonus(int gd, int value, bool video) {
    // Outcomes 0 and 1 open the exits only after their count-up; 2 and -1 have nothing to count
    // and open them at once. Other codes do nothing.
    switch (gd) {
        case 0:
        case 1: {
            double amount = gd == 0 ? RewardGold : RewardAttribute;
            setText(RewardText[video ? 5 : 3], "0");
            // The base is the round's amount with any timing hit included: 110 gold at value 20
            // gives 22.
            int a = engine::truncToInt(amount * 0.01 * value);
            startRoutine(video ? RewardADR2(gd, a) : RewardR2(gd, a));
            break;
        }
        case 2:
            account_->AcquireItem(info_->SelectedStage);
            enableExits();
            break;
        case -1:
            enableExits();
            if (!video) advanceTutorialAtEnd();
            break;
        default:
            break;
    }
}

engine::Routine RoundEnd::bonusStep(int gd, int a, bool video) {
    // A reference to the member, so the increment below is still there when the next run reads it.
    int& counter = video ? UpdateAdRewardRandomCount2 : UpdateRewardRandomCount2;
    auto& text = RewardText[video ? 5 : 3];
    countStep(text, a, counter);
    ++counter;
    co_await engine::wait(kCountStepSeconds);
    if (counter < kCountSteps) {
        startRoutine(video ? RewardADR2(gd, a) : RewardR2(gd, a));
        co_return;
    }
    fx(SoundCode::AmountGranted);
    burstAt(text);
    // The bonus is on the account before enableExits makes the panel's exits live.
    pay(gd, a);
    enableExits();
    if (!video) advanceTutorialAtEnd();
}

void RoundEnd::getRandom2(int gd, int value) {
    startBonus(gd, value, false);
}

// Not a coroutine itself: it hands back bonusStep's routine for the caller to start.
engine::Routine RoundEnd::RewardR2(int gd, int a) {
    return bonusStep(gd, a, false);
}

}  // namespace game
