#include "game/rewards/RoundEnd.h"

#include <charconv>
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
#include "game/catalogue/GameInfo.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/StageMenuScript.h"
#include "game/rewards/RewardedVideo.h"
#include "game/rewards/RoundController.h"

namespace game {

const RoundEndDef RoundEnd::kBattleRound{};
const RoundEndDef RoundEnd::kBossRound{.stageBonus = false,
                                       .tutorialGold = 15,
                                       .tutorialAttribute = 8,
                                       .cameraWorldX = true,
                                       .openSound = 6,
                                       .tutorialGoldPress = false,
                                       .tutorialGoldHooks = false,
                                       .tutorialEndLine = 62,
                                       .lastSceneHasNoNext = true};

namespace {

constexpr int kCountSteps = 5;
constexpr double kCountStepSeconds = 0.1;
constexpr double kBurstSeconds = 1.5;
constexpr int kClick = 1;
constexpr int kAmountDone = 9;
constexpr int kMainMenuLineOfBossTutorial = 64;
constexpr int kNextStageLineOfTutorial = 53;

const char* const kTextNames[6] = {"GoldAmount",   "AttributeAmount", "RandomSpot",
                                   "RandomAmount", "VideoSpot",       "VideoAmount"};
const char* const kTimingNames[2] = {"GoldButton", "AttributeButton"};
const char* const kMoveNames[4] = {"VideoButton", "MainMenuButton", "RetryButton", "NextStageButton"};

engine::GameObject* findDescendant(const engine::GameObject& root, std::string_view name) {
    for (engine::Transform* ch : root.transform().children()) {
        engine::GameObject& o = ch->gameObject();
        if (o.name() == name) return &o;
        if (engine::GameObject* d = findDescendant(o, name)) return d;
    }
    return nullptr;
}

engine::ObjectRef refOf(engine::GameObject* o) {
    return o ? o->ref() : engine::ObjectRef();
}

// The amount texts hold decimal integers; anything else reads as 0 rather than stopping the count.
int64_t shownNumber(const std::string& text) {
    int64_t v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    if (b < e && *b == '+') ++b;
    std::from_chars(b, e, v);
    return v;
}

// trunc((percent x 0.01) x amount) in single precision. The factor is the float nearest to percent / 100
// (0.2 for 20), so that 20 % of 30 is 6 as the player reads it; the float product 20 x 0.01f ties and
// rounds to just under 0.2, which would pay 5.
int32_t percentOf(int32_t percent, int32_t amount) {
    float factor = static_cast<float>(percent * 0.01);
    return engine::truncToInt(factor * static_cast<float>(amount));
}

bool isUiTemplate(const engine::Template& t) {
    const engine::Json& root = t.root();
    if (!root.contains("components") || !root["components"].is_array()) return false;
    for (const engine::Json& c : root["components"])
        if (c.is_object() && c.value("type", "") == "UIRect") return true;
    return false;
}

void setText(engine::ObjectRef obj, std::string text) {
    if (engine::GameObject* o = obj.get())
        if (auto* t = o->get<engine::UIText>()) t->setText(std::move(text));
}

}  // namespace

void RoundEnd::read(RoundEnd& r, engine::Fields& f) {
    if (f.has("RewardPanel")) {
        r.panelNamed_ = true;
        f.ref("RewardPanel", r.RewardPanel);
    }
    if (f.has("MenuPanel")) {
        r.menuNamed_ = true;
        f.ref("MenuPanel", r.MenuPanel);
    }
    if (f.has("RCParticle")) {
        r.particleNamed_ = true;
        f.tmpl("RCParticle", r.RCParticle);
    }
}

RoundEnd* RoundEnd::of(const engine::GameObject& controllerObject) {
    return controllerObject.get<RoundEnd>();
}
RoundEnd* RoundEnd::of(const engine::Component& controller) {
    return controller.attached() ? of(controller.gameObject()) : nullptr;
}

const RoundEndDef& RoundEnd::def() const {
    return controller_ && controller_->isBossRound() ? kBossRound : kBattleRound;
}

void RoundEnd::created() {
    controller_ = gameObject().get<RoundController>();
    account_ = world().findObjectOfType<PlayerAccount>();
    info_ = world().findObjectOfType<GameInfo>();
    resolveDefaults();
}

void RoundEnd::resolveDefaults() {
    engine::World& w = world();
    if (!panelNamed_) RewardPanel = refOf(w.findIncludingInactive("RewardPanel"));
    if (engine::GameObject* panel = RewardPanel.get()) {
        for (size_t i = 0; i < RewardText.size(); ++i)
            RewardText[i] = refOf(findDescendant(*panel, kTextNames[i]));
        for (size_t i = 0; i < RewardButton.size(); ++i)
            RewardButton[i] = refOf(findDescendant(*panel, kTimingNames[i]));
        for (size_t i = 0; i < RewardMoveButton.size(); ++i)
            RewardMoveButton[i] = refOf(findDescendant(*panel, kMoveNames[i]));
    }
    if (!particleNamed_) RCParticle = w.templates().find("rewards/RCParticle");
    if (!menuNamed_) MenuPanel = refOf(w.findIncludingInactive("RoundMenu"));
}

void RoundEnd::sceneStart() {
    setRoundAmounts();
}

void RoundEnd::setRoundAmounts() {
    if (!account_ || !info_) return;
    const PlayerAccount::User& u = account_->SelectedUser;
    const RoundEndDef& d = def();
    if (u.Tutorialing) {
        RewardGold = d.tutorialGold;
        RewardAttribute = d.tutorialAttribute;
        return;
    }
    int stage = info_->SelectedStage;
    if (stage < 0 || stage >= GameInfo::StageCount) return;
    const GameInfo::Stage& s = info_->stages[stage];
    RewardGold = s.RewardGold;
    RewardAttribute = s.RewardAttribute;
    if (d.stageBonus) {
        RewardGold += percentOf(u.AddGold, s.RewardGold);
        RewardAttribute += percentOf(u.AddAttribute, s.RewardAttribute);
    }
}

// ---- small helpers --------------------------------------------------------------------------

bool RoundEnd::inTutorial() const {
    return account_ && account_->SelectedUser.Tutorialing;
}
int RoundEnd::tutorialLine() const {
    return account_ ? account_->SelectedUser.TutorialTextIndex : -1;
}
bool RoundEnd::atTutorialLine(int line) const {
    return inTutorial() && tutorialLine() == line;
}

void RoundEnd::fx(int a) const {
    AudioScript::playFX(world(), a);
}

void RoundEnd::trigger(engine::ObjectRef obj, std::string_view name) const {
    if (engine::GameObject* o = obj.get())
        if (auto* a = o->get<engine::Animator>()) a->setTrigger(name);
}

void RoundEnd::triggerTag(std::string_view tag, std::string_view name) const {
    if (engine::GameObject* o = world().findWithTag(tag)) trigger(o->ref(), name);
}

void RoundEnd::placeAtCamera(engine::GameObject& panel) const {
    engine::GameObject* cam = world().findWithTag("MainCamera");
    if (!cam) return;
    float x = def().cameraWorldX ? cam->transform().position().x : cam->transform().localPosition().x;
    panel.transform().setPosition({x, panel.transform().position().y, 0});
}

void RoundEnd::burstAt(engine::ObjectRef at) {
    engine::GameObject* o = at.get();
    if (!o || !RCParticle) return;
    engine::GameObject* burst = nullptr;
    if (isUiTemplate(*RCParticle) && o->get<engine::UIRect>()) {
        // A UI burst sits on the text itself: the panel covers whatever the world draws.
        burst = &world().instantiate(*RCParticle, o, o->transform().position(), 0.0f);
    } else {
        engine::Vec3 pos = o->transform().position();
        if (auto* rect = o->get<engine::UIRect>(); rect && rect->canvas())
            if (auto* cam = world().findObjectOfType<engine::Camera>()) {
                engine::Rect r = rect->screenRect();
                pos = cam->screenToWorld({r.x + r.w / 2, r.y + r.h / 2});
            }
        burst = &world().instantiate(*RCParticle, nullptr, pos, 0.0f);
    }
    world().destroy(*burst, kBurstSeconds);
    RCParticleDummy = burst->ref();
}

void RoundEnd::countStep(engine::ObjectRef text, int32_t target, int32_t counter) const {
    engine::GameObject* o = text.get();
    auto* t = o ? o->get<engine::UIText>() : nullptr;
    if (!t) return;
    if (counter == kCountSteps - 1) {
        t->setText(std::to_string(target));
        return;
    }
    int64_t s = shownNumber(t->text);
    t->setText(std::to_string((s + target) / 2));
}

void RoundEnd::enableExits() {
    RewardButtonEnable = true;
    bool noNext = def().lastSceneHasNoNext && world().scenes().current() == kLastScene;
    for (size_t i = 0; i < RewardMoveButton.size(); ++i) {
        if (i == 3 && noNext) continue;
        trigger(RewardMoveButton[i], "active");
    }
}

void RoundEnd::pay(int gd, int a) {
    if (!account_) return;
    if (gd == 0) account_->AddGameGold(a);
    if (gd == 1) account_->AddGameAttribute(a);
}

void RoundEnd::advanceTutorialAtEnd() {
    if (controller_ && atTutorialLine(def().tutorialEndLine)) controller_->NextText();
}

// ---- reward sequence ------------------------------------------------------------------------

void RoundEnd::getReward() {
    if (engine::GameObject* panel = RewardPanel.get()) {
        placeAtCamera(*panel);
        panel->setActive(true);
    }
    if (def().openSound >= 0) fx(def().openSound);
    if (!account_ || !info_ || inTutorial()) return;
    int32_t unlocked = account_->SelectedUser.UnlockedStage;
    if (info_->SelectedStage >= unlocked - 1) account_->UnlockStage(unlocked + 1);
}

void RoundEnd::GetRewardGold() {
    UpdateRewardGoldCount = 0;
    startRoutine(RewardG());
}

engine::Routine RoundEnd::RewardG() {
    countStep(RewardText[0], RewardGold, UpdateRewardGoldCount);
    if (UpdateRewardGoldCount == 2) {
        trigger(RewardButton[0], "isEnable");
        GoldTiming = true;
        if (def().tutorialGoldHooks && controller_ && atTutorialLine(42)) {
            controller_->setTutoD(false);
            controller_->NextText();
        }
    } else if (UpdateRewardGoldCount == 4) {
        trigger(RewardButton[0], "isUnenable");
        GoldTiming = false;
    }
    ++UpdateRewardGoldCount;
    co_await engine::wait(kCountStepSeconds);
    if (UpdateRewardGoldCount < kCountSteps) {
        // The tutorial explains the window here; its press restarts the count where it rests.
        if (def().tutorialGoldHooks && atTutorialLine(43)) co_return;
        startRoutine(RewardG());
        co_return;
    }
    fx(kAmountDone);
    burstAt(RewardText[0]);
    if (account_) account_->AddGameGold(RewardGold);
    triggerTag("RG", "stop");
    UpdateRewardAttributeCount = 0;
    startRoutine(RewardA());
}

engine::Routine RoundEnd::RewardA() {
    countStep(RewardText[1], RewardAttribute, UpdateRewardAttributeCount);
    if (UpdateRewardAttributeCount == 2) {
        trigger(RewardButton[1], "isEnable");
        AttributeTiming = true;
    } else if (UpdateRewardAttributeCount == 4) {
        trigger(RewardButton[1], "isUnenable");
        AttributeTiming = false;
    }
    ++UpdateRewardAttributeCount;
    co_await engine::wait(kCountStepSeconds);
    if (UpdateRewardAttributeCount < kCountSteps) {
        startRoutine(RewardA());
        co_return;
    }
    fx(kAmountDone);
    burstAt(RewardText[1]);
    if (account_) account_->AddGameAttribute(RewardAttribute);
    triggerTag("RA", "stop");
    UpdateRewardRandomCount = 0;
    startRoutine(RewardR());
}

engine::Routine RoundEnd::RewardR() {
    ++UpdateRewardRandomCount;
    co_await engine::wait(kCountStepSeconds);
    if (UpdateRewardRandomCount < kCountSteps) {
        startRoutine(RewardR());
        co_return;
    }
    fx(kAmountDone);
    burstAt(RewardText[2]);
    triggerTag("RR", "stop");
}

void RoundEnd::getGoldTiming() {
    if (inTutorial()) {
        if (!def().tutorialGoldPress || !controller_ || tutorialLine() != 44 || controller_->getTutoD())
            return;
        trigger(RewardButton[0], "Critical");
        RewardGold = engine::truncToInt(static_cast<float>(RewardGold) * 1.1f);
        controller_->NextText();
        startRoutine(RewardG());
        return;
    }
    if (GoldTiming) {
        trigger(RewardButton[0], "Critical");
        RewardGold = engine::truncToInt(static_cast<float>(RewardGold) * 1.1f);
    } else {
        trigger(RewardButton[0], "isUnenable");
    }
}

void RoundEnd::getAttributeTiming() {
    if (inTutorial()) return;
    if (AttributeTiming) {
        trigger(RewardButton[1], "Critical");
        RewardAttribute = engine::truncToInt(static_cast<float>(RewardAttribute) * 1.1f);
    } else {
        trigger(RewardButton[1], "isUnenable");
    }
}

// The round's roulette (video false) and the video's (true) pay their outcome the same way; only the
// amount text, the step counter and the tutorial's advance differ.
void RoundEnd::startBonus(int gd, int value, bool video) {
    switch (gd) {
        case 0:
        case 1: {
            double amount = gd == 0 ? RewardGold : RewardAttribute;
            setText(RewardText[video ? 5 : 3], "0");
            int a = engine::truncToInt(amount * 0.01 * value);
            startRoutine(video ? RewardADR2(gd, a) : RewardR2(gd, a));
            break;
        }
        case 2:
            if (account_ && info_) account_->AcquireItem(info_->SelectedStage);
            enableExits();
            break;
        case -1:
            enableExits();
            if (!video) advanceTutorialAtEnd();
            break;
        default:
            break;
    }
}

engine::Routine RoundEnd::bonusStep(int gd, int a, bool video) {
    int& counter = video ? UpdateAdRewardRandomCount2 : UpdateRewardRandomCount2;
    auto& text = RewardText[video ? 5 : 3];
    countStep(text, a, counter);
    ++counter;
    co_await engine::wait(kCountStepSeconds);
    if (counter < kCountSteps) {
        startRoutine(video ? RewardADR2(gd, a) : RewardR2(gd, a));
        co_return;
    }
    fx(kAmountDone);
    burstAt(text);
    pay(gd, a);
    enableExits();
    if (!video) advanceTutorialAtEnd();
}

void RoundEnd::getRandom2(int gd, int value) { startBonus(gd, value, false); }

engine::Routine RoundEnd::RewardR2(int gd, int a) { return bonusStep(gd, a, false); }


// ---- round menu and exits -------------------------------------------------------------------

void RoundEnd::getMenu(bool b) {
    if (!controller_) return;
    engine::GameObject* panel = MenuPanel.get();
    auto* relay = panel ? panel->getInChildren<StageMenuScript>() : nullptr;
    engine::ObjectRef relayObject = relay ? relay->gameObject().ref() : engine::ObjectRef();
    bool boss = controller_->isBossRound();
    if (controller_->menuOpen()) {
        if (b) fx(kClick);
        trigger(relayObject, "tabUp");
        return;
    }
    if (!panel) return;
    // The panel is still animating open or closed.
    if (!boss && panel->activeSelf()) return;
    placeAtCamera(*panel);
    if (boss)
        if (engine::Animator* duel = controller_->bossAnimator()) duel->setSpeed(0);
    panel->setActive(true);
    trigger(relayObject, "tabDown");
    if (boss) controller_->setMenuing(true);
}

void RoundEnd::checkBackKey() {
    auto* input = world().service<engine::Input>();
    if (input && input->backPressed() && !inTutorial()) getMenu(false);
}

void RoundEnd::fixedStep() {
    if (controller_ && !controller_->isBossRound()) checkBackKey();
}

void RoundEnd::frame() {
    if (controller_ && controller_->isBossRound()) checkBackKey();
}

bool RoundEnd::exitOpen() const {
    return RewardButtonEnable || controller_->menuOpen() || controller_->roundHealth() == 0;
}

void RoundEnd::leaveFor(int scene) {
    Moving = true;
    controller_->startFadeIn(scene);
}

void RoundEnd::MoveToMainMenu() {
    if (!controller_ || Moving) return;
    if (controller_->isBossRound()) {
        if (inTutorial() && tutorialLine() != kMainMenuLineOfBossTutorial) return;
        if (!exitOpen()) return;
    } else {
        if (inTutorial()) return;
        fx(kClick);
        if (!exitOpen()) return;
    }
    leaveFor(1);
}

void RoundEnd::MoveToRestart() {
    if (!controller_ || Moving || inTutorial()) return;
    if (controller_->isBossRound()) {
        if (!exitOpen()) return;
        fx(kClick);
    } else {
        fx(kClick);
        if (!exitOpen()) return;
    }
    leaveFor(world().scenes().current());
}

void RoundEnd::MoveToNextStage() {
    if (!controller_ || Moving) return;
    int scene = world().scenes().current();
    if (controller_->isBossRound()) {
        if (scene == kLastScene || inTutorial() || !RewardButtonEnable) return;
        fx(kClick);
    } else {
        if (inTutorial() && (tutorialLine() != kNextStageLineOfTutorial || controller_->getTutoD())) return;
        fx(kClick);
        if (!RewardButtonEnable) return;
    }
    // The tutorial's own rounds are not stages of the selection.
    if (!inTutorial() && account_ && info_) {
        account_->LastPlay(info_->SelectedStage + 1);
        info_->SelectedStage += 1;
    }
    leaveFor(scene + 1);
}

// ---- rewarded video -------------------------------------------------------------------------

void RoundEnd::ShowRewarded() {
    if (inTutorial()) return;
    // A video only when its bonus can be paid: after the sequence, once per round.
    if (!RewardButtonEnable || adTaken_) return;
    engine::Ref<RoundEnd> self(this);
    showRewardedVideo(world(), [self](engine::ShowResult r) {
        if (RoundEnd* me = self.get(); me && !me->gameObject().destroyed()) me->HandleShowResult(r);
    });
}

void RoundEnd::HandleShowResult(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) getAdReward();
}

void RoundEnd::getAdReward() {
    if (inTutorial() || !RewardButtonEnable || adTaken_) return;
    if (engine::GameObject* button = RewardMoveButton[0].get()) button->setActive(false);
    adTaken_ = true;
    UpdateAdRewardRandomCount = 0;
    RewardButtonEnable = false;
    for (auto& b : RewardMoveButton) trigger(b, "disactive");
    startRoutine(RewardADR());
}

engine::Routine RoundEnd::RewardADR() {
    ++UpdateAdRewardRandomCount;
    co_await engine::wait(kCountStepSeconds);
    if (UpdateAdRewardRandomCount < kCountSteps) {
        startRoutine(RewardADR());
        co_return;
    }
    fx(kAmountDone);
    burstAt(RewardText[4]);
    triggerTag("RADR", "stop");
}

void RoundEnd::getADRandom2(int gd, int value) { startBonus(gd, value, true); }

engine::Routine RoundEnd::RewardADR2(int gd, int a) { return bonusStep(gd, a, true); }

// ---- registration ---------------------------------------------------------------------------

void registerRoundEnd(engine::Registry& registry) {
    registry.component<RoundEnd>("RoundEnd", &RoundEnd::read);
    using Fn = void (RoundEnd::*)();
    const std::pair<const char*, Fn> ops[] = {
        {"getReward", &RoundEnd::getReward},
        {"GetRewardGold", &RoundEnd::GetRewardGold},
        {"getGoldTiming", &RoundEnd::getGoldTiming},
        {"getAttributeTiming", &RoundEnd::getAttributeTiming},
        {"getMenu", static_cast<Fn>(&RoundEnd::getMenu)},
        {"MoveToMainMenu", &RoundEnd::MoveToMainMenu},
        {"MoveToRestart", &RoundEnd::MoveToRestart},
        {"MoveToNextStage", &RoundEnd::MoveToNextStage},
        {"getAdRandom", &RoundEnd::getAdRandom},
        {"ShowRewarded", &RoundEnd::ShowRewarded},
        {"getAdReward", &RoundEnd::getAdReward},
    };
    for (const char* type : {"Playersc", "BossScript"})
        for (auto [name, fn] : ops)
            registry.addOp(type, name, [fn](engine::Component& c, const engine::OpArg&) {
                if (RoundEnd* r = RoundEnd::of(c)) (r->*fn)();
            });
}

}  // namespace game
