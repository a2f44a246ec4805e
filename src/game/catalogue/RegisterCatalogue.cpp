/*
 * Describes GameInfo's data field to the engine and registers the type under its name; the table
 * gives SelectedStage the bounds 0 to StageCount - 1.
 */
#include "game/catalogue/RegisterCatalogue.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Registry.h"
#include "game/catalogue/GameInfo.h"

namespace game {

const engine::FieldTable<GameInfo>& GameInfo::fieldTable() {
    static const auto t = engine::FieldTable<GameInfo>().shown("SelectedStage", &GameInfo::SelectedStage,
                                                               engine::Settable::Yes, {0, StageCount - 1});
    return t;
}

void registerCatalogue(engine::Registry& registry) {
    registry.component("GameInfo", GameInfo::fieldTable());
}

}  // namespace game
