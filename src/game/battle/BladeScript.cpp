/*
 * Turns pointer input into strike requests for the knight. BladeDetect polls the pointer and
 * drives one swipe through StartCutting, UpdateCutting and StopCutting, while Attack passes a
 * strike on as an animator trigger. Two readings of the pointer are kept apart: touchWorld places
 * the blade in the world, and fingerMotion measures the swipe from screen positions. fingerMotion
 * keeps its last position between calls, so it must run once at the start of a swipe and once per
 * update.
 */
#include "game/battle/BladeScript.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/Playersc.h"
#include "game/presentation/AudioScript.h"
#include "game/tutorial/TutorialGate.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

Playersc* BladeScript::knight() const {
    return knight_.get(world());
}

void BladeScript::sceneStart() {
    PA = world().findObjectOfType<PlayerAccount>();
    if (engine::GameObject* c = world().findWithTag("MainCamera")) cam = c->ref();
    startRoutine(BladeDetect());
}

engine::Routine BladeScript::BladeDetect() {
    for (;;) {
        Playersc* k = knight();
        auto* input = world().service<engine::Input>();
        if (k && input && !k->Menuing) {
            if (input->pointerWentDown()) {
                // A touch that fails these conditions is not remembered: the finger has to go down
                // again to start a swipe.
                if (k->road.Status != kWalking && k->stamina.Stemina > 0) StartCutting();
            } else if (input->pointerReleased()) {
                StopCutting();
            }
            if (isCutting) {
                if (k->stamina.Stemina > 0)
                    UpdateCutting();
                else
                    StopCutting();
            }
        }
        co_await engine::wait(0.01);
    }
}

// Guards starting and updating a swipe. StopCutting does not ask, so a swipe can be ended even
// when the knight is dead or gone.
bool BladeScript::refused() const {
    const Playersc* k = knight();
    return !k || k->Menuing || k->getHealth() < 1;
}

// Leaves out untouched when it returns false, which lets callers preset it with a fallback
// position.
bool BladeScript::touchWorld(engine::Vec2& out) const {
    auto* input = world().service<engine::Input>();
    if (!input) return false;
    const engine::Vec2 screen = input->pointerPosition();
    engine::GameObject* c = cam.get();
    if (auto* camera = c ? c->get<engine::Camera>() : nullptr) {
        out = camera->screenToWorld(screen).xy();
        return true;
    }
    if (auto p = input->screenToWorld(screen)) {
        out = *p;
        return true;
    }
    return false;
}

engine::Vec2 BladeScript::fingerMotion() {
    auto* input = world().service<engine::Input>();
    if (!input) return {};
    const engine::Vec2 screen = input->pointerPosition();
    const engine::Vec2 moved = screen - previousScreen_;
    // Stored before the camera checks, so a step without a usable camera returns zero and its
    // motion is not added to the next one.
    previousScreen_ = screen;
    engine::GameObject* c = cam.get();
    auto* camera = c ? c->get<engine::Camera>() : nullptr;
    if (!camera)
        camera = world().findWithTag("MainCamera") ? world().findWithTag("MainCamera")->get<engine::Camera>()
                                                   : nullptr;
    const float ppu = camera ? camera->pixelsPerUnit() : 0;
    if (!(ppu > 0)) return {};
    // At 100 pixels per unit, a 50 pixel slide to the right gives x = 0.5.
    return {moved.x / ppu, moved.y / ppu};
}

void BladeScript::StartCutting() {
    if (refused()) return;
    // Forgetting the last direction lets a new swipe strike even if it goes the same way as the
    // one before.
    BladeStatus = ExBladeStatus = -1;
    isCutting = true;
    touchWorld(previousPosition);
    fingerMotion();  // the reference point of the finger's motion
    if (BladeTrail) currentBladeTrail = world().instantiate(*BladeTrail, &gameObject()).ref();
}

void BladeScript::UpdateCutting() {
    if (refused()) return;
    engine::Vec2 p = previousPosition;
    touchWorld(p);
    const engine::Vec3 at = transform().position();
    transform().setPosition({p.x, p.y, at.z});
    const engine::Vec2 d = fingerMotion();
    // The length is multiplied by the frame time: at 0.02 s per frame, a threshold of 0.0005 is
    // passed by a motion of more than 0.025 units.
    const float m = std::sqrt(d.x * d.x + d.y * d.y) * static_cast<float>(world().deltaTime());
    if (m > minCuttingVelocity) {
        if (std::fabs(d.x) > std::fabs(d.y))
            BladeStatus = d.x > 0 ? 1 : 2;
        else
            BladeStatus = d.y > 0 ? 3 : 4;
        // Steps reading right, right, up (1, 1, 3) request two strikes. A step below the threshold
        // leaves ExBladeStatus alone, so pausing and going on in the same direction does not
        // strike again.
        if (BladeStatus != ExBladeStatus) Attack();
        ExBladeStatus = BladeStatus;
    }
    previousPosition = p;
}

void BladeScript::Attack() {
    Playersc* k = knight();
    if (!tutorialAllows(PA, {TutorialLine::EnemyDeath, TutorialLine::FirstStrike}, k && k->TutoD)) return;
    if (k && atTutorialLine(PA, TutorialLine::FirstStrike)) k->NextText();
    if (engine::GameObject* body = world().findWithTag("Player"))
        if (auto* a = body->get<engine::Animator>()) {
            // Clears a hit trigger still waiting, so that it does not compete with the strike.
            a->resetTrigger("isHit2");
            a->setTrigger("isAttack2");
        }
    AudioScript::vibrate(world());
}

void BladeScript::StopCutting() {
    isCutting = false;
    if (engine::GameObject* trail = currentBladeTrail.get(); trail && !trail->destroyed()) {
        // Detached from the blade first, so the trail stays where it was drawn during its last
        // second.
        trail->transform().setParent(nullptr);
        world().destroy(*trail, 1.0);
    }
    currentBladeTrail = {};
    if (engine::GameObject* body = world().findWithTag("Player"))
        if (auto* a = body->get<engine::Animator>()) a->resetTrigger("isAttack2");
}

void registerBladeScript(engine::Registry& registry) {
    registry.component<BladeScript>("BladeScript", [](BladeScript& b, engine::Fields& f) {
        if (f.has("BladeTrail")) f.tmpl("BladeTrail", b.BladeTrail);
        b.minCuttingVelocity = f.number("minCuttingVelocity", b.minCuttingVelocity);
    });
}

}  // namespace game
