/*
 * Wires the end of a round and holds the helpers that its reward sequence and its exits share. The
 * field table connects the controller, account, stage catalogue, panels and tagged objects, while
 * read notes which references the data gave, so that the lookups by name do not replace them.
 * resolveDefaults then fills the panel's slots, and beginRound sets the amounts that the sequence
 * later counts up and pays. def picks the battle or the boss variant from the controller on each
 * call. The named operations are registered on both controller types and reach the RoundEnd on the
 * same object.
 */
#include "game/rewards/RoundEnd.h"

#include <span>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "game/account/PlayerAccount.h"
#include "game/account/RoundContext.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/SceneCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/StageMenuScript.h"
#include "game/rewards/RewardedVideo.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEndShared.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

// The battle round is RoundEndDef with its defaults untouched, so changing a default in the struct
// changes the battle round, and also the boss round wherever the list below does not set that
// field.
const RoundEndDef RoundEnd::kBattleRound{};
const RoundEndDef RoundEnd::kBossRound{.stageBonus = false,
                                       .tutorialGold = 15,
                                       .tutorialAttribute = 8,
                                       .cameraWorldX = true,
                                       .openSound = SoundCode::BossRewardPanel,
                                       .tutorialGoldPress = false,
                                       .tutorialGoldHooks = false,
                                       .tutorialEndLine = TutorialLine::BossRandomRewardDone,
                                       .lastSceneHasNoNext = true};

namespace {

// Seconds a particle burst lives before burstAt's delayed destroy removes it.
constexpr double kBurstSeconds = 1.5;

// The order is the slot order of RewardText, and the sequence uses bare indices: 0 and 1 for the
// two count-ups, 2 for the roulette burst, 3 or 5 for the bonus amount. Moving a name here sends
// text and bursts to the wrong place.
const char* const kTextNames[6] = {"GoldAmount",   "AttributeAmount", "RandomSpot",
                                   "RandomAmount", "VideoSpot",       "VideoAmount"};
// Slot 0 is the gold press and slot 1 the attribute press, as RewardG and RewardA index them.
const char* const kTimingNames[2] = {"GoldButton", "AttributeButton"};
// Slot 3 has to stay the next-stage button, because enableExits skips that index on the last
// scene.
const char* const kMoveNames[4] = {"VideoButton", "MainMenuButton", "RetryButton", "NextStageButton"};

// Depth-first search: a child is tested, then its whole subtree, before the next sibling. The
// root's own name is not tested. With duplicate names the first one met in that order wins, so
// names inside the panel should be unique.
engine::GameObject* findDescendant(const engine::GameObject& root, std::string_view name) {
    for (engine::Transform* ch : root.transform().children()) {
        engine::GameObject& o = ch->gameObject();
        if (o.name() == name) return &o;
        if (engine::GameObject* d = findDescendant(o, name)) return d;
    }
    return nullptr;
}

// A name that was not found becomes an empty reference, which trigger and burstAt later skip.
engine::ObjectRef refOf(engine::GameObject* o) {
    return o ? o->ref() : engine::ObjectRef();
}

// trunc((percent x 0.01) x amount) in single precision. The factor is the float nearest to percent / 100
// (0.2 for 20), so that 20 % of 30 is 6 as the player reads it; the float product 20 x 0.01f ties and
// rounds to just under 0.2, which would pay 5.
int32_t percentOf(int32_t percent, int32_t amount) {
    // The product is formed in double and narrowed once, which is what gives the nearest float.
    float factor = static_cast<float>(percent * 0.01);
    return engine::truncToInt(factor * static_cast<float>(amount));
}

// Decides in burstAt whether a burst is drawn inside the UI or out in the world.
bool isUiTemplate(const engine::Template& t) {
    return t.rootHas("UIRect");
}

}  // namespace

using namespace round_end;

// The flags matter more than the values: the wiring by name in fieldTable checks panelNamed_ and
// menuNamed_, and resolveDefaults checks particleNamed_, before putting a default in place.
void RoundEnd::read(RoundEnd& r, engine::Fields& f) {
    if (f.has("RewardPanel")) {
        r.panelNamed_ = true;
        f.ref("RewardPanel", r.RewardPanel);
    }
    r.menuNamed_ = f.given("MenuPanel");  // else the object named "RoundMenu": a round always has its menu
    f.ref("MenuPanel", r.MenuPanel);
    if (f.has("RCParticle")) {
        r.particleNamed_ = true;
        f.tmpl("RCParticle", r.RCParticle);
    }
}

RoundEnd* RoundEnd::of(const engine::GameObject& controllerObject) {
    return controllerObject.get<RoundEnd>();
}
// An unattached component has no object to search, so that is checked before gameObject() is asked
// for.
RoundEnd* RoundEnd::of(const engine::Component& controller) {
    return controller.attached() ? of(controller.gameObject()) : nullptr;
}

// Nothing is cached, so the controller must be wired before anything that depends on the variant
// runs.
const RoundEndDef& RoundEnd::def() const {
    return controller_->isBossRound() ? kBossRound : kBattleRound;
}

void RoundEnd::created() {
    resolveDefaults();
}

// Needs RewardPanel to be set already. Without a panel the text and button slots stay empty, but
// the particle default is still looked up.
void RoundEnd::resolveDefaults() {
    if (engine::GameObject* panel = RewardPanel.get()) {
        for (size_t i = 0; i < RewardText.size(); ++i)
            RewardText[i] = refOf(findDescendant(*panel, kTextNames[i]));
        for (size_t i = 0; i < RewardButton.size(); ++i)
            RewardButton[i] = refOf(findDescendant(*panel, kTimingNames[i]));
        for (size_t i = 0; i < RewardMoveButton.size(); ++i)
            RewardMoveButton[i] = refOf(findDescendant(*panel, kMoveNames[i]));
    }
    if (!particleNamed_) RCParticle = world().templates().find("rewards/RCParticle");
}

void RoundEnd::beginRound() {
    setRoundAmounts();
}

// The amounts are assigned afresh from the stage and not added to, so a second call does not stack
// the bonus. It does discard whatever a timing press has added, so it belongs before the reward
// sequence.
void RoundEnd::setRoundAmounts() {
    const PlayerAccount::User& u = account_->SelectedUser;
    const RoundEndDef& d = def();
    // Tutorial rounds pay fixed amounts, with neither the selected stage nor the account's
    // percentages taking part.
    if (u.Tutorialing) {
        RewardGold = d.tutorialGold;
        RewardAttribute = d.tutorialAttribute;
        return;
    }
    int stage = info_->SelectedStage;
    // An index outside the catalogue leaves the amounts as they were, which is 100 gold and 30
    // attribute points if nothing has changed them.
    if (stage < 0 || stage >= GameInfo::StageCount) return;
    const GameInfo::Stage& s = info_->stages[stage];
    RewardGold = s.RewardGold;
    RewardAttribute = s.RewardAttribute;
    if (d.stageBonus) {
        // The percentage is taken from the stage's own amount. A stage worth 30 with AddGold at 20
        // gives 30 + 6 = 36. The saturating add keeps a very large sum from wrapping round to a
        // negative reward.
        RewardGold = engine::addSaturating(RewardGold, percentOf(u.AddGold, s.RewardGold));
        RewardAttribute =
            engine::addSaturating(RewardAttribute, percentOf(u.AddAttribute, s.RewardAttribute));
    }
}

// ---- small helpers --------------------------------------------------------------------------

bool RoundEnd::inTutorial() const {
    return account_->SelectedUser.Tutorialing;
}
int RoundEnd::tutorialLine() const {
    return account_->SelectedUser.TutorialTextIndex;
}
// The line index counts only while the tutorial is running, so both conditions are tested
// together.
bool RoundEnd::atTutorialLine(int line) const {
    return inTutorial() && tutorialLine() == line;
}

void RoundEnd::fx(int a) const {
    audio_->getFX(a);
}

// A reference without a live object, or an object without an Animator, is passed over silently, so
// callers need not check their slots first.
void RoundEnd::trigger(engine::ObjectRef obj, std::string_view name) const {
    if (engine::GameObject* o = obj.get())
        if (auto* a = o->get<engine::Animator>()) a->setTrigger(name);
}

void RoundEnd::triggerTagged(Tagged which, std::string_view name) const {
    // Only while shown, as the panel's own animations would.
    if (engine::GameObject* o = tagged_[which].get(); o && o->activeInHierarchy()) trigger(o->ref(), name);
}

// Only x follows the camera. The panel keeps its own y, and z is set to 0.
void RoundEnd::placeAtCamera(engine::GameObject& panel) const {
    engine::GameObject* cam = cameraObject_.get();
    float x = def().cameraWorldX ? cam->transform().position().x : cam->transform().localPosition().x;
    panel.transform().setPosition({x, panel.transform().position().y, 0});
}

// Does nothing when the target is gone or no particle template was found, so the reward is still
// paid without its effect.
void RoundEnd::burstAt(engine::ObjectRef at) {
    engine::GameObject* o = at.get();
    if (!o || !RCParticle) return;
    engine::GameObject* burst = nullptr;
    // This needs both sides to be UI; a UI template on a target without a UIRect falls through to
    // the world branch.
    if (isUiTemplate(*RCParticle) && o->get<engine::UIRect>()) {
        // A UI burst sits on the text itself: the panel covers whatever the world draws.
        burst = &world().instantiate(*RCParticle, o, o->transform().position(), 0.0f);
    } else {
        // The plain position serves for a target that has no UIRect or whose UIRect is on no
        // canvas.
        engine::Vec3 pos = o->transform().position();
        if (auto* rect = o->get<engine::UIRect>(); rect && rect->canvas()) {
            // A canvas text is placed by its screen rectangle, so the rectangle's centre is turned
            // into a world point. With x 100 and width 40, the burst is centred on screen x 120.
            engine::Rect r = rect->screenRect();
            pos = camera_->screenToWorld({r.x + r.w / 2, r.y + r.h / 2});
        }
        // No parent is given here, so the burst does not depend on the text's transform.
        burst = &world().instantiate(*RCParticle, nullptr, pos, 0.0f);
    }
    world().destroy(*burst, kBurstSeconds);
    // Holds the latest burst only; an earlier one is still removed by its own timed destroy.
    RCParticleDummy = burst->ref();
}

void RoundEnd::countStep(engine::ObjectRef text, int32_t target, int32_t counter) const {
    count_up::step(text, target, counter);
}

// The flag opens the exits and the triggers show it on the buttons, the video button in slot 0
// included. In a boss round on the last stage slot 3 gets no trigger, which matches
// MoveToNextStage refusing there.
void RoundEnd::enableExits() {
    RewardButtonEnable = true;
    bool noNext = def().lastSceneHasNoNext && world().scenes().current() == SceneCode::LastStage;
    for (size_t i = 0; i < RewardMoveButton.size(); ++i) {
        if (i == 3 && noNext) continue;
        trigger(RewardMoveButton[i], "active");
    }
}

// Takes the roulette's outcome codes. Codes other than 0 and 1 pay nothing here; the item is
// granted in startBonus.
void RoundEnd::pay(int gd, int a) {
    if (gd == 0) account_->AddGameGold(a);
    if (gd == 1) account_->AddGameAttribute(a);
}

void RoundEnd::advanceTutorialAtEnd() {
    if (atTutorialLine(def().tutorialEndLine)) controller_->NextText();
}

// ---- registration ---------------------------------------------------------------------------

std::span<const RoundEnd::NamedOp> RoundEnd::panelOperations() {
    // One list serves the controllers and the panels' relay, so an operation added here is
    // registered on all of them. It is static because the returned span points into it. The cast
    // on getMenu picks the overload without a parameter.
    static const NamedOp ops[] = {
        {"getGoldTiming", &RoundEnd::getGoldTiming},
        {"getAttributeTiming", &RoundEnd::getAttributeTiming},
        {"getMenu", static_cast<void (RoundEnd::*)()>(&RoundEnd::getMenu)},
        {"MoveToMainMenu", &RoundEnd::MoveToMainMenu},
        {"MoveToRestart", &RoundEnd::MoveToRestart},
        {"MoveToNextStage", &RoundEnd::MoveToNextStage},
        {"getAdRandom", &RoundEnd::getAdRandom},
    };
    return ops;
}

const engine::FieldTable<RoundEnd>& RoundEnd::fieldTable() {
    // Built once, on the first call, and shared by every later caller.
    static const auto table = [] {
        engine::FieldTable<RoundEnd> t;
        t.read(&RoundEnd::read)
            // Scenario fields: a test's round amounts and where the sequence is.
            .shown("RewardGold", &RoundEnd::RewardGold, engine::Settable::Yes)
            .shown("RewardAttribute", &RoundEnd::RewardAttribute, engine::Settable::Yes)
            .shown("GoldTiming", &RoundEnd::GoldTiming)
            .shown("AttributeTiming", &RoundEnd::AttributeTiming)
            .shown("RewardButtonEnable", &RoundEnd::RewardButtonEnable)
            .shown("Moving", &RoundEnd::Moving)
            .shownText("Menuing",
                       [](RoundEnd& r) {
                           // Asked of the controller at each read, since the open state of the
                           // menu is kept there.
                           return engine::fieldtext::text(r.controller()->menuOpen());
                       })
            .shown("UpdateAdRewardRandomCount", &RoundEnd::UpdateAdRewardRandomCount)
            // Its controller sits beside it (RoundController.h): without one the round end has no round.
            .beside(&RoundEnd::controller_)
            .component(&RoundEnd::account_)
            .component(&RoundEnd::info_)
            .component(&RoundEnd::audio_)
            .service(&RoundEnd::input_)
            .service(&RoundEnd::videos_)
            .tagged("MainCamera", &RoundEnd::cameraObject_)
            .tagged("MainCamera", &RoundEnd::camera_);
        // The panels by their names unless the data names them.
        auto named = [&t](const char* name, engine::ObjectRef RoundEnd::*slot, bool RoundEnd::*given) {
            // The name, slot and flag are captured by value because these callbacks outlive the
            // call to named.
            t.need(
                "an object named \"" + std::string(name) + "\"", engine::Need::Required,
                [name](engine::World& w) -> void* { return engine::wiredNamed(w, name); },
                [slot, given](RoundEnd& r, void* o) {
                    // An object named in the data stays in place; the one found by name fills the
                    // slot only when the data gave none.
                    if (!(r.*given)) r.*slot = static_cast<engine::GameObject*>(o)->ref();
                });
        };
        PlayControls::declare(t, &RoundEnd::controls_);
        named("RewardPanel", &RoundEnd::RewardPanel, &RoundEnd::panelNamed_);
        named("RoundMenu", &RoundEnd::MenuPanel, &RoundEnd::menuNamed_);
        // The order must match the Tagged enum, whose values index tagged_: gold count, attribute
        // count, roulette, video roulette.
        const char* tags[kTaggedCount] = {"RG", "RA", "RR", "RADR"};
        for (int i = 0; i < kTaggedCount; ++i)
            t.need(
                std::string("an object tagged \"") + tags[i] + "\"", engine::Need::Required,
                [tag = tags[i]](engine::World& w) -> void* { return engine::wiredTagged(w, tag); },
                [i](RoundEnd& r, void* o) { r.tagged_[i] = static_cast<engine::GameObject*>(o)->ref(); });
        return t;
    }();
    return table;
}

void registerRoundEnd(engine::Registry& registry) {
    registry.component("RoundEnd", RoundEnd::fieldTable());
    // These start or continue the sequence and are not in panelOperations, so the relay does not
    // offer them to panel buttons.
    const RoundEnd::NamedOp roundOnly[] = {
        {"getReward", &RoundEnd::getReward},
        {"GetRewardGold", &RoundEnd::GetRewardGold},
        {"ShowRewarded", &RoundEnd::ShowRewarded},
        {"getAdReward", &RoundEnd::getAdReward},
    };
    auto add = [&registry](const char* type, const RoundEnd::NamedOp& op) {
        // The function pointer is copied into the callback because roundOnly is gone once this
        // function returns. The RoundEnd is looked up at each call, and a controller without one
        // beside it ignores the operation.
        registry.addOp(type, op.name, [fn = op.fn](engine::Component& c, const engine::OpArg&) {
            if (RoundEnd* r = RoundEnd::of(c)) (r->*fn)();
        });
    };
    for (const char* type : {"Playersc", "BossScript"}) {
        for (const auto& op : roundOnly) add(type, op);
        for (const auto& op : RoundEnd::panelOperations()) add(type, op);
    }
}

}  // namespace game
