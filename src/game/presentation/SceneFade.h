#pragma once
// The scene fade, written once for every controller (hub, screens, rounds,
// the title). The controller holds a SceneFade, built with itself as owner, and keeps FadeOut,
// FadeOutCo and FadeIn(int) as its own operation names, each one line:
//
//   class ShopScript : public engine::Component {
//       game::SceneFade fade_{*this};                   // or {*this, [this] { endOfFade(); }}
//       void sceneStart() override { FadeOut(); ... }
//       void FadeOut() { fade_.FadeOut(); }
//       engine::Routine FadeOutCo() { return fade_.FadeOutCo(); }
//       engine::Routine FadeIn(int SceneIndex) { return fade_.FadeIn(SceneIndex); }
//       void MoveToMain() { getFX(SoundCode::Click); startRoutine(FadeIn(SceneCode::Hub)); }
//   };
//
// The routines run on the owner (startRoutine of the owner), so they end with it; the chains start
// their fresh instances on the owner too. The cover is the object tagged "Fade", wired when the scene
// is built (the owner's field table says declareFade); it carries a UIImage (drawn over the UI) or a
// SpriteRenderer, whose colour is black and whose alpha alone changes, unclamped.
//
//   FadeOut():  cover to (0,0,0,1), start FadeOutCo.
//   FadeOutCo:  alpha -= 0.03, wait 0.01 s; still above 0: a fresh FadeOutCo, else the end-of-fade
//               action. 34 steps from an opaque cover.
//   FadeIn(N):  first fade-in of this controller (Fadef false): cover to alpha 0, Fadef = true, wait
//               0.3 s. Then alpha += 0.1, wait 0.01 s; below 1: a fresh FadeIn(N) (no reset, no pause),
//               else load scene N. 0.3 s plus 10 steps from a clear cover.
//
// A scene without a cover fades at once (logged): the end-of-fade action runs at once, the load is
// requested at once.

#include <functional>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class GameObject;
struct Color;
}  // namespace engine

namespace game {

struct SceneFadeDef {
    // Run when a fade-out finds the cover clear (the controller's end-of-fade action). Empty: none.
    std::function<void()> onFadeOutEnd;
    // Run just before the scene load is requested (the title stops its last effect here). Empty: none.
    std::function<void()> beforeLoad;
    // A fixed cover instead of the "Fade"-tagged one (the title's own cover).
    engine::ObjectRef cover;
    // The first fade-in sets the cover clear before its pause (the title's fade climbs from where it is).
    bool resetOnFirstFadeIn = true;
};

class SceneFade {
  public:
    explicit SceneFade(engine::Component& owner, std::function<void()> onFadeOutEnd = {});
    SceneFade(engine::Component& owner, SceneFadeDef def);

    // False until the first fade-in of this controller; never cleared.
    bool Fadef = false;

    void FadeOut();
    engine::Routine FadeOutCo();
    engine::Routine FadeIn(int SceneIndex);
    // startRoutine(FadeIn(SceneIndex)) on the owner.
    void startFadeIn(int SceneIndex);

    void setOnFadeOutEnd(std::function<void()> f) { def_.onFadeOutEnd = std::move(f); }
    void setCover(engine::ObjectRef cover) { def_.cover = cover; }
    // The scene's cover as wired (empty: the scene has none); a fixed cover from the def stays.
    void wireCover(engine::ObjectRef cover) {
        wired_ = true;
        if (!def_.cover.id().valid()) def_.cover = cover;
    }

    // The cover now (nullptr when the scene has none).
    engine::GameObject* cover() const;

  private:
    engine::Component& owner_;
    SceneFadeDef def_;
    bool wired_ = false;
};

// Declares the owner's fade cover in its field table: the object tagged "Fade". A scene without one
// fades at once (logged), as the rules above say.
template <class T>
engine::FieldTable<T>& declareFade(engine::FieldTable<T>& t, SceneFade T::*fade) {
    return t.need(
        "an object tagged \"Fade\"", engine::Need::Optional,
        [](engine::World& w) -> void* { return engine::wiredTagged(w, "Fade"); },
        [fade](T& c, void* o) {
            (c.*fade).wireCover(o ? static_cast<engine::GameObject*>(o)->ref() : engine::ObjectRef());
        });
}
// The same at the head of a table being built: `declareFade(engine::FieldTable<S>(), &S::fade_).ref(...)`.
template <class T>
engine::FieldTable<T>& declareFade(engine::FieldTable<T>&& t, SceneFade T::*fade) {
    return declareFade(t, fade);
}

// The colour a fade or glow changes on an object: its UIImage's, else its SpriteRenderer's; nullptr
// when it has neither.
engine::Color* tintOf(engine::GameObject& obj);

}  // namespace game
