#include "game/tutorial/TutorialTables.h"

#include "game/tutorial/TutorialDialogue.h"

namespace game {

TutorialTables TutorialTables::load(const std::string& assetRoot) {
    TutorialTables t;
    for (const TutorialDialogueDef& def : {hubTutorial({}), battleTutorial({}), bossTutorial({})})
        t.tables_[def.table] = TutorialScript::load(assetRoot + "/" + def.table);
    return t;
}

}  // namespace game
