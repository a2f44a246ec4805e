#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_)
        if (a) a->system_ = nullptr;
}

void AnimationSystem::attach(World& world) {
    world.setService<AnimationSystem>(this);
    World* w = &world;
    world.addSystem(Phase::Animation, [this, w] { update(w->deltaTime()); });
}

void AnimationSystem::add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationSystem::remove(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    if (updating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

void AnimationSystem::update(double dt) {
    if (updating_) return;  // an event that steps the world again must not re-enter the pass
    updating_ = true;
    // Reset even when an event throws (broken data met by an operation), or animation stops for good.
    struct EndPass {
        AnimationSystem& s;
        ~EndPass() {
            s.updating_ = false;
            if (s.holes_) {
                s.animators_.erase(std::remove(s.animators_.begin(), s.animators_.end(), nullptr),
                                   s.animators_.end());
                s.holes_ = false;
            }
        }
    } end{*this};
    // Animators that join during the pass (appended) wait for the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->advance(dt);
}

size_t AnimationSystem::animatorCount() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
