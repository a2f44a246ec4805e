/*
 * Simulates nothing step by step: play() records an origin and velocity per particle, frame()
 * advances one shared age, and liveParticles() computes positions and colour from that age on
 * demand.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void ParticleBurst::created() {
    Drawable::created();
    // A burst already started by an earlier play() is not restarted.
    if (!emitted_) play();
    if (autoDestroy && !destroyScheduled_) {
        destroyScheduled_ = true;
        world().destroy(gameObject(), std::max(0.0f, lifetime));
    }
}

void ParticleBurst::play() {
    ObjectId id = gameObject().id();
    // Mixing in the object's id makes bursts of the same frame differ; replaying one within a
    // frame repeats its pattern.
    std::minstd_rand rng(id.index * 2654435761u ^ id.generation ^
                         static_cast<uint32_t>(world().frameCount()));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vec2 origin = transform().position().xy();
    seeds_.clear();
    for (int i = 0; i < count; ++i) {
        // Angle 90 with spread 60 gives directions from 60 to 120 degrees.
        float deg = angle + (unit(rng) - 0.5f) * spread;
        float rad = deg * std::numbers::pi_v<float> / 180.0f;
        float speed = speedMin + (speedMax - speedMin) * unit(rng);
        seeds_.push_back({origin, {std::cos(rad) * speed, std::sin(rad) * speed}});
    }
    age_ = 0;
    emitted_ = true;
}

void ParticleBurst::frame() {
    if (emitted_) age_ += static_cast<float>(world().deltaTime());
}

std::vector<ParticleBurst::Particle> ParticleBurst::liveParticles() const {
    std::vector<Particle> out;
    // A lifetime of 0 or less therefore never shows a particle.
    if (!emitted_ || age_ >= lifetime) return out;
    float t = age_;
    float k = lifetime > 0 ? t / lifetime : 1.0f;
    Color c{startColor.r + (endColor.r - startColor.r) * k, startColor.g + (endColor.g - startColor.g) * k,
            startColor.b + (endColor.b - startColor.b) * k, startColor.a + (endColor.a - startColor.a) * k};
    out.reserve(seeds_.size());
    for (const Seed& s : seeds_)
        out.push_back(
            {{s.origin.x + s.velocity.x * t, s.origin.y + s.velocity.y * t - 0.5f * gravity * t * t}, c});
    return out;
}

}  // namespace engine
