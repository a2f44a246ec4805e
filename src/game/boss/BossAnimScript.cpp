/*
 * Passes the duel animation's events on to BossScript and turns the state of the round into the
 * trigger for the next branch. getPEW deals the blow of an exchange, while getPEC and getPDE test
 * the health that is left, so they have to run after it. The fighters' bodies are separate
 * animators, driven by KnightAct and BossAct.
 */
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

const engine::FieldTable<BossAnimScript>& BossAnimScript::fieldTable() {
    static const auto t =
        engine::FieldTable<BossAnimScript>()
            .refTo("KnightBody", &BossAnimScript::KnightBody)
            .refTo("BossBody", &BossAnimScript::BossBody)
            .read([](BossAnimScript& a, engine::Fields& f) { a.KnightLooks = f.strings("KnightLooks"); })
            .component(&BossAnimScript::boss_)
            .component(&BossAnimScript::account_)
            .component(&BossAnimScript::audio_)
            .service(&BossAnimScript::animations_)
            .beside(&BossAnimScript::animator_);
    return t;
}

engine::Animator* BossAnimScript::animator() const {
    return animator_;
}

void BossAnimScript::getPattern() {
    boss_->getPattern();
}

// The count is read after BossScript::getLine, so "Cubes" gets what that call leaves in btns.
void BossAnimScript::getLine() {
    BossScript* b = boss();
    b->getLine();
    animator_->setInteger("Cubes", b->duel.btns);
}

void BossAnimScript::getPEW() {
    BossScript* b = boss();
    engine::Animator* a = animator_;
    if (b->duel.PatternStageSuccess) {
        a->setTrigger("PW");
        b->HitDamage(b->round.ATK);
    } else {
        b->Damage();
        a->setTrigger("EW");
    }
}

// The exact comparison relies on the blow stopping BHealth at 0, since a negative value would
// count as still standing. The test comes before NextPhase, which changes the health.
void BossAnimScript::getPEC() {
    BossScript* b = boss();
    engine::Animator* a = animator_;
    if (b->round.BHealth != 0) {
        a->setTrigger("PC");
        return;
    }
    a->setTrigger("PE");
    // The animator itself keeps the count: starting from 0, three falls make it 1, 2 and 3.
    a->setInteger("Falls", a->getInteger("Falls") + 1);
    b->NextPhase();
}

void BossAnimScript::getPDE() {
    BossScript* b = boss();
    engine::Animator* a = animator_;
    if (b->round.Health == 0) {
        getFX(SoundCode::KnightFall);
        a->setTrigger("PD");
    } else {
        a->setTrigger("PL");
    }
}

void BossAnimScript::getTomb() {
    boss_->getTomb();
}

void BossAnimScript::GetReward() {
    boss_->getReward();
}

void BossAnimScript::getFX(int a) {
    audio_->getFX(a);
}

// At the one tutorial line that waits for this event the text moves on and no trigger is set; at
// any other index the animation gets "TutEnd".
void BossAnimScript::getTutoNext() {
    if (account_->SelectedUser.TutorialTextIndex == TutorialLine::BossAnimationNext) {
        boss_->NextText();
        return;
    }
    animator_->setTrigger("TutEnd");
}

void BossAnimScript::KnightLook(int unit) {
    if (unit < 0 || unit >= static_cast<int>(KnightLooks.size())) return;  // a unit with no look of its own
    // A name with no controller leaves the knight's present look in place.
    if (auto look = animations_->controllers().find(KnightLooks[unit])) KnightBody->setController(std::move(look));
}

void BossAnimScript::act(engine::Animator& body, const std::string& trigger) {
    body.setTrigger(trigger);
}

void BossAnimScript::KnightAct(std::string trigger) {
    act(*KnightBody, trigger);
}

void BossAnimScript::BossAct(std::string trigger) {
    act(*BossBody, trigger);
}

}  // namespace game
