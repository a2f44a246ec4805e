/*
 * Shows a short-lived banner and lets its animation set a boss duel going. Show creates the banner
 * and gives it its text, sceneStart copies that text to the label, and BossStart later acts on the
 * controller wired into boss_.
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
    // Only a boss round's banner releases the duel (a battle round has no boss); while the round menu
    // is open it stays frozen and closing the menu releases it.
    if (!boss_ || boss_->menuOpen()) return;
    if (engine::Animator* anim = boss_->bossAnimator()) anim->setSpeed(1);
}

engine::ObjectRef StageTextScript::Show(engine::World& world, const engine::Template& stageText,
                                        engine::GameObject& canvas, std::string text) {
    engine::GameObject& banner = world.instantiate(stageText, &canvas);
    // Text is assigned before activation because sceneStart copies it to the label once; changing
    // Text afterwards does not update the label.
    if (auto* script = banner.get<StageTextScript>()) script->Text = std::move(text);
    banner.setActive(true);
    world.destroy(banner, 1.0);
    return banner.ref();
}

const engine::FieldTable<StageTextScript>& StageTextScript::fieldTable() {
    // The controller is optional because battle rounds show this banner too; there boss_ stays
    // null and BossStart returns early.
    static const auto t =
        engine::FieldTable<StageTextScript>()
            .string("Text", &StageTextScript::Text)
            .need("the boss round's controller", engine::Need::Optional, wiredBossController,
                  [](StageTextScript& s, void* r) { s.boss_ = static_cast<RoundMenuState*>(r); });
    return t;
}

void registerStageTextScript(engine::Registry& registry) {
    registry.component("StageTextScript", StageTextScript::fieldTable());
    registry.op<StageTextScript>("StageTextScript", "BossStart", &StageTextScript::BossStart);
}

}  // namespace game
