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
//    "TutorialScreenLabel": [[{"text": "BATTLE", "box": [150, 70, 120, 40], "fontSize": 30}], ...],
//                                       optional, by picture like the images: the words of the controls
//                                       a picture shows, written over it by the picture's children
//                                       "Label0", "Label1", ... (box: canvas pixels from the picture's
//                                       lower left corner), so that they read as the controls do in
//                                       every language
//    "TutorialObject": {"ref": "AttackHint"}}                      optional: the battle round's hint
//
// [0] the overlay root (inactive until the first line), [1] speaker text, [2] line text, [3] dialogue
// box, [4] explanation picture (a UIImage), [5] a further element shown and hidden with the box.
// place() moves the box with the speaker, line and badge (the line's text area grows and shrinks with
// the box), and the picture card, to a line's place (TutorialPlaces); an empty part goes back to where
// the template put it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Painter.h"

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
    struct PictureLabel {
        std::string text;
        engine::Rect box;
        int fontSize = 28;
    };
    std::vector<std::vector<PictureLabel>> TutorialScreenLabel;
    engine::ObjectRef TutorialObject;

    // The box (lower left corner and size) and the card (lower left corner), in canvas pixels.
    void place(std::optional<engine::Rect> box, std::optional<engine::Vec2> card);
    // While the round's menu is open the overlay steps aside (not drawn, no touches): the menu lies
    // below it and must be whole and usable.
    void setCovered(bool covered);
    // Writes picture k's labels over it (k as in TutorialScreenImage, from 1); the other labels go blank.
    void labelPicture(int picture);

    static void read(TutorialOverlay& o, engine::Fields& f);

  private:
    // Where the template put each element (anchored position and size delta), taken before the first move.
    struct Home {
        engine::Vec2 position, size;
    };
    void takeHomes();
    std::array<Home, kElements> homes_{};
    engine::Rect homeBox_, homeCard_;
    bool homed_ = false;
};

void registerTutorialOverlay(engine::Registry& registry);

}  // namespace game
