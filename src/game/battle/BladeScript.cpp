/*
 * Turns a sliding finger into strikes of the knight. BladeDetect polls the pointer and drives a
 * swipe from StartCutting through UpdateCutting to StopCutting; UpdateCutting works out the
 * direction and calls Attack when it changes. The strike itself is only requested, as a trigger on
 * the knight's animator. A finished trail is handed to BladeTrailFade, which dims it until it is
 * destroyed.
 */
#include "game/battle/BladeScript.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/Playersc.h"
#include "game/presentation/AudioScript.h"
#include "game/tutorial/TutorialGate.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

void BladeScript::sceneStart() {
    startRoutine(BladeDetect());
}

engine::Routine BladeScript::BladeDetect() {
    for (;;) {
        Playersc* k = knight();
        engine::Input* input = input_;
        // A trail left behind by a touch that ended unseen (down and up in one step) fades all the same.
        if (currentBladeTrail && !input->pointerHeld()) fadeTrail();
        if (!k->getMenuing()) {
            if (input->pointerWentDown()) {
                // Checked only as the finger goes down, so a touch that began outside combat does
                // not become a swipe later; it has to be lifted and set down again.
                if (k->GetStatus() != kWalking && k->getStemina() > 0) StartCutting();
            } else if (input->pointerReleased()) {
                StopCutting();
            }
            if (isCutting) {
                if (k->getStemina() > 0)
                    UpdateCutting();
                else
                    StopCutting();
            }
        }
        co_await engine::wait(0.01);
    }
}

bool BladeScript::refused() const {
    const Playersc* k = knight();
    return k->getMenuing() || k->getHealth() < 1;
}

bool BladeScript::touchWorld(engine::Vec2& out) const {
    out = camera_->screenToWorld(input_->pointerPosition()).xy();
    return true;
}

engine::Vec2 BladeScript::fingerMotion() {
    const engine::Vec2 screen = input_->pointerPosition();
    // Each call moves the reference point, so call this once per step: a second call in the same
    // step would return no motion.
    const engine::Vec2 moved = screen - previousScreen_;
    previousScreen_ = screen;
    const float ppu = camera_->pixelsPerUnit();
    // Guards the division; the reference point has already moved on by then, so the next step does
    // not see a jump.
    if (!(ppu > 0)) return {};
    return {moved.x / ppu, moved.y / ppu};
}

void BladeScript::StartCutting() {
    if (refused()) return;
    // -1 is no direction, so the first moving step always differs from the last one and strikes.
    BladeStatus = ExBladeStatus = -1;
    isCutting = true;
    touchWorld(previousPosition);
    fingerMotion();  // the reference point of the finger's motion
    if (BladeTrail) {
        engine::GameObject& trail = world().instantiate(*BladeTrail, &gameObject());
        showTrail(trail, false);  // drawn once the finger moves: a press on a button or a key is no swipe
        trailShown_ = false;
        currentBladeTrail = trail.ref();
    }
}

void BladeScript::showTrail(engine::GameObject& trail, bool on) {
    if (auto* s = trail.get<engine::SpriteRenderer>()) s->visible = on;
    if (engine::GameObject* sparks = trail.findChild("Sparks")) sparks->setActive(on);
}

void BladeScript::fadeTrail() {
    if (engine::GameObject* trail = currentBladeTrail.get(); trail && !trail->destroyed()) {
        // Cut loose from the blade, so the old trail stays where the swipe ended while the blade
        // moves off with the next one.
        trail->transform().setParent(nullptr);
        // The fade and the delayed destruction share one length, so the trail is gone just as it
        // turns invisible. The duration can be set after adding because only frame() reads it.
        trail->add<BladeTrailFade>().duration = kTrailLife;
        world().destroy(*trail, kTrailLife);
    }
    // Forgotten at once, so a second call for the same swipe does nothing.
    currentBladeTrail = {};
}

void BladeScript::UpdateCutting() {
    if (refused()) return;
    engine::Vec2 p = previousPosition;
    touchWorld(p);
    const engine::Vec3 at = transform().position();
    // Only x and y follow the finger; the blade keeps its own depth.
    transform().setPosition({p.x, p.y, at.z});
    const engine::Vec2 d = fingerMotion();
    // The distance moved is multiplied by the frame time: with the default threshold of 0.0005 and
    // a frame of 0.02 s, the finger must move more than 0.025 units.
    const float m = std::sqrt(d.x * d.x + d.y * d.y) * static_cast<float>(world().deltaTime());
    if (m > minCuttingVelocity) {
        if (std::fabs(d.x) > std::fabs(d.y))
            BladeStatus = d.x > 0 ? 1 : 2;
        else
            BladeStatus = d.y > 0 ? 3 : 4;
        if (engine::GameObject* trail = currentBladeTrail.get(); trail && !trailShown_) {
            showTrail(*trail, true);
            trailShown_ = true;
        }
        // The last direction is kept through steps that are too small, so a pause and more of the
        // same direction asks for no second strike: right, pause, right, up makes two.
        if (BladeStatus != ExBladeStatus) Attack();
        ExBladeStatus = BladeStatus;
    }
    previousPosition = p;
}

void BladeScript::Attack() {
    Playersc* k = knight();
    // During the tutorial a swipe may be turned away here; the trail is still drawn, as
    // UpdateCutting shows it before calling this.
    if (!tutorialAllows(PA, {TutorialLine::EnemyDeath, TutorialLine::FirstStrike}, k && k->getTutoD())) return;
    if (atTutorialLine(PA, TutorialLine::FirstStrike)) k->NextText();
    if (engine::Animator* a = k->playerAnimator()) {
        // Clears a hit trigger still waiting, so it does not compete with the strike being asked
        // for.
        a->resetTrigger("isHit2");
        a->setTrigger("isAttack2");
    }
    audio_->vibrate();
}

void BladeScript::StopCutting() {
    isCutting = false;
    fadeTrail();
    // A strike requested but not yet taken up by the animator is dropped, so none follows after
    // the swipe has ended.
    if (engine::Animator* a = knight_->playerAnimator()) a->resetTrigger("isAttack2");
}

void BladeTrailFade::created() {
    // The fade scales from the sprite's own opacity, so a trail that is half transparent does not
    // flash up when it starts.
    if (auto* s = gameObject().get<engine::SpriteRenderer>()) alpha_ = s->color.a;
}

void BladeTrailFade::frame() {
    age_ += static_cast<float>(world().deltaTime());
    // With a duration of 1 and an age of 0.25 this is 0.75 of the starting opacity. It stops at 0,
    // and a duration of 0 hides the sprite at once.
    const float left = duration > 0 ? std::max(0.0f, 1 - age_ / duration) : 0;
    if (auto* s = gameObject().get<engine::SpriteRenderer>()) s->color.a = alpha_ * left;
}

const engine::FieldTable<BladeTrailFade>& BladeTrailFade::fieldTable() {
    static const auto t = engine::FieldTable<BladeTrailFade>().number("duration", &BladeTrailFade::duration, {0, 10});
    return t;
}

const engine::FieldTable<BladeScript>& BladeScript::fieldTable() {
    // These entries name what is filled in from outside; the code above uses knight_, input_ and
    // camera_ without testing them, so they must be wired before the scene starts.
    static const auto t = engine::FieldTable<BladeScript>()
                              .tmpl("BladeTrail", &BladeScript::BladeTrail)
                              .number("minCuttingVelocity", &BladeScript::minCuttingVelocity)
                              .component(&BladeScript::knight_)
                              .component(&BladeScript::PA)
                              .component(&BladeScript::audio_)
                              .service(&BladeScript::input_)
                              .tagged("MainCamera", &BladeScript::cam)
                              .tagged("MainCamera", &BladeScript::camera_);
    return t;
}

void registerBladeScript(engine::Registry& registry) {
    registry.component("BladeScript", BladeScript::fieldTable());
    registry.component("BladeTrailFade", BladeTrailFade::fieldTable());
}

}  // namespace game
