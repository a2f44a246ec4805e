#pragma once
// The tutorial's overlay in a scene: the six dialogue elements and the explanation pictures that the
// scene's controller (MainScript, Playersc, BossScript) shows through its TutorialDialogue. The
// controller finds it by type when its scene starts; a scene without one has no tutorial dialogue.
//
// Data (assets/templates/tutorial/*.json):
//   {"type": "TutorialOverlay",
//    "Tutorial": [{"ref": "Tutorial"}, {"ref": "Tutorial/Speaker"}, {"ref": "Tutorial/Line"},
//                 {"ref": "Tutorial/Box"}, {"ref": "Tutorial/Picture"}, {"ref": "Tutorial/Badge"}],
//    "TutorialScreenImage": ["", "", "tutorial/battle_3", ...],   picture k is element k - 1; ""
//                                                                   for a number the table never shows
//    "TutorialObject": {"ref": "AttackHint"}}                      optional: the battle round's hint
//
// [0] the overlay root (inactive until the first line), [1] speaker text, [2] line text, [3] dialogue
// box, [4] explanation picture (a UIImage), [5] a further element shown and hidden with the box.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Fields;
class Registry;
}  // namespace engine

namespace game {

class TutorialOverlay : public engine::Component {
  public:
    static constexpr int kElements = 6;
    // The places of the six elements in Tutorial.
    enum Element { kRoot = 0, kSpeaker = 1, kLine = 2, kBox = 3, kPicture = 4, kBadge = 5 };
    std::string_view typeName() const override { return "TutorialOverlay"; }

    std::vector<engine::ObjectRef> Tutorial;
    std::vector<std::string> TutorialScreenImage;
    engine::ObjectRef TutorialObject;

    static void read(TutorialOverlay& o, engine::Fields& f);
};

void registerTutorialOverlay(engine::Registry& registry);

}  // namespace game
