#pragma once
// The end of a round, written once for both round controllers: the reward sequence after a won round
// (count-ups with timing presses, the random reward, the stage unlock), the round menu and the three
// exits, and the rewarded-video bonus. It sits beside the controller (Playersc or BossScript) on the
// same object; RoundController.h says how a controller wires it. The controllers keep the operation
// names ("Playersc.getReward", "BossScript.MoveToNextStage", ...), which forward here.
//
// Data: {"type": "RoundEnd"} with optional fields; each one left out is found by name:
//   "RewardPanel"  {"ref": ...}   default: the object named "RewardPanel" (inactive is fine)
//   "MenuPanel"    {"ref": ...}   default: the object named "RoundMenu"
//   "RCParticle"   template       default: "rewards/RCParticle"
// The panel's parts are its descendants by name: RewardText GoldAmount, AttributeAmount, RandomSpot,
// RandomAmount, VideoSpot, VideoAmount; RewardButton GoldButton, AttributeButton; RewardMoveButton
// VideoButton, MainMenuButton, RetryButton, NextStageButton (rewards/RewardPanel has them all).
//
// Every amount paid goes through PlayerAccount (saved at once). Sound effects go through AudioScript.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/ads/RewardedVideoService.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/rewards/RoundHud.h"
#include "game/tutorial/TutorialLines.h"

namespace engine {
class Camera;
class Fields;
class Input;
class Registry;
class Template;
class GameObject;
}  // namespace engine

namespace game {

class AudioScript;
class GameInfo;
class PlayerAccount;
class RoundController;

// Where the two copies of the round end differ.
struct RoundEndDef {
    bool stageBonus = true;  // amounts take the account's AddGold / AddAttribute percentage
    int tutorialGold = 10;   // amounts in the tutorial
    int tutorialAttribute = 5;
    bool cameraWorldX = false;      // panels are placed at the camera's world x (else its local x)
    int openSound = -1;             // sound when the reward panel opens; -1 none
    bool tutorialGoldPress = true;  // the gold press works at tutorial line 44 (always a hit)
    bool tutorialGoldHooks = true;  // the gold count-up advances at line 42 and rests at line 43
    int tutorialEndLine = TutorialLine::RandomRewardDone;  // line advanced when the random reward is done
    bool lastSceneHasNoNext = false;  // the next-stage button stays dead on the last scene
};

class RoundEnd : public engine::Component {
  public:
    static const RoundEndDef kBattleRound;
    static const RoundEndDef kBossRound;

    std::string_view typeName() const override { return "RoundEnd"; }

    // ---- reward state -------------------------------------------------------------------------
    int32_t RewardGold = 100;
    int32_t RewardAttribute = 30;
    bool GoldTiming = false;
    bool AttributeTiming = false;
    bool RewardButtonEnable = false;  // the exits and the video button are live
    int32_t UpdateRewardGoldCount = 0;
    int32_t UpdateRewardAttributeCount = 0;
    int32_t UpdateRewardRandomCount = 0;
    int32_t UpdateRewardRandomCount2 = 0;
    int32_t UpdateAdRewardRandomCount = 0;
    int32_t UpdateAdRewardRandomCount2 = 0;
    // A scene change has been started; every exit refuses from then on.
    bool Moving = false;

    // ---- scene references -----------------------------------------------------------------------
    engine::ObjectRef RewardPanel;
    std::array<engine::ObjectRef, 6> RewardText;        // gold, attribute, roulette spot, random amount,
                                                        // video roulette spot, video amount
    std::array<engine::ObjectRef, 2> RewardButton;      // gold and attribute timing buttons
    std::array<engine::ObjectRef, 4> RewardMoveButton;  // video, main menu, retry, next stage
    const engine::Template* RCParticle = nullptr;
    engine::ObjectRef RCParticleDummy;
    engine::ObjectRef MenuPanel;

    // ---- reward sequence ------------------------------------------------------------------------
    // Opens the reward panel and unlocks the next stage.
    void getReward();
    // Starts the gold count-up (from the panel's animation through RewardScript).
    void GetRewardGold();
    void getGoldTiming();
    void getAttributeTiming();
    // The round's roulette hands back its outcome: 0 gold, 1 attribute points, 2 the stage's item,
    // -1 nothing; value is the percentage of the round's amount (20).
    void getRandom2(int gd, int value);

    // ---- round menu and exits -------------------------------------------------------------------
    void getMenu() { getMenu(true); }
    // b: play the click when closing (the back key passes false).
    void getMenu(bool b);
    void MoveToMainMenu();
    void MoveToRestart();
    void MoveToNextStage();
    // The tutorial's gates of the two exits alone (the round's state aside): a control that calls an
    // exit whose gate is closed has no business on screen.
    bool restartGateOpen() const;
    bool hubGateOpen() const;

    // ---- rewarded video -------------------------------------------------------------------------
    void getAdRandom() { ShowRewarded(); }
    // Shows a video only when its bonus can still be paid; "AD FAIL" in the log when none is ready.
    void ShowRewarded();
    void HandleShowResult(engine::ShowResult result);
    void getAdReward();
    // The video roulette hands back its outcome (value 50).
    void getADRandom2(int gd, int value);
    // The bonus has been started this round (the video button is gone).
    bool adBonusTaken() const { return adTaken_; }

    // ---- routines (public for the tests; the sequence starts them itself) ---------------------
    engine::Routine RewardG();
    engine::Routine RewardA();
    engine::Routine RewardR();
    engine::Routine RewardR2(int gd, int a);
    engine::Routine RewardADR();
    engine::Routine RewardADR2(int gd, int a);
    void startBonus(int gd, int value, bool video);
    engine::Routine bonusStep(int gd, int a, bool video);

    // Started by the controller at the end of its own scene start, once the account's derived stats
    // are fresh: the round's amounts from the selected stage.
    void beginRound();
    void setRoundAmounts();
    const RoundEndDef& def() const;
    RoundController* controller() const { return controller_; }

    void created() override;
    void fixedStep() override;
    void frame() override;

    // The RoundEnd beside a controller, or nullptr.
    static RoundEnd* of(const engine::GameObject& controllerObject);
    static RoundEnd* of(const engine::Component& controller);

    // The operations the reward panel's and the round menu's buttons call (through RoundEndRelay),
    // also registered on the two round controllers.
    struct NamedOp {
        const char* name;
        void (RoundEnd::*fn)();
    };
    static std::span<const NamedOp> panelOperations();

    // Reader of the data fields (see the top of this file).
    static void read(RoundEnd& r, engine::Fields& f);
    static const engine::FieldTable<RoundEnd>& fieldTable();

  private:
    void resolveDefaults();
    void countStep(engine::ObjectRef text, int32_t target, int32_t counter) const;
    void burstAt(engine::ObjectRef at);
    void trigger(engine::ObjectRef obj, std::string_view name) const;
    void spendTimingButton(engine::ObjectRef button) const;
    // The panel's count-up and roulette objects, by their tags.
    enum Tagged { kGoldCount, kAttributeCount, kRoulette, kVideoRoulette, kTaggedCount };
    void triggerTagged(Tagged which, std::string_view name) const;
    void enableExits();
    void placeAtCamera(engine::GameObject& panel) const;
    void fx(int a) const;
    bool inTutorial() const;
    int tutorialLine() const;
    bool atTutorialLine(int line) const;
    bool exitOpen() const;  // RewardButtonEnable, the menu open, or the knight fallen
    void leaveFor(int scene);
    void advanceTutorialAtEnd();
    void pay(int gd, int a);
    void checkBackKey();

    // Wired when the scene is built (fieldTable); the controller is the one beside it.
    RoundController* controller_ = nullptr;
    PlayerAccount* account_ = nullptr;
    GameInfo* info_ = nullptr;
    AudioScript* audio_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::RewardedVideoService* videos_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::ObjectRef cameraObject_;
    std::array<engine::ObjectRef, kTaggedCount> tagged_;
    PlayControls controls_;
    bool panelNamed_ = false, menuNamed_ = false, particleNamed_ = false;
    bool adTaken_ = false;
};

// Registers the RoundEnd component and the forwarding operations of Playersc and BossScript.
void registerRoundEnd(engine::Registry& registry);

}  // namespace game
