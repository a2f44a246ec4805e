/*
 * Turns the round's move range into a text and an arrow position. sceneStart puts the arrow on its
 * start marker, which settles its height, and UpdateText then changes only its x. Nothing here
 * watches the range, so UpdateText or Viewrange must be called after it changes.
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
    const int range = round_->moveRange();
    engine::GameObject* textObject = tex.get() ? tex.get() : &gameObject();
    if (auto* text = textObject->getInChildren<engine::UIText>()) text->setText(std::to_string(range));
    engine::GameObject* arrow = Arrow.get();
    engine::GameObject* start = ArrowPos.get();
    engine::GameObject* end = ArrowEndPos.get();
    // The number is already written by now, so a display without an arrow still works.
    if (!arrow || !start || !end) return;
    const float x0 = place::localX(*start);
    // With markers at -50 and 150, a range of 25 gives 200 * 25 / 100 - 50 = 0. The range is not
    // clamped: 120 puts the arrow beyond the end marker.
    place::setLocalX(*arrow, (place::localX(*end) - x0) * float(range) / 100 + x0);
}

const engine::FieldTable<Rangetxt>& Rangetxt::fieldTable() {
    static const auto t = engine::FieldTable<Rangetxt>()
                              .ref("tex", &Rangetxt::tex)
                              .ref("Arrow", &Rangetxt::Arrow)
                              .ref("ArrowPos", &Rangetxt::ArrowPos)
                              .ref("ArrowEndPos", &Rangetxt::ArrowEndPos)
                              .component(&Rangetxt::round_);
    return t;
}

void registerRangetxt(engine::Registry& registry) {
    registry.component("Rangetxt", Rangetxt::fieldTable());
    registry.op<Rangetxt>("Rangetxt", "UpdateText", &Rangetxt::UpdateText);
    registry.op<Rangetxt>("Rangetxt", "Viewrange", &Rangetxt::Viewrange);
}

}  // namespace game
