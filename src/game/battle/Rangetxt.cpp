/*
 * Reads the current range from the round's Playersc and shows it twice, as digits and as the
 * arrow's place. sceneStart puts the arrow on its start mark, then UpdateText works out its x
 * afresh from the two marks, so repeated calls during a charge add up no error.
 */
#include "game/battle/Rangetxt.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"
#include "game/battle/Playersc.h"
#include "game/battle/PlayerscPlace.h"

namespace game {

void Rangetxt::sceneStart() {
    if (engine::GameObject* arrow = Arrow.get())
        if (engine::GameObject* start = ArrowPos.get()) place::moveTo(*arrow, *start);
    UpdateText();
}

void Rangetxt::UpdateText() {
    Playersc* round = round_.get(world());
    // With no Playersc in the world the display falls back to 0.
    const int range = round ? round->road.Moverange : 0;
    engine::GameObject* textObject = tex.get() ? tex.get() : &gameObject();
    if (auto* text = textObject->getInChildren<engine::UIText>()) text->setText(std::to_string(range));
    engine::GameObject* arrow = Arrow.get();
    engine::GameObject* start = ArrowPos.get();
    engine::GameObject* end = ArrowEndPos.get();
    if (!arrow || !start || !end) return;
    const float x0 = place::localX(*start);
    // With the start at -50, the end at 150 and a range of 25, the arrow stands at 200 * 25 / 100
    // - 50 = 0.
    place::setLocalX(*arrow, (place::localX(*end) - x0) * float(range) / 100 + x0);
}

void registerRangetxt(engine::Registry& registry) {
    registry.component<Rangetxt>("Rangetxt", [](Rangetxt& r, engine::Fields& f) {
        f.ref("tex", r.tex);
        f.ref("Arrow", r.Arrow);
        f.ref("ArrowPos", r.ArrowPos);
        f.ref("ArrowEndPos", r.ArrowEndPos);
    });
    registry.op<Rangetxt>("Rangetxt", "UpdateText", &Rangetxt::UpdateText);
    registry.op<Rangetxt>("Rangetxt", "Viewrange", &Rangetxt::Viewrange);
}

}  // namespace game
