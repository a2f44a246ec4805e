#include "game/boss/BossRoundNotes.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"

namespace game {

void BossRoundNotes::read(BossRoundNotes& n, engine::Fields& f) {
    f.ref("Phase", n.phaseList_);
    f.ref("Banner", n.banner_);
    f.ref("Recovery", n.recovery_);
}

void BossRoundNotes::showPhase(int phase, bool announce) {
    engine::GameObject* list = phaseList_.get();
    if (!list) return;
    const auto& words = list->transform().children();
    if (words.empty()) return;
    phase_ = std::clamp(phase, 0, int(words.size()) - 1);
    for (size_t i = 0; i < words.size(); ++i) words[i]->gameObject().setActive(int(i) == phase_);
    if (!announce) return;
    const auto* word = words[size_t(phase_)]->gameObject().get<engine::UIText>();
    engine::GameObject* banner = banner_.get();
    auto* text = banner ? banner->get<engine::UIText>() : nullptr;
    if (!word || !text) return;
    text->setText(word->text);
    bannerUntil_ = world().time() + kBannerShown;
    banner->setActive(true);
    fade(banner_, bannerUntil_, kBannerShown);
}

void BossRoundNotes::hidePhase() {
    if (engine::GameObject* list = phaseList_.get()) list->setActive(false);
}

void BossRoundNotes::showRecovery() {
    engine::GameObject* r = recovery_.get();
    if (!r) return;
    recoveryUntil_ = world().time() + kRecoveryShown;
    r->setActive(true);
    fade(recovery_, recoveryUntil_, kRecoveryShown);
}

// Full for the first half of its time, then fading out; gone at the end.
void BossRoundNotes::fade(const engine::ObjectRef& ref, double until, double shown) {
    engine::GameObject* o = ref.get();
    if (!o || !o->activeSelf()) return;
    const double left = until - world().time();
    if (left <= 0) {
        o->setActive(false);
        return;
    }
    if (auto* t = o->get<engine::UIText>()) t->color.a = float(std::min(1.0, left / (shown / 2)));
}

void BossRoundNotes::frame() {
    fade(banner_, bannerUntil_, kBannerShown);
    fade(recovery_, recoveryUntil_, kRecoveryShown);
}

void registerBossRoundNotes(engine::Registry& registry) {
    registry.component<BossRoundNotes>("BossRoundNotes", &BossRoundNotes::read);
}

}  // namespace game
