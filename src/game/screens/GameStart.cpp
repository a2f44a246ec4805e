/*
 * Takes the title scene from its music to the load of the next scene. StartUp only triggers the
 * start animation and launches the two dashes; the animation later calls ParticleStart, which
 * shows the particles and starts the fade. The scene change therefore depends on the animation
 * reaching that call, not on a timer here.
 */
#include "game/screens/GameStart.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleBurst.h"
#include "game/account/PlayerAccount.h"
#include "game/ads/GoogleAdM.h"
#include "game/battle/Projectile.h"
#include "game/catalogue/MusicCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"

namespace game {

// The lambda reads audio_ when the fade calls it, not now: at construction the pointer is still
// null. The cover is left empty for the same reason and handed over in sceneStart.
GameStart::GameStart()
    : fade_(*this, SceneFadeDef{
                       .onFadeOutEnd = {},
                       .beforeLoad = [this] { audio_->RemoveFX(); },
                       .cover = {},
                       .resetOnFirstFadeIn = false,
                   }) {}

void GameStart::sceneStart() {
    fade_.setCover(FadeIn);
    if (account_->SelectedUser.sound) audio_->getBGM(MusicCode::Title);
    if (account_->SelectedUser.DHDBanner) ads_->StopBanner();
}

void GameStart::fixedStep() {
    if (input_->backPressed()) world().requestQuit();
}

// Integer division drops the remainder: a scale of 4.0 gives 2, 2.9 gives 2 / 2 = 1, and 1.9 gives
// 1 / 2 = 0.
int GameStart::dashDirection() const {
    return engine::truncToInt(transform().localScale().x) / 2;
}

void GameStart::StartUp() {
    getFX(SoundCode::Click);
    if (auto* anim = gameObject().get<engine::Animator>()) anim->setTrigger("isStart");
    const int direction = dashDirection();
    if (engine::GameObject* w1 = Warrior1.get()) {
        engine::GameObject& dash = world().instantiate(
            *DashPro, nullptr, w1->transform().position() + engine::Vec3{-0.5f, -0.2f, 0}, 0.0f);
        if (auto* p = dash.get<Projectile>()) p->direction = direction;
    }
    // Mirror image of the first dash: the offset lies on the other side, the effect is turned half
    // round, and the direction is negated, so 2 for the first means -2 here.
    if (engine::GameObject* w2 = Warrior2.get()) {
        engine::GameObject& dash = world().instantiate(
            *DashPro, nullptr, w2->transform().position() + engine::Vec3{0.5f, -0.2f, 0}, 0.0f);
        dash.transform().rotateY(-180.0f);
        if (auto* p = dash.get<Projectile>()) p->direction = -direction;
    }
}

// The fade starts before the particle object is looked up, so the scene still changes when there
// is no such object.
void GameStart::ParticleStart() {
    startRoutine(Fade());
    if (engine::GameObject* p = Particle.get()) {
        p->setActive(true);
        if (auto* burst = p->getInChildren<engine::ParticleBurst>()) burst->play();
    }
}

// The target is relative: from scene 0 this loads scene 1, so the order of the scenes matters.
engine::Routine GameStart::Fade() {
    return fade_.FadeIn(world().scenes().current() + 1);
}

void GameStart::getFX(int a) {
    audio_->getFX(a);
}

const engine::FieldTable<GameStart>& GameStart::fieldTable() {
    static const auto t = declareFade(engine::FieldTable<GameStart>(), &GameStart::fade_)
                              .ref("Particle", &GameStart::Particle)
                              .tmpl("DashPro", &GameStart::DashPro)
                              .ref("Warrior1", &GameStart::Warrior1)
                              .ref("Warrior2", &GameStart::Warrior2)
                              .ref("FadeIn", &GameStart::FadeIn)
                              .component(&GameStart::account_)
                              .component(&GameStart::audio_)
                              .component(&GameStart::ads_)
                              .service(&GameStart::input_);
    return t;
}

// Fade is not offered to the data; ParticleStart is the way to it.
void registerGameStart(engine::Registry& registry) {
    registry.component("GameStart", GameStart::fieldTable());
    registry.op<GameStart>("GameStart", "StartUp", &GameStart::StartUp);
    registry.op<GameStart>("GameStart", "ParticleStart", &GameStart::ParticleStart);
    registry.op<GameStart>("GameStart", "getFX", &GameStart::getFX);
}

}  // namespace game
