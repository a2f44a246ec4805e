#pragma once
// The hub's rewarded-video button and its carrier: the animal animations on this object carry the
// button AdB across the hub ("Pig", "Rabbit", "Bat", "Bear"), "AdPlay" plays when the bonus is paid,
// and the carrier's animation hides the button with SetAdButton. The hub's controller asks for the
// video with showRewardedVideo (RewardedVideo.h), as the rounds do.
//
// Data: {"type": "MainAdScript", "AdB": {"ref": "path/of/button"}} (required).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Registry;
}  // namespace engine

namespace game {

class MainAdScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "MainAdScript"; }

    engine::ObjectRef AdB;

    // Shrinks the button to scale 0 and deactivates it.
    void SetAdButton();
    // Sets one trigger on this object's carrier animation ("Pig", ..., "AdPlay").
    void play(std::string_view trigger);

    static const engine::FieldTable<MainAdScript>& fieldTable();

  private:
    engine::Animator* carrier_ = nullptr;  // the carrier animation beside it
};

void registerMainAdScript(engine::Registry& registry);

}  // namespace game
