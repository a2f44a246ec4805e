// Stamina and the parry: spending, regeneration, the two bars, the parry window and the counter.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/KnightStrike.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/ItemCodes.h"
#include "game/tutorial/TutorialGate.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

// An unset reference and an object without an image both give nullptr, so callers need only one
// test.
engine::UIImage* imageOf(const engine::ObjectRef& ref) {
    engine::GameObject* o = ref.get();
    return o ? o->get<engine::UIImage>() : nullptr;
}

}  // namespace

// The gauge decides whether the cost can be paid; the bar plays its hit animation only when use()
// accepts it.
void Playersc::UseStemina(float Value) {
    if (stamina.use(Value))
        if (engine::GameObject* bar = SteminaBar.get())
            if (auto* anim = bar->get<engine::Animator>()) anim->setTrigger("isHit");
}

// Each pass counts before the 0.01 s wait, refills after it, then starts the next pass itself. One
// start is therefore enough: a second would leave two loops refilling side by side.
engine::Routine Playersc::HealStemina() {
    stamina.countRefill();
    co_await engine::wait(0.01);
    stamina.refill();
    startRoutine(HealStemina());
}

// The next fill is worked out from the fill now shown, so the image itself holds the bar's
// progress between passes.
engine::Routine Playersc::UpdateSteminaGage() {
    if (engine::UIImage* bar = imageOf(SteminaBar)) bar->setFillAmount(stamina.barFill(bar->fillAmount()));
    co_await engine::wait(0.01);
    startRoutine(UpdateSteminaGage());
}

engine::Routine Playersc::UpdateParringGage() {
    engine::UIImage* bar = imageOf(ParringBar);
    // The step is asked for even without a bar, with 0 as the shown fill. An empty result leaves
    // the fill alone and only sets the bar to half alpha.
    const std::optional<float> fill = parry.fillStep(bar ? bar->fillAmount() : 0);
    if (bar && fill) {
        bar->color.a = parry.Parringalpha;
        bar->setFillAmount(*fill);
    } else if (bar) {
        bar->color.a = 0.5f;
    }
    co_await engine::wait(0.01);
    startRoutine(UpdateParringGage());
}

// The flag is stored first so that labelAlpha() answers for the new state of the window.
void Playersc::setParringTiming(bool p) {
    parry.ParringTiming = p;
    setLabelAlpha(parry.labelAlpha());
}

// The label and its text must both be wired before the first call. The parent's image takes the
// text's colour, so the two fade as one.
void Playersc::setLabelAlpha(float alpha) {
    engine::GameObject* label = parryLabel_.get();
    engine::UIText* text = parryText_;
    text->color.a = alpha;
    if (engine::GameObject* parent = label->parent())
        if (auto* image = parent->get<engine::UIImage>())
            image->color = {text->color.r, text->color.g, text->color.b, alpha};
}

void Playersc::getParring() {
    if (!tutorialAllows(ctx_.account, {TutorialLine::ParryButton}, TutoD)) return;
    const bool free = itemIs(ItemCode::NoParryCost);
    switch (parry.press(!Menuing && Health > 0)) {
        case ParryGauge::Press::Refused:
            return;
        case ParryGauge::Press::Missed:
            parry.spend(free);
            return;
        case ParryGauge::Press::Countered:
            // No spend here: parrySuccess spends the gauge itself, and a second spend would charge
            // the parry twice.
            parrySuccess(free);
            return;
    }
}

// Unlike getParring, a Missed press also succeeds here, and the gauge is spent without regard to
// NoParryCost.
void Playersc::getARParring() {
    if (parry.press(!Menuing && Health > 0) == ParryGauge::Press::Refused) return;
    parrySuccess(false);
}

void Playersc::parrySuccess(bool keepGauge) {
    // The burst shows on the label only while the combat controls that hold it are shown.
    if (engine::GameObject* label = parryLabel_.get(); RCParticle && label->activeInHierarchy())
        effectAt(*RCParticle, *label, {}, 1);
    if (engine::GameObject* flicker = Flicker.get())
        if (auto* anim = flicker->get<engine::Animator>()) anim->setTrigger("Success");
    if (ParringEffect)
        if (engine::GameObject* body = Player.get()) effectAt(*ParringEffect, *body, {0.77f, -0.3f, 0}, 1);
    parry.spend(keepGauge);
    ParringAttack();
    // A successful parry fills stamina completely, whatever was left.
    stamina.Stemina = stamina.MaxStemina;
}

void Playersc::ParringAttack() {
    if (inTutorial()) {
        if (!tutorialAllows(ctx_.account, {TutorialLine::ParryButton}, TutoD)) return;
        // The enemy's animation returns to normal speed before the dialogue moves on.
        if (engine::GameObject* enemy = road.FrontEnemy.get())
            if (auto* anim = enemy->get<engine::Animator>()) anim->setSpeed(1);
        NextText();
    }
    ParryingA = true;
    ParryingD = true;
    if (engine::Animator* anim = playerAnimator()) {
        // A hit reaction still waiting would otherwise be able to play over the counter.
        anim->resetTrigger("isHit2");
        anim->setTrigger("isAttack2");
    }
    vibrate();
}

}  // namespace game
