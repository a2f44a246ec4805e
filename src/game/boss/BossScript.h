#pragma once
// The boss round's controller. It sets the round up from the account and the boss record, runs the
// line-pattern duel (patterns, the boss's line show, reading the player's trace on the 3 x 3 cubes
// tagged "cube0".."cube8") and applies each exchange's blows through the boss's three phases. The duel's
// rhythm is the duel animation's (BossAnimScript relays its events here).
//
// Scene content it expects: the cubes (collider, animation with "Select"/"DeSelect"), line renderers on
// the objects tagged "MainCamera" and "PlayerLine", the objects tagged "Player" and "HPPortrait", and the
// references below (gauges, tombstone, flash, effect templates).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/boss/BossPhases.h"
#include "game/boss/TraceMatcher.h"
#include "game/presentation/SceneFade.h"
#include "game/rewards/RoundController.h"
#include "game/tutorial/TutorialDialogue.h"
#include "game/tutorial/TutorialGuide.h"
#include "game/tutorial/TutorialLines.h"

namespace engine {
class Animator;
class AnimationSystem;
class GameObject;
class Input;
class LineRenderer;
class Physics;
class Template;
class UIImage;
}  // namespace engine

namespace game {

class AudioScript;
class BossAnimScript;
class BossCameraScript;
class GameInfo;
class PlayerAccount;

class BossScript : public engine::Component, public RoundController {
  public:
    static constexpr int kCubes = 9;
    static constexpr int kTutorialLine = TutorialLine::BossRoundArrival;

    std::string_view typeName() const override { return "BossScript"; }

    // ---- wired when the scene is built (fieldTable) ---------------------------------------------
    GameInfo* GInfo = nullptr;
    PlayerAccount* PA = nullptr;
    static const engine::FieldTable<BossScript>& fieldTable();
    static void read(BossScript& b, engine::Fields& f);

    // ---- the duel ------------------------------------------------------------------------------
    // Patterning, PatternStageSuccess, Lineorder, PlayerLineorder, btns, count, flag and cubeflag.
    TraceMatcher duel;
    std::array<int32_t, 3> PatternStagePatNum{3, 3, 4};
    std::array<int32_t, 3> PatternStageSpeed{3, 3, 3};
    int32_t Speed = 3;
    int32_t patindex = 0;
    int32_t LineIndex = 0;
    int32_t LineCount = 0;
    std::array<engine::Vec3, kCubes> offset{};
    engine::LineRenderer* line = nullptr;
    engine::LineRenderer* Pline = nullptr;
    engine::Color c1{0.8f, 0.4f, 0.4f, 1}, c2{0.4f, 0.8f, 0.8f, 1}, c3{0.4f, 0.4f, 0.8f, 1},
        c4{0.8f, 0.4f, 0.8f, 1};
    const engine::Template* MatchParticle = nullptr;
    const engine::Template* CompleteParticle = nullptr;
    const engine::Template* SuccessEffect = nullptr;
    engine::ObjectRef MatchParticleDummy, CompleteParticleDummy, SuccessEffectDummy;
    engine::Animator* Flicker = nullptr;  // the screen's flash

    // ---- the round -----------------------------------------------------------------------------
    // Health, ExHealth, MaxHealth, ATK, DEF, BHealth, BExHealth, BMaxHealth, BAttack and Phase.
    BossPhases round;
    int32_t HealthGageCount = 0;
    int32_t BHealthGageCount = 0;
    engine::ObjectRef Tombstone;
    // The boss's body and its animation controller per boss (boss n fights in stage 5n + 4).
    engine::Animator* BossBody = nullptr;
    std::vector<std::string> BossLooks;
    std::vector<std::string> Portrait;  // the knight's portrait sprite by unit code

    // ---- overlays -------------------------------------------------------------------------------
    bool Menuing = false;                         // the round menu is open: the duel is frozen
    bool TutoD = false;                           // a tutorial line has just been shown (line delay)
    const engine::Template* StageText = nullptr;  // the stage banner, shown when the fade-out ends
    engine::ObjectRef StageTextDummy;

    // ---- hooks ---------------------------------------------------------------------------------
    void sceneStart() override;
    void frame() override;
    void fixedStep() override;

    // ---- the duel ------------------------------------------------------------------------------
    void getPattern();
    void getPattern(int PatNum, int Speed);
    void getLine();
    void ParticleUp(engine::GameObject& cube);
    void LineUpdate();
    engine::Routine getLineSlow(int start, int end);
    engine::Routine removeLine();

    // ---- the round -----------------------------------------------------------------------------
    void Damage();
    void Damage(float Value);
    void HitDamage();
    void HitDamage(float Value);
    void NextPhase();
    void getTomb();
    float getBossHealth() const { return round.BHealth; }
    float getPlayerHealth() const { return round.Health; }
    engine::Routine UpdateHealthGage();
    engine::Routine UpdateBossHealthGage();
    // The reward sequence of a beaten boss.
    void getReward();
    void getFX(int a);
    void SetMenuing(bool m) { Menuing = m; }
    bool getMenuing() const { return Menuing; }
    void FadeOut() { fade_.FadeOut(); }
    engine::Routine FadeOutCo() { return fade_.FadeOutCo(); }
    engine::Routine FadeIn(int SceneIndex) { return fade_.FadeIn(SceneIndex); }

    // ---- what the overlays and the round end need ----------------------------------------------
    bool menuOpen() const override { return Menuing; }
    void setMenuing(bool on) override {
        Menuing = on;
        tutorial_.setCovered(on);
    }
    bool isBossRound() const override { return true; }
    engine::Animator* bossAnimator() override { return duelAnimation(); }
    float roundHealth() const override { return round.Health; }
    void startFadeIn(int SceneIndex) override { fade_.startFadeIn(SceneIndex); }
    void NextText() override;
    bool getTutoD() const override { return TutoD; }
    void setTutoD(bool on) override { TutoD = on; }
    // The boss round's tutorial dialogue (its table, overlay and line delay).
    TutorialDialogue& tutorial() { return tutorial_; }

    // The duel animation (on the object carrying BossAnimScript); nullptr when the scene has none.
    engine::Animator* duelAnimation() const;
    // The object tagged "cube<i>" while it is shown; nullptr for any other i.
    engine::GameObject* cube(int i) const;

  private:
    SceneFade fade_{*this, [this] { showBanner(); }};
    AudioScript* audio_ = nullptr;
    BossAnimScript* relay_ = nullptr;
    class PatternOrderMarks* orderMarks_ = nullptr;
    class BossRoundNotes* notes_ = nullptr;  // the phase beside the gauge, the tutorial's recovery
    BossCameraScript* bossCamera_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::Physics* physics_ = nullptr;
    engine::AnimationSystem* animations_ = nullptr;
    engine::ObjectRef camera_, canvas_, player_, hpPortrait_;
    std::array<engine::ObjectRef, kCubes> cubes_;
    std::array<engine::Animator*, kCubes> cubeLooks_{};  // each cube's "Select"/"DeSelect" animation
    // The data's "PlayerHPBar" (its fill and its hit animation) and "BossHPBar".
    engine::UIImage* playerBar_ = nullptr;
    engine::Animator* playerBarHit_ = nullptr;
    engine::UIImage* bossBar_ = nullptr;
    TutorialDialogue tutorial_{*this, TutoD, bossTutorial([this](int at) { tutorialStep(at); })};

    void tutorialStep(int line);
    // Where a cube lies in the grid, as the side of the grid it is on (none: the middle one).
    std::optional<TutorialGuide::Side> sideOfGrid(const engine::GameObject* cube) const;

    void showBanner();
    bool rewardPanelShown() const;
    bool tutorialAtStart() const;
    void readTrace();
    int cubeUnder(engine::Vec2 screen) const;
    void select(int cube, bool lit);
    void traceFeedback(int i, engine::GameObject& cube);
    void setLine(engine::LineRenderer* l, size_t from, engine::Vec3 p);
    engine::Vec3 cameraPosition() const;
    void showPortrait();
    void showBoss(int bossIndex);
};

}  // namespace game
