#pragma once
// Where the tutorial's dialogue box and picture card sit at each line, so that neither hides what the
// line talks about: one data file per scene beside its line table (assets/tutorial/<scene>_places.json):
//
//   {"places": [{"lines": [46, 47, 48], "box": [300, 400, 620, 230], "card": [976, 60]}, ...]}
//
// "box" is the box's lower left corner and size, "card" the card's lower left corner, in canvas pixels
// (1280 x 720, y up). A line that no entry lists, and a part an entry leaves out, sits where the overlay
// template puts it. A malformed file is an engine::AssetError naming the file and the place.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "engine/render/Painter.h"

namespace game {

struct TutorialPlace {
    std::optional<engine::Rect> box;
    std::optional<engine::Vec2> card;
};

class TutorialPlaces {
  public:
    static TutorialPlaces read(const engine::Json& root, const std::string& file);
    static TutorialPlaces load(const std::string& file);

    // The place of `line`: empty parts where the template puts them.
    TutorialPlace at(int line) const;

  private:
    std::map<int, TutorialPlace> lines_;
};

}  // namespace game
