/*
 * Loads the line table and the places of the three tutorial dialogues, both stored under the
 * dialogue's table name, so one key finds either.
 */
#include "game/tutorial/TutorialTables.h"

#include "game/tutorial/TutorialDialogue.h"

namespace game {

TutorialTables TutorialTables::load(const std::string& assetRoot) {
    TutorialTables t;
    // The definitions are built with empty arguments because only their table names are needed
    // here.
    for (const TutorialDialogueDef& def : {hubTutorial({}), battleTutorial({}), bossTutorial({})}) {
        t.tables_[def.table] = TutorialScript::load(assetRoot + "/" + def.table);
        t.places_[def.table] = TutorialPlaces::load(assetRoot + "/" + placesFile(def.table));
    }
    return t;
}

std::string TutorialTables::placesFile(const std::string& table) {
    const std::string ext = ".json";
    // The length test comes first because a shorter name would make the subtraction wrap around.
    const bool json = table.size() >= ext.size() && table.compare(table.size() - ext.size(), ext.size(), ext) == 0;
    return (json ? table.substr(0, table.size() - ext.size()) : table) + "_places.json";
}

}  // namespace game
