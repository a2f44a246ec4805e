#pragma once
// What the round end (rewards, roulettes, the round menu and exits, the rewarded video; RoundEnd.h)
// needs of a round controller. Playersc and BossScript implement it; RoundMenuState gives the menu
// flag, the boss flag and the duel animation, this adds the rest.
//
// Wiring a controller (all of it):
//
//   1. Inherit and implement (Menuing stays the controller's own field):
//
//        class Playersc : public engine::Component, public game::RoundController {
//            bool menuOpen() const override { return Menuing; }
//            void setMenuing(bool on) override { Menuing = on; }
//            float roundHealth() const override { return Health; }
//            void startFadeIn(int SceneIndex) override { fade_.startFadeIn(SceneIndex); }
//            void NextText() override;                          // the tutorial's advance
//            bool getTutoD() const override { return TutoD; }
//            void setTutoD(bool on) override { TutoD = on; }
//        };
//        // BossScript also: isBossRound() -> true, bossAnimator() -> the duel's Animator.
//        // A controller without a tutorial dialogue keeps the defaults of getTutoD/setTutoD.
//
//   2. Put the component {"type": "RoundEnd"} on the controller's object, and call
//      RoundEnd::of(*this)->beginRound() at the end of the controller's scene start (it reads the
//      stage's rewards and the account's AddGold/AddAttribute, recomputed when the scene was built).
//
//   3. Place the panels in the round scene, under the object tagged "Canvas", after the HUD (later
//      siblings draw on top and take the touches first):
//        {"template": "rewards/RewardPanel"}      battle round: the reward panel (inactive until the
//                                                 round is won; holds the counters "RG"/"RA" and the
//                                                 roulettes "RR"/"RADR")
//        {"template": "rewards/BossRewardPanel"}  boss round: the same panel, whose animations call the
//                                                 boss variants (GetBossReward, AddBossReward)
//        {"template": "rewards/RoundMenu"}        the round menu (inactive while closed)
//        {"template": "rewards/RoundMenuButton"}  the round's menu button (top right)
//      RoundEnd is wired to the panels by their names ("RewardPanel", "RoundMenu") unless its fields name
//      them, and makes its bursts from "rewards/RCParticle".
//
//   4. Do not register these operation names yourself: registerRewards registers them for both
//      "Playersc" and "BossScript", forwarding to the RoundEnd beside the controller:
//        getReward GetRewardGold getGoldTiming getAttributeTiming getMenu MoveToMainMenu MoveToRestart
//        MoveToNextStage getAdRandom ShowRewarded getAdReward
//      From C++ call them on RoundEnd::of(*this) (e.g. BossAnimScript.GetReward ->
//      RoundEnd::of(boss)->getReward()). The back key is handled by RoundEnd too (every fixed step in
//      a battle round, every frame in a boss round): do not check it in the controller.
//
//   5. The round's own actions refuse while menuOpen() (unchanged); the reward fields (RewardGold,
//      RewardButtonEnable, ...) and Moving live on RoundEnd.

#include "game/presentation/RoundMenuState.h"

namespace game {

class RoundController : public RoundMenuState {
  public:
    // The knight's health in this round; 0 means the knight has fallen (the exits open).
    virtual float roundHealth() const = 0;
    // Starts the controller's FadeIn(SceneIndex) routine, which loads that scene at full cover.
    virtual void startFadeIn(int SceneIndex) = 0;
    // Advances the tutorial dialogue by one line (the controller's NextText).
    virtual void NextText() = 0;
    // The tutorial's TutoD flag (a dialogue line is being shown and blocks the timing press).
    virtual bool getTutoD() const { return false; }
    virtual void setTutoD(bool) {}
};

}  // namespace game
