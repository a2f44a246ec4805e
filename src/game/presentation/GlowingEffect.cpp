/*
 * Swings the alpha of a tint up and down, one step per frame. frame() picks the direction from
 * Glowup, starts the matching routine and flips Glowup once a limit is passed. The tint belongs to
 * another object's image or sprite and is found through tintOf when the data is read.
 */
#include "game/presentation/GlowingEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/presentation/SceneFade.h"

namespace game {

void GlowingEffect::sceneStart() {
    glowTint->a = 0;
}

void GlowingEffect::frame() {
    if (RotatingGlowing) transform().setLocalRotation(transform().localRotation() + 20.0f);
    // Taken before the routine changes the tint, so the limit tests below see the old value.
    const float a = glowTint->a;
    if (Glowup) {
        startRoutine(GlowingUp());
        if (a > MaxGlow) Glowup = false;
    } else {
        startRoutine(GlowingDown());
        if (a < MinGlow) Glowup = true;
    }
}

engine::Routine GlowingEffect::GlowingUp() {
    glowTint->a = glowTint->a + 0.05f;
    // Nothing follows the wait and frame() starts a new routine regardless, so the 0.1 s does not
    // slow the pulse; the frame rate sets its speed.
    co_await engine::wait(0.1);
}

engine::Routine GlowingEffect::GlowingDown() {
    glowTint->a = glowTint->a - 0.05f;
    co_await engine::wait(0.1);
}

const engine::FieldTable<GlowingEffect>& GlowingEffect::fieldTable() {
    static const auto t =
        engine::FieldTable<GlowingEffect>()
            .refTo<engine::Color>("Glowing", "a tint (a UIImage or a SpriteRenderer)", &tintOf,
                                  &GlowingEffect::glowTint)
            .boolean("Glowup", &GlowingEffect::Glowup)
            .boolean("RotatingGlowing", &GlowingEffect::RotatingGlowing)
            .number("MaxGlow", &GlowingEffect::MaxGlow)
            .number("MinGlow", &GlowingEffect::MinGlow);
    return t;
}

void registerGlowingEffect(engine::Registry& registry) {
    registry.component("GlowingEffect", GlowingEffect::fieldTable());
}

}  // namespace game
