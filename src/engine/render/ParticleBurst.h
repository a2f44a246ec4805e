#pragma once
// A one-shot burst of particles, emitted when the object is created (or on play()). Particles leave the
// object's position at emission and then move on their own (world space) under gravity, changing
// colour from startColor to endColor over their lifetime. The object destroys itself once the burst is
// over unless autoDestroy is off. Particles are cosmetic: their randomness is local, not the game's.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class ParticleBurst : public Drawable {
  public:
    ParticleBurst() : Drawable(Kind::Particles) {}
    std::string_view typeName() const override { return "ParticleBurst"; }

    std::string sprite;  // empty: square particles
    int count = 20;
    float lifetime = 1;                // seconds
    float speedMin = 1, speedMax = 3;  // world units per second
    float angle = 90;                  // centre of the emission cone, degrees (90 = up)
    float spread = 360;                // full width of the cone, degrees
    float gravity = 0;                 // world units per second squared, pulling down
    Color startColor, endColor{1, 1, 1, 0};
    float size = 0.1f;  // world units
    int sortingOrder = 0;
    bool autoDestroy = true;

    void created() override;
    void frame() override;
    // Emits a fresh burst now (replacing one still running).
    void play();

    struct Particle {
        Vec2 pos;
        Color color;
    };
    // The particles still alive, as they are now.
    std::vector<Particle> liveParticles() const;
    bool finished() const { return emitted_ && age_ >= lifetime; }

  private:
    struct Seed {
        Vec2 origin, velocity;
    };
    std::vector<Seed> seeds_;
    float age_ = 0;
    bool emitted_ = false;
    bool destroyScheduled_ = false;
};

}  // namespace engine
