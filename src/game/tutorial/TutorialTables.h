#pragma once
// The line tables of the scenes that play the tutorial (the hub and the two tutorial rounds), read once
// when the game starts from the game's asset root, so that a broken table stops the start, as a broken
// scene file does, instead of the hub in the middle of a run. The tutorial dialogues take their table
// from here by its file name (TutorialDialogueDef::table).

#include <map>
#include <string>

#include "game/tutorial/TutorialPlaces.h"
#include "game/tutorial/TutorialScript.h"

namespace game {

class TutorialTables {
  public:
    // Reads every scene's table under `assetRoot`; engine::AssetError naming the file when one is broken.
    static TutorialTables load(const std::string& assetRoot);

    // The table read from `file`, one of the dialogue Defs' tables ("tutorial/hub.json").
    const TutorialScript& of(const std::string& file) const { return tables_.at(file); }
    // The places by line of the table read from `file`.
    const TutorialPlaces& placesOf(const std::string& file) const { return places_.at(file); }

    // "tutorial/hub.json" -> "tutorial/hub_places.json".
    static std::string placesFile(const std::string& table);

  private:
    std::map<std::string, TutorialScript> tables_;
    std::map<std::string, TutorialPlaces> places_;
};

}  // namespace game
