#include "game/battle/EnemyScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/ItemCodes.h"
#include "game/presentation/AudioScript.h"

namespace game {

namespace {

int32_t scaled(int32_t v, float factor) {
    return engine::truncToInt(static_cast<float>(v) * factor);
}

}  // namespace

EnemySetup enemySetup(int stage, float parentScaleY, std::string_view kind, int buildIndex, int item,
                      int recordEvasion) {
    EnemySetup e;
    const int s = stage;
    e.Evasion = recordEvasion;
    e.MaxHealth = (8 * s / 5) * s + 40;
    e.ATK = s * engine::truncToInt(static_cast<float>(s / 5) * 1.5f) + 10;
    e.DEF = s / 10 + (s / 15) * 5;
    e.Speed = 0.025f;
    e.ATKSpeed = 0.3f;
    e.AwakeDistance = 1.5f;
    e.BattleDistance = 0.5f;
    if (parentScaleY > 1) {
        e.MaxHealth = scaled(e.MaxHealth, 1.2f);
        e.ATK = scaled(e.ATK, 1.2f);
        e.DEF = scaled(e.DEF, 1.2f);
        e.Speed = 0.03f;
    }
    if (parentScaleY > 1.5f) {
        e.MaxHealth = scaled(e.MaxHealth, 1.5f);
        e.ATK = scaled(e.ATK, 1.5f);
        e.DEF = scaled(e.DEF, 1.5f);
        e.Speed = 0.03f;
    }
    if (kind == "DevilArcher" || kind == "Archer" || kind == "Mage") {
        e.AwakeDistance = 1.7f;
        e.BattleDistance = 1.0f;
    } else if (kind == "ArkMage") {
        e.AwakeDistance = 1.8f;
        e.BattleDistance = 1.8f;
    } else if (kind == "Bomber") {
        e.MaxHealth = scaled(e.MaxHealth, 0.8f);
        e.ATK = scaled(e.MaxHealth, 1.2f);
    }
    if (buildIndex > 46) {
        e.MaxHealth = engine::truncToInt(1.5f * static_cast<float>(e.MaxHealth));
        e.ATK = engine::truncToInt(1.2f * static_cast<float>(e.ATK));
    } else if (buildIndex >= 37) {
        e.MaxHealth = engine::truncToInt(1.35f * static_cast<float>(e.MaxHealth));
        e.ATK = engine::truncToInt(1.1f * static_cast<float>(e.ATK));
    }
    if (item == ItemCode::NoEvasion) e.Evasion = 0;
    if (item == ItemCode::HalfDefence) e.DEF = e.DEF / 2;
    return e;
}

void EnemyScript::sceneStart() {
    if (!Anim) Anim = gameObject().ref();
    if (!EnemyObject) EnemyObject = gameObject().ref();
    if (engine::GameObject* bar = HealthGageBar.get())
        offset = bar->transform().position() - transform().position();
    PA = world().findObjectOfType<PlayerAccount>();
    auto* info = world().findObjectOfType<GameInfo>();
    int recordEvasion = Evasion;
    if (const GameInfo::Enemy* record = info ? info->getEnemy(Code) : nullptr)
        recordEvasion = record->Evasion;
    else
        world().log().write("EnemyScript: no enemy record " + std::to_string(Code));
    engine::GameObject* parent = parentObject();
    const float scaleY = parent ? parent->transform().localScale().y : 1.0f;
    const EnemySetup e = enemySetup(info ? info->SelectedStage : 0, scaleY, gameObject().name(),
                                    world().scenes().current(), effectiveItem(), recordEvasion);
    Evasion = e.Evasion;
    MaxHealth = e.MaxHealth;
    ATK = e.ATK;
    DEF = e.DEF;
    Speed = e.Speed;
    ATKSpeed = e.ATKSpeed;
    AwakeDistance = e.AwakeDistance;
    BattleDistance = e.BattleDistance;
    Health = ExHealth = MaxHealth;
    syncBlow();
}

void EnemyScript::afterFrame() {
    if (engine::GameObject* bar = HealthGageBar.get())
        bar->transform().setPosition(transform().position() + offset);
    auto* sprite = gameObject().get<engine::SpriteRenderer>();
    if (!sprite) return;
    const float alpha = sprite->color.a;
    if (Blooding) sprite->color = {1, 0.5f, 0.5f, alpha};
    if (Freezing) sprite->color = {0.5f, 0.5f, 1, alpha};
    if (Stoned) sprite->color = {0.5f, 0.5f, 0.5f, alpha};
}

engine::Animator* EnemyScript::anim() const {
    engine::GameObject* o = Anim.get();
    return o ? o->get<engine::Animator>() : ownAnim();
}

engine::Animator* EnemyScript::ownAnim() const {
    return gameObject().get<engine::Animator>();
}

engine::GameObject* EnemyScript::parentObject() const {
    return gameObject().parent();
}

bool EnemyScript::inTutorial() const {
    return PA && PA->SelectedUser.Tutorialing;
}

int EnemyScript::tutorialLine() const {
    return PA ? PA->SelectedUser.TutorialTextIndex : -1;
}

int EnemyScript::effectiveItem() const {
    auto* account = PA ? PA : world().findObjectOfType<PlayerAccount>();
    return account ? account->SelectedUser.effectiveItemCode() : -1;
}

void EnemyScript::getBack(float Value) {
    if (engine::GameObject* p = parentObject()) p->transform().translate({Value, 0, 0});
}

void EnemyScript::getFront(float Distance) {
    if (engine::GameObject* p = parentObject()) p->transform().translate({-Distance, 0, 0});
}

void EnemyScript::getBack() {
    getBack(0.05f);
}

void EnemyScript::getFX(int a) {
    AudioScript::playFX(world(), a);
}

void EnemyScript::Destroythis() {
    engine::GameObject* p = parentObject();
    engine::GameObject& target = p ? *p : gameObject();
    if (!target.destroyed()) world().destroy(target);
}

void registerEnemyScript(engine::Registry& registry) {
    registry.component<EnemyScript>("EnemyScript", [](EnemyScript& e, engine::Fields& f) {
        e.Code = f.integer("Code");
        e.Type = f.string("Type", "");
        f.ref("Anim", e.Anim);
        f.tmpl("DamageText", e.DamageText);
        f.ref("HealthGageBar", e.HealthGageBar);
        f.ref("HealthGage", e.HealthGage);
        f.ref("EnemyObject", e.EnemyObject);
        if (f.has("Missile")) f.tmpl("Missile", e.Missile);
        if (f.has("BloodEffect")) f.tmpl("BloodEffect", e.BloodEffect);
        if (f.has("StunEffect")) f.tmpl("StunEffect", e.StunEffect);
        const engine::Templates& t = f.context().templates();
        if (!e.BloodEffect) e.BloodEffect = t.find("fx/Blood");
        if (!e.StunEffect) e.StunEffect = t.find("fx/Stun");
    });
    using E = EnemyScript;
    const char* type = "EnemyScript";
    registry.op<E>(type, "AttackStartEvent", &E::AttackStartEvent);
    registry.op<E>(type, "AttackEndEvent", &E::AttackEndEvent);
    registry.op<E>(type, "ParringUp", &E::ParringUp);
    registry.op<E>(type, "ParringOff", &E::ParringOff);
    registry.op<E>(type, "ThrowMissile", &E::ThrowMissile);
    registry.op<E>(type, "DeathInit", &E::DeathInit);
    registry.op<E>(type, "Destroythis", &E::Destroythis);
    registry.op<E>(type, "HitStatus", &E::HitStatus);
    registry.op<E>(type, "Hitted", &E::Hitted);
    registry.op<E>(type, "getBack", static_cast<void (E::*)()>(&E::getBack));
    registry.op<E>(type, "getFX", &E::getFX);
    registry.op<E>(type, "AttackScript2", &E::AttackScript2);
}

}  // namespace game
