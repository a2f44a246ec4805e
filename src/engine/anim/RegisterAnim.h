#pragma once
// Makes the animation module usable from data: the "Animator" component and its operations
// (Animator.SetTrigger / ResetTrigger / Play with a string argument, Animator.SetSpeed with a float),
// so buttons and events can drive an animator without a relay class.

namespace engine {

class Registry;

void registerAnim(Registry& registry);

}  // namespace engine
