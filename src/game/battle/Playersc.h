#pragma once
// The battle round's controller: the knight's stats for the round, strikes and blows (with criticals,
// the chain surcharge and the item effects), movement along the road (charge, dash, look-ahead loop,
// minimap), stamina and parry, the timed item effects, death and the knight's tints.
//
// The rules live beside it as plain classes: KnightStrike.h (the strike's damage, criticals and item
// effects, the chain, the blow on the knight, revivals, the timed effects' figures), KnightStats.h
// (the account's stats taken once at the round's start), KnightRoad.h (the status, the charge and the
// dash's decisions), KnightGauges.h (stamina, parry, the timed effects' counters) and
// rewards/RoundContext.h (the account and catalogue resolved once, with one error when the scene
// lacks them). This
// component applies them: Playersc.cpp (set-up, relays, fade, tints), PlayerscStrike.cpp (strikes,
// blows), PlayerscMove.cpp (status, charge, dash, look-ahead, minimap), PlayerscGauges.cpp (stamina,
// parry), PlayerscEffects.cpp (item routines, death, tombstone). Enemies act on the knight through its
// operations (HitScript2, setHealth, drainHeal, enterCombat, stopHitReaction, ...), never its fields.
//
// The knight's body `Player` is built in the created hook from Preset[Equipped] under `Character`.
// The round end (rewards, round menu, exits) is the RoundEnd beside this component; RewardPanel is
// taken from it.
//
// Data: {"type": "Playersc", ...} every reference optional (see registerPlayersc in
// PlayerscRegister.cpp for the field names, which are the ones below).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/account/RoundContext.h"
#include "game/battle/KnightGauges.h"
#include "game/battle/KnightRoad.h"
#include "game/battle/KnightStats.h"
#include "game/presentation/SceneFade.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundHud.h"
#include "game/tutorial/TutorialDialogue.h"

namespace engine {
class Animator;
class SpriteRenderer;
class Fields;
class Physics;
class Registry;
class Template;
class UIText;
}  // namespace engine

namespace game {

class AudioScript;
class BladeScript;
class CameraShake;
class EnemyScript;
class GameInfo;
class RewardScript;
class PlayerAccount;
namespace testing {
struct PlayerscProbe;
}

class Playersc : public engine::Component, public RoundController {
  public:
    std::string_view typeName() const override { return "Playersc"; }
    void created() override;
    void sceneStart() override;
    void fixedStep() override;
    void afterFrame() override;
    static const engine::FieldTable<Playersc>& fieldTable();
    // The operations buttons and animations may call, registered with their names.
    friend void registerPlayersc(engine::Registry& registry);

    // RoundController
    bool menuOpen() const override { return Menuing; }
    void setMenuing(bool on) override {
        Menuing = on;
        tutorial_.setCovered(on);
    }
    float roundHealth() const override { return Health; }
    void startFadeIn(int SceneIndex) override { fade_.startFadeIn(SceneIndex); }
    bool getTutoD() const override { return TutoD; }
    void setTutoD(bool on) override { TutoD = on; }
    void NextText() override;

    // ---- what the round's other classes, the enemies and the relays use ---------------------------
    // The enemy whose blow took the last of the health ("Archer 1"), for the round's reports.
    void setFelledBy(const std::string& enemy) { FelledBy = enemy; }
    // The charged move range, 0 to 100 (the range label shows it).
    int32_t moveRange() const { return road.Moverange; }
    void AttackScript2();
    void HitScript2(int a);
    float CalculDamage(int a);
    void setHealth(int a);
    int32_t getHealth() const;
    void getTomb();
    void InitAddStemina();
    void Shake(float amount, float duration);
    int32_t GetStatus() const { return road.Status; }
    float getStemina() const { return stamina.Stemina; }
    void SetHealStem(bool st) { stamina.HealStem = st; }
    void SetHealStemCount(int st) { stamina.HealStemCount = st; }
    void setParringTiming(bool p);
    bool getMenuing() const { return Menuing; }
    // The round's tutorial dialogue (its table, overlay and line delay).
    TutorialDialogue& tutorial() { return tutorial_; }
    // The enemy in front has died: the tutorial moves on from line 38 (and from the lines before it,
    // which would otherwise wait for a parry window that can no longer open).
    void tutorialEnemyDied();
    // The enemy in front's script, or nullptr.
    EnemyScript* frontEnemy() const;
    // The object the round moves along the road (the knight body's parent), or nullptr.
    engine::GameObject* roadHolder() const;
    engine::GameObject* body() const { return Player.get(); }
    float distanceToFront() const { return road.EnemyDistance; }
    // Item Drain's strike: heals the knight by 30 % of its attack and returns that amount.
    float drainHeal();
    // An enemy closing in starts the combat status.
    void enterCombat();
    // An enemy's death cancels the knight's pending hit reaction.
    void stopHitReaction();
    // The body's animation; nullptr only for a saved unit code outside the units (no body).
    engine::Animator* playerAnimator() const;
    // An enemy of this round: the earthquake strikes every one still standing.
    void enemyJoined(EnemyScript& e);
    // The death sequence has started (a later blow changes nothing).
    bool dead() const { return dead_; }

  private:
    friend struct testing::PlayerscProbe;

    // ---- the round's state (tests and the round bench reach it through testing::PlayerscProbe) ----
    std::string FelledBy;  // "OwnStrike" or the enemy whose blow took the last of the health
    RoadState road;        // the status, the charge and what is in front (KnightRoad.h)
    KnightStats stats;  // the account's derived stats, taken at the round's start
    float Health = 0;   // the knight's figures for the round (float = single precision)
    float MaxHealth = 30;
    float ATK = 1;
    float DEF = 1;
    float AddStemina = 0;    // chain surcharge: +5 per landed strike, 0 when the chain ends
    float HitAddAttack = 0;  // ItemCode::Chain's counter
    int32_t CriPro = 10;
    int32_t CriQuan = 200;
    bool ParryingA = false;
    bool ParryingD = false;
    float AttackRange = 0.25f;
    int32_t BI = -1;
    bool Menuing = false;
    bool TutoD = false;  // a tutorial dialogue line blocks the round's actions
    StaminaGauge stamina;  // gauges and timed effects (KnightGauges.h)
    ParryGauge parry;
    TimedEffects effects;
    engine::ObjectRef Character;  // the holder the round moves
    engine::ObjectRef Player;     // the knight's body (tag "Player"), built from Preset[Equipped]
    engine::ObjectRef SteminaBar, Tombstone, DamageTextDummy;
    engine::ObjectRef MoveBtn, Moveui, Movetxt, MPortrait, MChest;
    std::vector<engine::ObjectRef> HitObject;
    void Attack();
    void Damage(float Value);
    void Dash();
    void getParring();

    // ---- the rest of the round's state --------------------------------------------------------------
    bool GJ = false;  // ItemCode::FreeRevival's revival used
    float AttackCheckRange = 0.5f;
    engine::ObjectRef TutorialObject;  // the attack hint of the tutorial round (from its overlay)

    // ---- scene references -------------------------------------------------------------------------
    engine::ObjectRef HealthBar, HPBaranim;
    engine::ObjectRef ParringBar, Flicker;
    std::vector<engine::ObjectRef> DefenseObject, ArrowObject;
    engine::ObjectRef PortraitStartPosition;
    engine::ObjectRef CharacterStartPosition, ChestStartPosition;
    engine::ObjectRef DebugText;
    const engine::Template* HitEffect = nullptr;
    const engine::Template* CriEffect = nullptr;
    const engine::Template* DamageText = nullptr;
    const engine::Template* ParringEffect = nullptr;
    const engine::Template* RCParticle = nullptr;
    const engine::Template* Dashpro = nullptr;
    const engine::Template* StageText = nullptr;
    // The effect and unit tables the catalogue names, given here as data.
    const engine::Template* MoonEffect = nullptr;
    const engine::Template* WaterEffect = nullptr;
    const engine::Template* FireEffect = nullptr;
    const engine::Template* ThunderEffect = nullptr;
    std::vector<const engine::Template*> Preset;  // knight body by unit code, one for each unit
    // The body's sprite and animation, held from the created hook on (each Preset body has both).
    engine::SpriteRenderer* bodySprite_ = nullptr;
    engine::Animator* bodyAnimator_ = nullptr;
    std::vector<std::string> Portrait;            // portrait sprite by unit code
    // The last effects created.
    engine::ObjectRef HitEffectDummy, CriEffectDummy, MoonEffectDummy, StageTextDummy;

    // ---- strike and blow ----------------------------------------------------------------------
    void TirDamage(float Value);
    void getDeath();
    void getFront();
    void getBack();
    void getFX(int a);
    void XShake(float amount, float duration);

    // ---- road ---------------------------------------------------------------------------------
    void Chargemove();
    engine::Routine EnemyCheck();
    engine::Routine NextStatus(float span);
    engine::Routine Mss();
    void Move();
    void Find() { Move(); }
    void SetStatus(int status);
    void MinimapUpdate();
    void txtupdate();
    void txtupdate2();
    void DebugTexting(std::string s);

    // ---- stamina and parry --------------------------------------------------------------------
    void UseStemina(float Value);
    engine::Routine HealStemina();
    engine::Routine UpdateSteminaGage();
    engine::Routine UpdateParringGage();
    bool getParringTiming() const { return parry.ParringTiming; }
    void getARParring();
    void ParringAttack();

    // ---- timed effects ------------------------------------------------------------------------
    engine::Routine AutoAttack();
    engine::Routine HealHealth();
    engine::Routine DealHealth();
    engine::Routine getPlayer();

    // ---- menu, fade, tutorial -----------------------------------------------------------------
    void SetMenuing(bool on) { Menuing = on; }
    void FadeOut() { fade_.FadeOut(); }
    engine::Routine FadeOutCo() { return fade_.FadeOutCo(); }
    engine::Routine FadeIn(int SceneIndex) { return fade_.FadeIn(SceneIndex); }

    // ---- helpers ------------------------------------------------------------------------------
    PlayerAccount* account() const { return ctx_.account; }
    GameInfo* info() const { return ctx_.catalogue; }
    // The effective item code for the round.
    int32_t item() const { return stats.item; }
    bool inTutorial() const;
    int32_t tutorialLine() const;
    bool rewardPanelActive() const;

    static void read(Playersc& p, engine::Fields& f);
    // The knight.<name> scenario fields of the table.
    static void shownFields(engine::FieldTable<Playersc>& t);
    bool itemIs(int code) const { return item() == code; }
    void vibrate();
    void updateHealthBar();
    void showNumber(const std::string& text, engine::Color color, engine::ObjectRef follow);
    void showDamageNumber(float Value);
    engine::GameObject& effectAt(const engine::Template& t, engine::GameObject& parent, engine::Vec3 offset,
                                 double life);
    void revive();
    void parrySuccess(bool keepGauge);
    void setLabelAlpha(float alpha);
    void stopSwipe();
    void endOfFade();
    void fitRoadEnd();

    void tutorialStep(int line);

    SceneFade fade_{*this};
    TutorialDialogue tutorial_{*this, TutoD, battleTutorial([this](int line) { tutorialStep(line); })};
    RoundContext ctx_;
    // Wired when the scene is built (fieldTable).
    AudioScript* audio_ = nullptr;
    CameraShake* shake_ = nullptr;
    BladeScript* blade_ = nullptr;
    RewardScript* rewards_ = nullptr;
    engine::Physics* physics_ = nullptr;
    engine::ObjectRef chest_, camera_, canvas_, parryLabel_, minimapPortrait_, hpPortrait_;
    engine::UIText* parryText_ = nullptr;  // the parry label's text
    std::vector<engine::ObjectRef> enemies_;
    PlayControls controls_;
    bool dead_ = false;
};

void registerPlayersc(engine::Registry& registry);

}  // namespace game
