#include <string>

#include "engine/core/World.h"
#include "game/battle/Playersc.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

void addKnightFields(engine::ScenarioDriver& driver, engine::World& world) {
    // Read-only: what the battle round's bars, buttons and status show, for checks and for the bot.
    FieldGroup<Playersc> knight(
        driver, "knight.", [&world] { return world.findObjectOfType<Playersc>(); }, "(no knight)");
    using fieldtext::text;
    knight.read("Status", [](Playersc& p) { return text(p.Status); });
    knight.read("Health", [](Playersc& p) { return text(p.Health); });
    knight.read("MaxHealth", [](Playersc& p) { return text(p.MaxHealth); });
    knight.read("Stemina", [](Playersc& p) { return text(p.Stemina); });
    knight.read("MaxStemina", [](Playersc& p) { return text(p.MaxStemina); });
    knight.read("AddStemina", [](Playersc& p) { return text(p.AddStemina); });
    knight.read("ParringTiming", [](Playersc& p) { return text(p.ParringTiming); });
    knight.read("ParringCount", [](Playersc& p) { return text(p.ParringCount); });
    knight.read("MaxParringCount", [](Playersc& p) { return text(p.MaxParringCount); });
    knight.read("Menuing", [](Playersc& p) { return text(p.Menuing); });
    knight.read("FrontEnemy", [](Playersc& p) { return text(p.FrontEnemy.get() != nullptr); });
}

}  // namespace game
