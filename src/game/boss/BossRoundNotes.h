#pragma once
// What the boss duel's numbers do, said on the screen: the boss's phase beside its gauge, announced
// in large letters when a new phase begins (the gauge refills at that moment, which without a word
// reads as the boss healing), and, in the tutorial, a line over the knight's gauge when the knight is
// set on its feet again instead of falling (its gauge climbs back up).
//
// Data, on an element under the round's canvas:
//   {"type": "BossRoundNotes", "Phase": {"ref": "Canvas/BossGauge/Phase"},
//    "Banner": {"ref": "Canvas/PhaseBanner"}, "Recovery": {"ref": "Canvas/PlayerGauge/Recovery"}}
// Phase holds one UIText child per phase ("1단계", ...), of which the current one shows; the banner
// (a UIText) shows that word for a while as it fades; Recovery (a UIText) shows and fades the same way.
// Both are gone for good once their time is up. All three are required: the round does not load without
// them.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Registry;
class UIText;
}  // namespace engine

namespace game {

class BossRoundNotes : public engine::Component {
  public:
    static constexpr double kBannerShown = 1.6;    // seconds the banner stays, fading
    static constexpr double kRecoveryShown = 2.5;  // and the recovery line: it is read during a trace
    std::string_view typeName() const override { return "BossRoundNotes"; }
    void frame() override;

    // Shows phase `phase` (0 the first) beside the gauge; `announce`: in the banner too.
    void showPhase(int phase, bool announce);
    // The knight got up with its health restored.
    void showRecovery();
    // The duel is over: the phase beside the gauge goes (the reward panel and the card lie over it).
    void hidePhase();

    static const engine::FieldTable<BossRoundNotes>& fieldTable();

  private:
    static void readWords(BossRoundNotes& n, engine::Fields& f);
    void fade(engine::UIText& text, double until, double shown);
    engine::ObjectRef phaseList_;
    std::vector<engine::UIText*> words_;  // the phase list's children, one per phase
    engine::UIText* banner_ = nullptr;
    engine::UIText* recovery_ = nullptr;
    int phase_ = -1;
    double bannerUntil_ = -1, recoveryUntil_ = -1;
};

void registerBossRoundNotes(engine::Registry& registry);

}  // namespace game
