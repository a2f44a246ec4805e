#pragma once
// Updates every running Animator once per frame, in the animation phase, by the frame time. Animators
// join in their created hook and leave when destroyed, so no frame scans the world's objects. Order:
// the order in which the animators were created (joined).
//
// Animation events run game code that may create or destroy objects, other animators included: an
// animator destroyed during the pass is skipped from then on, one created during it starts next frame.

#include <cstddef>
#include <vector>

namespace engine {

class World;
class Animator;
class AnimControllers;

class AnimationSystem {
  public:
    explicit AnimationSystem(const AnimControllers& controllers) : controllers_(controllers) {}
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem();

    // Adds the Phase::Animation system and registers this as the world's service (Animator data looks
    // its controller up here). The system must outlive the world's frames.
    void attach(World& world);

    const AnimControllers& controllers() const { return controllers_; }
    // Advances every running animator by dt seconds.
    void update(double dt);
    size_t animatorCount() const;

  private:
    friend class Animator;
    void add(Animator* a);
    void remove(Animator* a);

    const AnimControllers& controllers_;
    std::vector<Animator*> animators_;  // removed ones become null while a pass runs
    bool updating_ = false;
    bool holes_ = false;
};

}  // namespace engine
