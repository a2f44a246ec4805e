/*
 * Fades a scene's black cover away at the start and back in before a scene change. Each routine
 * takes one alpha step, waits briefly and starts itself again on the owner until the limit is
 * reached, then runs its callback or loads the scene. Without a cover both skip straight to that
 * ending, so game flow never depends on one. The routines use this object after their waits, so it
 * must live as long as they can run.
 */
#include "game/presentation/SceneFade.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace game {

// Returns a pointer into the component itself, valid only while that component exists; an image
// wins over a sprite when an object has both.
engine::Color* tintOf(engine::GameObject& obj) {
    if (auto* image = obj.get<engine::UIImage>()) return &image->color;
    if (auto* sprite = obj.get<engine::SpriteRenderer>()) return &sprite->color;
    return nullptr;
}

namespace {

engine::Color* coverTint(engine::GameObject* cover) {
    return cover ? tintOf(*cover) : nullptr;
}

void setBlack(engine::Color& c, float alpha) {
    c = engine::Color{0, 0, 0, alpha};
}

}  // namespace

SceneFade::SceneFade(engine::Component& owner, std::function<void()> onFadeOutEnd) : owner_(owner) {
    def_.onFadeOutEnd = std::move(onFadeOutEnd);
}

SceneFade::SceneFade(engine::Component& owner, SceneFadeDef def) : owner_(owner), def_(std::move(def)) {}

engine::GameObject* SceneFade::cover() const {
    engine::GameObject* c = def_.cover.get();
    return c && !c->destroyed() ? c : nullptr;
}

void SceneFade::FadeOut() {
    if (engine::Color* c = coverTint(cover())) setBlack(*c, 1);
    owner_.startRoutine(FadeOutCo());
}

engine::Routine SceneFade::FadeOutCo() {
    // Held as a handle, not a pointer, because the cover can be destroyed during the wait; the
    // tint is looked up again afterwards.
    engine::ObjectRef held = cover() ? cover()->ref() : engine::ObjectRef();
    if (engine::Color* c = coverTint(held.get())) {
        // From alpha 1 this takes 34 steps: after 33 about 0.01 is left.
        setBlack(*c, c->a - 0.03f);
        co_await engine::wait(0.01);
        c = coverTint(held.get());
        if (c && c->a > 0) {
            owner_.startRoutine(FadeOutCo());
            co_return;
        }
    } else {
        owner_.world().log().write("fade: this scene has no cover; the fade-out ends at once");
    }
    // Reached once the cover is clear, missing or destroyed during the wait, so the callback still
    // runs in each case.
    if (def_.onFadeOutEnd) def_.onFadeOutEnd();
}

engine::Routine SceneFade::FadeIn(int SceneIndex) {
    engine::ObjectRef held = cover() ? cover()->ref() : engine::ObjectRef();
    if (!held) {
        owner_.world().log().write("fade: this scene has no cover; the scene changes at once");
        if (def_.beforeLoad) def_.beforeLoad();
        owner_.world().scenes().load(SceneIndex);
        co_return;
    }
    // The reset and the 0.3 s pause happen on the first step only; Fadef stays set, so the
    // restarted routine goes straight to the alpha step.
    if (!Fadef) {
        if (def_.resetOnFirstFadeIn)
            if (engine::Color* c = coverTint(held.get())) setBlack(*c, 0);
        Fadef = true;
        co_await engine::wait(0.3);
    }
    // From alpha 0, about ten steps make the cover opaque.
    if (engine::Color* c = coverTint(held.get())) setBlack(*c, c->a + 0.1f);
    co_await engine::wait(0.01);
    engine::Color* c = coverTint(held.get());
    if (c && c->a < 1) {
        owner_.startRoutine(FadeIn(SceneIndex));
        co_return;
    }
    // Runs before the load is requested, while this scene is still the current one.
    if (def_.beforeLoad) def_.beforeLoad();
    owner_.world().scenes().load(SceneIndex);
}

void SceneFade::startFadeIn(int SceneIndex) {
    owner_.startRoutine(FadeIn(SceneIndex));
}

}  // namespace game
