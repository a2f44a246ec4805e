/*
 * Shows a short-lived banner for a round and sets the boss animation going. Show creates the
 * banner and stores its text in the component, sceneStart copies that text into the label, and
 * BossStart is reached by its registered operation name.
 */
#include "game/presentation/StageTextScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"
#include "game/presentation/RoundMenuState.h"

namespace game {

void StageTextScript::sceneStart() {
    if (auto* text = gameObject().getInChildren<engine::UIText>()) text->setText(Text);
}

void StageTextScript::BossStart() {
    // Looks for a boss controller only, so the same banner does nothing here in an ordinary round.
    RoundMenuState* boss = findBossController(world());
    // While the round menu is open the duel stays frozen; closing the menu releases it.
    if (!boss || boss->menuOpen()) return;
    if (engine::Animator* anim = boss->bossAnimator()) anim->setSpeed(1);
}

engine::ObjectRef StageTextScript::Show(engine::World& world, const engine::Template* stageText,
                                        std::string text) {
    if (!stageText) return {};
    engine::GameObject& banner = world.instantiate(*stageText, world.findWithTag("Canvas"));
    // The text has to be stored before the activation, so that it is in place when sceneStart
    // copies it to the label.
    if (auto* script = banner.get<StageTextScript>()) script->Text = std::move(text);
    banner.setActive(true);
    world.destroy(banner, 1.0);
    // The banner is already due for destruction, so the caller gets a reference that can be
    // checked rather than a pointer that would dangle.
    return banner.ref();
}

void registerStageTextScript(engine::Registry& registry) {
    registry.component<StageTextScript>(
        "StageTextScript", [](StageTextScript& s, engine::Fields& f) { s.Text = f.string("Text", ""); });
    registry.op<StageTextScript>("StageTextScript", "BossStart", &StageTextScript::BossStart);
}

}  // namespace game
