/*
 * Shows the phase word and two timed texts. showPhase and showRecovery switch a text on and store
 * the world time at which it ends; frame then passes both texts to fade, which sets their opacity
 * and switches them off. The words are read from the phase list's children, and their order there
 * is the phase number.
 */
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
                              .read(&BossRoundNotes::readWords)
                              .refTo("Banner", &BossRoundNotes::banner_)
                              .refTo("Recovery", &BossRoundNotes::recovery_);
    return t;
}

// Every child of the phase list is a phase's word, so each must carry its text.
void BossRoundNotes::readWords(BossRoundNotes& n, engine::Fields& f) {
    f.refTo("Phase", "a UIText on each child", true, [&n](engine::GameObject& list) {
        // Emptied first, so that reading again does not append the same words twice.
        n.words_.clear();
        for (engine::Transform* child : list.transform().children()) {
            auto* word = child->gameObject().get<engine::UIText>();
            if (!word) return false;
            n.words_.push_back(word);
        }
        return true;
    });
}

void BossRoundNotes::showPhase(int phase, bool announce) {
    if (words_.empty()) return;  // a list with no words shows none
    // With three words, phase 5 shows the third and -1 the first. The return above also keeps the
    // clamp from getting an upper bound of -1.
    phase_ = std::clamp(phase, 0, int(words_.size()) - 1);
    for (size_t i = 0; i < words_.size(); ++i) words_[i]->gameObject().setActive(int(i) == phase_);
    if (!announce) return;
    banner_->setText(words_[size_t(phase_)]->text);
    bannerUntil_ = world().time() + kBannerShown;
    banner_->gameObject().setActive(true);
    // Sets the opacity at once, since an earlier fade may have left it near 0.
    fade(*banner_, bannerUntil_, kBannerShown);
}

// Switches off the list itself, not its words, so a later showPhase would not bring it back.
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
    // For a text shown 1.6 seconds, 1.2 left gives 1.5, capped to 1, and 0.4 left gives 0.5.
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
