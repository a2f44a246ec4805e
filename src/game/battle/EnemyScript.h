#pragma once
// One enemy of a battle road. The enemy object (tagged "Enemy", named after its kind) sits at a fixed
// place inside a parent that the code moves; distances to the knight use the enemy object's own x.
//
// Kinds by object name: "Archer", "DevilArcher", "Mage", "ArkMage" throw missiles, "Bomber" is a
// heavier melee enemy, any other name an ordinary melee enemy. `Type` ("동물" animal, "인간" human) is
// what ItemCode::AnimalSlayer and HumanSlayer test. The parent's y scale is the size class (1, above 1,
// above 1.5).
//
// Nothing happens until the round's encounter loop starts PlayerCheck. The enemy's animation (the
// Animator beside this component) drives the fight through events:
//   AttackStartEvent, AttackEndEvent, ParringOff, ThrowMissile, DeathInit, Destroythis, HitStatus,
//   Hitted, getBack, getFX(int)
// with the triggers "isRun", "RunEnd", "isAttack2", "isHit", "isHit2", "isDeath" and a state "hit".
//
// Data: {"type": "EnemyScript", "Code": 0, "Type": "동물", "DamageText": {"template": "fx/DamageText"},
//        "HealthGageBar": {"ref": ...}, "HealthGage": {"ref": ...}, "EnemyObject": {"ref": ...},
//        "Anim": {"ref": ...}, "Missile": {"template": ...}, "BloodEffect": ..., "StunEffect": ...}
// (Anim and EnemyObject default to this object; BloodEffect/StunEffect to fx/Blood and fx/Stun.)

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/account/RoundContext.h"
#include "game/battle/EnemyAfflictions.h"
#include "game/battle/EnemySetup.h"

namespace engine {
class Animator;
class SpriteRenderer;
class Registry;
class Template;
class World;
}  // namespace engine

namespace game {

class PlayerAccount;
class GameInfo;
class AudioScript;
class Playersc;

// What a landing blow needs of its enemy. Missiles keep it, so a blow still lands (by the distance
// test alone) after its thrower has been removed.
struct EnemyBlow {
    int32_t ATK = 3;
    float BattleDistance = 0.5f;
    std::string from;  // the enemy's kind and size class ("Archer 1"), named when the blow fells the knight
};
using EnemyBlowRef = std::shared_ptr<const EnemyBlow>;

class EnemyScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "EnemyScript"; }
    void sceneStart() override;
    void afterFrame() override;

    // ---- fields --------------------------------------------------------------------------------
    engine::ObjectRef Anim;  // object with the animation for hit and death (default: this object)
    engine::Vec3 offset{};   // gauge bar position - enemy position, taken at start
    int32_t Code = 0;
    PlayerAccount* PA = nullptr;
    std::string Type;
    int32_t Evasion = 10;
    int32_t MaxHealth = 3, Health = 3;
    int32_t ATK = 3;
    int32_t DEF = 0;
    float Speed = 0;
    float ATKSpeed = 0.5f;
    bool PosAttack = true;
    const engine::Template* DamageText = nullptr;
    engine::ObjectRef DamageTextDummy;
    engine::ObjectRef HealthGageBar;
    engine::ObjectRef HealthGage;
    int32_t HealthGageCount = 0;
    int32_t ExHealth = 0;
    engine::ObjectRef EnemyObject;  // where stun and bleeding effects hang (default: this object)
    float AwakeDistance = 1.5f;
    float BattleDistance = 0.5f;
    const engine::Template* Missile = nullptr;
    const engine::Template* BloodEffect = nullptr;
    const engine::Template* StunEffect = nullptr;
    EnemyAfflictions status;  // bleeding, stun, slowing, stone (EnemyAfflictions.h)
    engine::ObjectRef StunEffectD;
    engine::ObjectRef BloodEffectD;

    // ---- called by code ------------------------------------------------------------------------
    // Wake, approach and attack decisions, one step per 0.01 s until the enemy is gone.
    engine::Routine PlayerCheck();
    void startPlayerCheck() { startRoutine(PlayerCheck()); }
    void Hitted2(int Value);
    void BloodHitted2(int Value);
    void getBlooding();
    void getStun();
    void getFreezing();
    void getStoned();
    void getBack(float Value);
    void getFront(float Distance);
    void AttackScript2();
    int32_t getHealth() const { return Health; }

    // ---- called by the enemy's animation --------------------------------------------------------
    void AttackStartEvent();
    void AttackEndEvent();
    void ParringUp();
    void ParringOff();
    void ThrowMissile();
    void DeathInit();
    void Destroythis();
    void HitStatus();
    void Hitted();
    void getBack();
    void getFX(int a);

    // The blow this enemy lands; missiles keep a copy of the handle.
    EnemyBlowRef blow() const { return blow_; }
    // Lands `blow` on the round's knight if the knight is within its battle distance.
    static void landBlow(Playersc& knight, const EnemyBlow& blow);
    static const engine::FieldTable<EnemyScript>& fieldTable();
    static void read(EnemyScript& e, engine::Fields& f);

    engine::Routine UpdateHealthGage();
    engine::Routine BloodingDam();
    engine::Routine StunDam();

  private:
    void FindPlayer();
    void Attack2();
    void hitReaction(int v, bool evaded, bool strike);
    void death();
    void startGauge();
    engine::Animator* anim() const;
    engine::Animator* ownAnim() const;
    engine::GameObject* parentObject() const;
    bool inTutorial() const;
    int tutorialLine() const;
    int effectiveItem() const;
    // The account's gates for acting at all: the approach's step 1.
    bool mayAct() const;
    // The round's knight, wired when the scene is built.
    Playersc& knight() const { return *knight_; }
    Playersc* knight_ = nullptr;
    engine::SpriteRenderer* sprite_ = nullptr;  // the body it tints
    AudioScript* audio_ = nullptr;
    engine::ObjectRef canvas_;
    // The account and catalogue, resolved at the first need (the scene start); throws without them.
    const RoundContext& ctx() const;
    RoundContext ctx_;
    // The blow follows ATK and BattleDistance as they are when it is dealt or thrown.
    void syncBlow();
    engine::GameObject* throwMissile(engine::Vec3 at, float destX, bool delivers);

    std::shared_ptr<EnemyBlow> blow_ = std::make_shared<EnemyBlow>();
};

void registerEnemyScript(engine::Registry& registry);

}  // namespace game
