#include "game/boss/BossRoundNotes.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"

namespace game {

const engine::FieldTable<BossRoundNotes>& BossRoundNotes::fieldTable() {
    static const auto t = engine::FieldTable<BossRoundNotes>()
                              .ref("Phase", &BossRoundNotes::phaseList_, engine::Need::Required)
                              .refTo("Banner", &BossRoundNotes::banner_)
                              .refTo("Recovery", &BossRoundNotes::recovery_);
    return t;
}

void BossRoundNotes::showPhase(int phase, bool announce) {
    const auto& words = phaseList_->transform().children();
    if (words.empty()) return;  // a list with no words shows none
    phase_ = std::clamp(phase, 0, int(words.size()) - 1);
    for (size_t i = 0; i < words.size(); ++i) words[i]->gameObject().setActive(int(i) == phase_);
    if (!announce) return;
    const auto* word = words[size_t(phase_)]->gameObject().get<engine::UIText>();
    if (!word) return;  // a phase child without a text (the data gives one each) has nothing to announce
    banner_->setText(word->text);
    bannerUntil_ = world().time() + kBannerShown;
    banner_->gameObject().setActive(true);
    fade(*banner_, bannerUntil_, kBannerShown);
}

void BossRoundNotes::hidePhase() {
    phaseList_->setActive(false);
}

void BossRoundNotes::showRecovery() {
    recoveryUntil_ = world().time() + kRecoveryShown;
    recovery_->gameObject().setActive(true);
    fade(*recovery_, recoveryUntil_, kRecoveryShown);
}

// Full for the first half of its time, then fading out; gone at the end.
void BossRoundNotes::fade(engine::UIText& text, double until, double shown) {
    engine::GameObject& o = text.gameObject();
    if (!o.activeSelf()) return;
    const double left = until - world().time();
    if (left <= 0) {
        o.setActive(false);
        return;
    }
    text.color.a = float(std::min(1.0, left / (shown / 2)));
}

void BossRoundNotes::frame() {
    fade(*banner_, bannerUntil_, kBannerShown);
    fade(*recovery_, recoveryUntil_, kRecoveryShown);
}

void registerBossRoundNotes(engine::Registry& registry) {
    registry.component("BossRoundNotes", BossRoundNotes::fieldTable());
}

}  // namespace game
