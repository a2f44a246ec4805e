/*
 * Pulses the alpha of another object's tint between two limits and can spin its own object. Each
 * frame reads the alpha, starts the routine for the current direction and then compares the value
 * read earlier with the limit, so a turn shows from the next frame on.
 */
#include "game/presentation/GlowingEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/presentation/SceneFade.h"

namespace game {

namespace {

engine::Color* glowTint(const engine::ObjectRef& glowing) {
    engine::GameObject* g = glowing.get();
    return g ? tintOf(*g) : nullptr;
}

}  // namespace

void GlowingEffect::sceneStart() {
    // With the default MinGlow an alpha of 0 lies below the lower limit, so even a glow that
    // begins with Glowup false turns to rising after its first frame.
    if (engine::Color* c = glowTint(Glowing)) c->a = 0;
}

void GlowingEffect::frame() {
    if (RotatingGlowing) transform().setLocalRotation(transform().localRotation() + 20.0f);
    engine::Color* c = glowTint(Glowing);
    // The spin has already been applied, so a missing Glowing object stops only the pulse.
    if (!c) return;
    const float a = c->a;
    if (Glowup) {
        startRoutine(GlowingUp());
        if (a > MaxGlow) Glowup = false;
    } else {
        startRoutine(GlowingDown());
        if (a < MinGlow) Glowup = true;
    }
}

engine::Routine GlowingEffect::GlowingUp() {
    if (engine::Color* c = glowTint(Glowing)) c->a = c->a + 0.05f;
    // Nothing runs after this wait; the pace comes from frame, which starts a fresh routine each
    // time.
    co_await engine::wait(0.1);
}

engine::Routine GlowingEffect::GlowingDown() {
    if (engine::Color* c = glowTint(Glowing)) c->a = c->a - 0.05f;
    co_await engine::wait(0.1);
}

void registerGlowingEffect(engine::Registry& registry) {
    registry.component<GlowingEffect>("GlowingEffect", [](GlowingEffect& g, engine::Fields& f) {
        f.ref("Glowing", g.Glowing);
        g.Glowup = f.boolean("Glowup", true);
        g.RotatingGlowing = f.boolean("RotatingGlowing", false);
        g.MaxGlow = f.number("MaxGlow", 0.5f);
        g.MinGlow = f.number("MinGlow", 0.2f);
    });
}

}  // namespace game
