/*
 * Sets an enemy up at scene start, keeps its gauge bar and tint current after each frame, and
 * gives the engine its data fields, scenario fields and animation events. Set-up passes the stage,
 * size, name, scene, item and evasion to enemySetup and copies the resulting figures into the
 * component. Movement and removal act on the parent object when there is one, so the enemy keeps
 * its place inside it, while the gauge bar is placed from the enemy's own position.
 */
#include "game/battle/EnemyScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/EnemySetup.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/FigureRange.h"
#include "game/catalogue/GameInfo.h"
#include "game/presentation/AudioScript.h"

namespace game {

void EnemyScript::sceneStart() {
    if (!Anim) Anim = gameObject().ref();
    if (!EnemyObject) EnemyObject = gameObject().ref();
    // A bar 1.2 above the enemy gives offset.y 1.2, which afterFrame adds back to the enemy's
    // position each time.
    if (engine::GameObject* bar = HealthGageBar.get())
        offset = bar->transform().position() - transform().position();
    PA = ctx().account;
    // The knight hears of this enemy before its figures are set below, so enemyJoined can't count
    // on the final MaxHealth or ATK.
    knight_->enemyJoined(*this);
    GameInfo* info = ctx().catalogue;
    // Without a catalogue record the field's default of 10 goes into the set-up; the gap is logged
    // and the enemy still joins the fight.
    int recordEvasion = Evasion;
    if (const GameInfo::Enemy* record = info->getEnemy(Code))
        recordEvasion = record->Evasion;
    else
        world().log().write("EnemyScript: no enemy record " + std::to_string(Code));
    engine::GameObject* parent = parentObject();
    // No parent counts as scale 1, the same fallback the SizeClass field uses, so the shown class
    // agrees with the set-up.
    const float scaleY = parent ? parent->transform().localScale().y : 1.0f;
    const EnemySetup e = enemySetup(info->SelectedStage, scaleY, gameObject().name(),
                                    world().scenes().current(), effectiveItem(), recordEvasion);
    Evasion = e.Evasion;
    MaxHealth = e.MaxHealth;
    ATK = e.ATK;
    DEF = e.DEF;
    Speed = e.Speed;
    ATKSpeed = e.ATKSpeed;
    AwakeDistance = e.AwakeDistance;
    BattleDistance = e.BattleDistance;
    // Needs MaxHealth from the set-up above; all three start equal, so the enemy begins at full
    // health.
    Health = ExHealth = MaxHealth;
    blow_->from = gameObject().name() + ' ' + std::to_string(sizeClassOf(scaleY));
    // Comes last because the blow follows ATK and BattleDistance, which have only just received
    // their values.
    syncBlow();
}

void EnemyScript::afterFrame() {
    if (engine::GameObject* bar = HealthGageBar.get())
        bar->transform().setPosition(transform().position() + offset);
    engine::SpriteRenderer* sprite = sprite_;
    // The present alpha is carried into each tint, so a tint changes the colour without undoing a
    // fade.
    const float alpha = sprite->color.a;
    // The tests run in order and the last match wins: an enemy both bleeding and slowed turns
    // blue, and stone's grey covers either.
    if (status.Blooding) sprite->color = {1, 0.5f, 0.5f, alpha};
    if (status.Freezing) sprite->color = {0.5f, 0.5f, 1, alpha};
    if (status.Stoned) sprite->color = {0.5f, 0.5f, 0.5f, alpha};
}

// Falls back to the Animator on this object only when the handle yields no object; if that object
// has no Animator, the search doesn't go on to this one.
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

const RoundContext& EnemyScript::ctx() const {
    return ctx_;
}

bool EnemyScript::inTutorial() const {
    return ctx().inTutorial();
}

int EnemyScript::tutorialLine() const {
    return ctx().tutorialLine();
}

int EnemyScript::effectiveItem() const {
    return ctx().item();
}

// A positive Value moves the enemy towards +x, which widens its lead on the knight; getFront
// negates its argument, so getFront(0.2) shifts x by -0.2. Without a parent neither does anything.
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
    audio_->getFX(a);
}

// Taking the parent removes everything under it along with the enemy. The destroyed test lets the
// event arrive again without a second destroy.
void EnemyScript::Destroythis() {
    engine::GameObject* p = parentObject();
    engine::GameObject& target = p ? *p : gameObject();
    if (!target.destroyed()) world().destroy(target);
}

const engine::FieldTable<EnemyScript>& EnemyScript::fieldTable() {
    // The lambda allows the table to be put together in several statements and still be built just
    // once, at the first call.
    static const auto table = [] {
        engine::FieldTable<EnemyScript> t;
        t.read(&EnemyScript::read);
        RoundContext::declare(t, &EnemyScript::ctx_)
            .component(&EnemyScript::audio_)
            .component(&EnemyScript::knight_)
            .beside(&EnemyScript::sprite_)
            .tagged("Canvas", &EnemyScript::canvas_);
        // Scenario fields (enemy[i].<name>): a test's enemy may have its health, attack and whether it
        // may attack set.
        using E = EnemyScript;
        using engine::Settable;
        using engine::fieldtext::text;
        // Scenarios can set these three fields, the two figures with kFigureRange as their range;
        // the fields after them are shown without Settable.
        t.shown("Health", &E::Health, Settable::Yes, kFigureRange)
            .shown("ATK", &E::ATK, Settable::Yes, kFigureRange)
            .shown("PosAttack", &E::PosAttack, Settable::Yes)
            .shownText("Kind", [](E& e) { return e.gameObject().name(); })
            .shownText("Type", [](E& e) { return e.Type; })
            // The parent's y scale, as the set-up reads it.
            .shownText("SizeClass",
                       [](E& e) {
                           // Worked out at each read, so it follows a later change of scale,
                           // whereas the figures from the set-up do not.
                           const engine::GameObject* parent = e.gameObject().parent();
                           return text(sizeClassOf(parent ? parent->transform().localScale().y : 1.0f));
                       })
            .shownText("X", [](E& e) { return text(e.transform().position().x); })
            .shown("Code", &E::Code)
            .shown("MaxHealth", &E::MaxHealth)
            .shown("DEF", &E::DEF)
            .shown("Evasion", &E::Evasion)
            .shown("StunDur", &E::status, &EnemyAfflictions::StunDur)
            .shown("BloodDur", &E::status, &EnemyAfflictions::BloodDur)
            .shown("Speed", &E::Speed)
            .shown("ATKSpeed", &E::ATKSpeed)
            .shown("AwakeDistance", &E::AwakeDistance)
            .shown("BattleDistance", &E::BattleDistance)
            .shown("Stunning", &E::status, &EnemyAfflictions::Stunning)
            .shown("Blooding", &E::status, &EnemyAfflictions::Blooding)
            .shown("Freezing", &E::status, &EnemyAfflictions::Freezing)
            .shown("Stoned", &E::status, &EnemyAfflictions::Stoned);
        return t;
    }();
    return table;
}

void EnemyScript::read(EnemyScript& e, engine::Fields& f) {
    e.Code = f.integer("Code");
    e.Type = f.string("Type", "");
    f.ref("Anim", e.Anim);
    f.tmpl("DamageText", e.DamageText);
    f.ref("HealthGageBar", e.HealthGageBar);
    f.ref("HealthGage", e.HealthGage);
    f.ref("EnemyObject", e.EnemyObject);
    f.tmpl("Missile", e.Missile);
    f.tmpl("BloodEffect", e.BloodEffect);
    f.tmpl("StunEffect", e.StunEffect);
    const engine::Templates& t = f.context().templates();
    // The defaults are looked up after the data is read, so a template named there takes
    // precedence.
    if (!e.BloodEffect) e.BloodEffect = t.find("fx/Blood");
    if (!e.StunEffect) e.StunEffect = t.find("fx/Stun");
}

void registerEnemyScript(engine::Registry& registry) {
    registry.component("EnemyScript", EnemyScript::fieldTable());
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
    // getBack is overloaded, so the cast picks the version without arguments, which moves the
    // enemy by a fixed 0.05.
    registry.op<E>(type, "getBack", static_cast<void (E::*)()>(&E::getBack));
    registry.op<E>(type, "getFX", &E::getFX);
    registry.op<E>(type, "AttackScript2", &E::AttackScript2);
}

}  // namespace game
