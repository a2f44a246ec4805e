/*
 * Forwards animation events to the round controller and the audio component and keeps no state of
 * its own. The strike events form a pair: the start switches stamina healing off, the end switches
 * it back on and then lands the blow. Both targets are wired through the field table and used
 * without a null test.
 */
#include "game/battle/CharacterScript.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/battle/Playersc.h"
#include "game/presentation/AudioScript.h"

namespace game {

void CharacterScript::Attack() {
    controller_->AttackScript2();
}

void CharacterScript::AttackStartEvent() {
    controller_->SetHealStem(false);
    // The count is zeroed at both ends of the strike, so nothing counted before it carries over.
    controller_->SetHealStemCount(0);
}

void CharacterScript::AttackEndEvent() {
    controller_->SetHealStem(true);
    controller_->SetHealStemCount(0);
    Attack();
}

void CharacterScript::InitAddStemina() {
    controller_->InitAddStemina();
}

void CharacterScript::getTomb() {
    controller_->getTomb();
}

void CharacterScript::getFX(int a) {
    audio_->getFX(a);
}

const engine::FieldTable<CharacterScript>& CharacterScript::fieldTable() {
    static const auto t = engine::FieldTable<CharacterScript>()
                              .component(&CharacterScript::controller_)
                              .component(&CharacterScript::audio_);
    return t;
}

void registerCharacterScript(engine::Registry& registry) {
    registry.component("CharacterScript", CharacterScript::fieldTable());
    using C = CharacterScript;
    registry.op<C>("CharacterScript", "Attack", &C::Attack);
    registry.op<C>("CharacterScript", "AttackStartEvent", &C::AttackStartEvent);
    registry.op<C>("CharacterScript", "AttackEndEvent", &C::AttackEndEvent);
    registry.op<C>("CharacterScript", "InitAddStemina", &C::InitAddStemina);
    registry.op<C>("CharacterScript", "getTomb", &C::getTomb);
    registry.op<C>("CharacterScript", "getFX", &C::getFX);
}

}  // namespace game
