#include "game/boss/BossAnimScript.h"

#include "engine/anim/AnimControllers.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/account/PlayerAccount.h"
#include "game/boss/BossScript.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

BossScript* BossAnimScript::boss() const {
    return world().findObjectOfType<BossScript>();
}

engine::Animator* BossAnimScript::animator() const {
    return gameObject().get<engine::Animator>();
}

void BossAnimScript::getPattern() {
    if (BossScript* b = boss()) b->getPattern();
}

void BossAnimScript::getLine() {
    BossScript* b = boss();
    if (!b) return;
    b->getLine();
    if (engine::Animator* a = animator()) a->setInteger("Cubes", b->duel.btns);
}

void BossAnimScript::getPEW() {
    BossScript* b = boss();
    engine::Animator* a = animator();
    if (!b || !a) return;
    if (b->duel.PatternStageSuccess) {
        a->setTrigger("PW");
        b->HitDamage(b->round.ATK);
    } else {
        b->Damage();
        a->setTrigger("EW");
    }
}

void BossAnimScript::getPEC() {
    BossScript* b = boss();
    engine::Animator* a = animator();
    if (!b || !a) return;
    if (b->round.BHealth != 0) {
        a->setTrigger("PC");
        return;
    }
    a->setTrigger("PE");
    a->setInteger("Falls", a->getInteger("Falls") + 1);
    b->NextPhase();
}

void BossAnimScript::getPDE() {
    BossScript* b = boss();
    engine::Animator* a = animator();
    if (!b || !a) return;
    if (b->round.Health == 0) {
        getFX(SoundCode::KnightFall);
        a->setTrigger("PD");
    } else {
        a->setTrigger("PL");
    }
}

void BossAnimScript::getTomb() {
    if (BossScript* b = boss()) b->getTomb();
}

void BossAnimScript::GetReward() {
    if (BossScript* b = boss()) b->getReward();
}

void BossAnimScript::getFX(int a) {
    AudioScript::playFX(world(), a);
}

void BossAnimScript::getTutoNext() {
    auto* account = world().findObjectOfType<PlayerAccount>();
    BossScript* b = boss();
    if (account && b && account->SelectedUser.TutorialTextIndex == TutorialLine::BossAnimationNext) {
        b->NextText();
        return;
    }
    if (engine::Animator* a = animator()) a->setTrigger("TutEnd");
}

void BossAnimScript::KnightLook(int unit) {
    engine::Animator* body = KnightBody ? KnightBody->get<engine::Animator>() : nullptr;
    auto* system = world().service<engine::AnimationSystem>();
    if (!body || !system || unit < 0 || unit >= static_cast<int>(KnightLooks.size())) return;
    if (auto look = system->controllers().find(KnightLooks[unit])) body->setController(std::move(look));
}

void BossAnimScript::act(const engine::ObjectRef& body, const std::string& trigger) {
    if (!body) return;
    if (auto* a = body->get<engine::Animator>()) a->setTrigger(trigger);
}

void BossAnimScript::KnightAct(std::string trigger) {
    act(KnightBody, trigger);
}

void BossAnimScript::BossAct(std::string trigger) {
    act(BossBody, trigger);
}

}  // namespace game
