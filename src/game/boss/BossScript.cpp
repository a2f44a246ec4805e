/*
 * Sets up a boss round and plays out its blows: it wires scene objects into one component, loads
 * the knight's and boss's figures into `round`, and turns each blow into health, gauges, notes and
 * animation triggers. sceneStart prepares all this and draws the first pattern. Blows then arrive
 * through Damage and HitDamage, which let `round` do the arithmetic before a routine moves the
 * gauge in small steps. The blows and those routines share the counters HealthGageCount and
 * BHealthGageCount, which must be zeroed before a routine starts.
 */
#include "game/boss/BossScript.h"

#include <algorithm>

#include "engine/anim/AnimControllers.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "game/account/PlayerAccount.h"
#include "game/boss/BossAnimScript.h"
#include "game/boss/BossCameraScript.h"
#include "game/boss/BossRoundNotes.h"
#include "game/boss/PatternOrderMarks.h"
#include "game/catalogue/FigureRange.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/MusicCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/StageTextScript.h"
#include "game/rewards/RoundEnd.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

// The duel animation's trigger for each unit code.
constexpr const char* kUnitTriggers[] = {"Knight",  "Executioner", "KingsGuard",
                                         "Paladin", "Electro",     "ArcAngel"};

// The colour follows the fill, red when empty and green when full: 0.25 gives {0.75, 0.25, 0, 1}.
// That mix needs a fill between 0 and 1.
void setGauge(engine::UIImage& bar, float fill) {
    bar.setFillAmount(fill);
    bar.color = {1 - fill, fill, 0, 1};
}

}  // namespace

// Built once, on the first call, and shared from then on. One name can serve two fields:
// "MainCamera" yields the camera object and its line renderer, "PlayerHPBar" the image and its hit
// animator.
const engine::FieldTable<BossScript>& BossScript::fieldTable() {
    static const auto table = [] {
        engine::FieldTable<BossScript> t;
        t.read(&BossScript::read)
            .component(&BossScript::PA)
            .component(&BossScript::GInfo)
            .component(&BossScript::audio_)
            .component(&BossScript::relay_)
            .component(&BossScript::orderMarks_)
            .component(&BossScript::notes_)
            .component(&BossScript::bossCamera_)
            .service(&BossScript::input_)
            .service(&BossScript::physics_)
            .service(&BossScript::animations_)
            .tagged("MainCamera", &BossScript::camera_)
            .tagged("MainCamera", &BossScript::line)
            .tagged("PlayerLine", &BossScript::Pline)
            .tagged("Canvas", &BossScript::canvas_)
            .tagged("Player", &BossScript::player_)
            .tagged("HPPortrait", &BossScript::hpPortrait_)
            .refTo("PlayerHPBar", &BossScript::playerBar_)
            .refTo("PlayerHPBar", &BossScript::playerBarHit_)
            .refTo("BossHPBar", &BossScript::bossBar_)
            .refTo("BossBody", &BossScript::BossBody)
            .refTo("Flicker", &BossScript::Flicker)
            .ref("Tombstone", &BossScript::Tombstone, engine::Need::Required)
            .tmpl("MatchParticle", &BossScript::MatchParticle, engine::Need::Required)
            .tmpl("CompleteParticle", &BossScript::CompleteParticle, engine::Need::Required)
            .tmpl("SuccessEffect", &BossScript::SuccessEffect, engine::Need::Required)
            .tmpl("StageText", &BossScript::StageText, engine::Need::Required);
        // Each cube gets two entries, object and Animator, stored at the same index. The lambdas
        // copy tag and i because they outlive the loop pass that made them.
        for (int i = 0; i < kCubes; ++i) {
            const std::string tag = "cube" + std::to_string(i);
            t.need(
                 "an object tagged \"" + tag + "\"", engine::Need::Required,
                 [tag](engine::World& w) -> void* { return engine::wiredTagged(w, tag); },
                 [i](BossScript& b, void* o) { b.cubes_[i] = static_cast<engine::GameObject*>(o)->ref(); })
                .need(
                    "the Animator on the object tagged \"" + tag + "\"", engine::Need::Required,
                    [tag](engine::World& w) -> void* {
                        engine::GameObject* o = engine::wiredTagged(w, tag);
                        return o ? o->get<engine::Animator>() : nullptr;
                    },
                    [i](BossScript& b, void* a) { b.cubeLooks_[i] = static_cast<engine::Animator*>(a); });
        }
        declareFade(t, &BossScript::fade_);
        TutorialDialogue::declare(t, &BossScript::tutorial_);
        // Scenario fields (boss.<name>): a test's knight or boss may have its figures set.
        using B = BossScript;
        using engine::Settable;
        using engine::fieldtext::text;
        // Joins numbers with single spaces: {4, 1, 7} becomes "4 1 7", and an empty list gives an
        // empty string.
        auto list = [](const std::vector<int32_t>& v) {
            std::string s;
            for (int32_t x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
            return s;
        };
        t.shown("Patterning", &B::duel, &TraceMatcher::Patterning)
            .shown("PatternStageSuccess", &B::duel, &TraceMatcher::PatternStageSuccess)
            .shown("btns", &B::duel, &TraceMatcher::btns)
            .shown("count", &B::duel, &TraceMatcher::count)
            .shownText("Lineorder", [list](B& b) { return list(b.duel.Lineorder); })
            .shownText("PlayerLineorder", [list](B& b) { return list(b.duel.PlayerLineorder); })
            .shown("Phase", &B::round, &BossPhases::Phase)
            .shown("Menuing", &B::Menuing)
            .shown("Health", &B::round, &BossPhases::Health, Settable::Yes, kFigureRange)
            .shown("BHealth", &B::round, &BossPhases::BHealth, Settable::Yes, kFigureRange)
            .shown("ATK", &B::round, &BossPhases::ATK, Settable::Yes, kFigureRange)
            .shown("DEF", &B::round, &BossPhases::DEF, Settable::Yes, kFigureRange)
            .shownEach("BAttack", BossPhases::kPhases, [](B& b, int i) { return text(b.round.BAttack[size_t(i)]); })
            .shownEach("BMaxHealth", BossPhases::kPhases,
                       [](B& b, int i) { return text(b.round.BMaxHealth[size_t(i)]); })
            .shownEach("PatternStagePatNum", BossPhases::kPhases,
                       [](B& b, int i) { return text(b.PatternStagePatNum[size_t(i)]); });
        // The longest table, the hub's, has TutorialEnd lines.
        TutorialDialogue::showIn(t, &B::tutorial_, TutorialLine::TutorialEnd, true);
        return t;
    }();
    return table;
}

void BossScript::sceneStart() {
    const PlayerAccount::User& user = PA->SelectedUser;
    showPortrait();
    if (user.sound) audio_->getBGM(MusicCode::BossRound);
    // frame() follows the pointer only while Patterning is 0 or 1, so 2 keeps the trace closed for
    // now.
    duel.Patterning = 2;
    FadeOut();

    // Clamping keeps the index inside the stage table. Five stages share one boss record: 0 to 4
    // use boss 0, and stage 9 gives 9 / 5 = 1.
    const int stage = std::clamp<int>(GInfo->SelectedStage, 0, GameInfo::StageCount - 1);
    const GameInfo::Boss& boss = GInfo->bosses[stage / 5];
    round.setUp(user.Health, user.Attack, user.Shield, boss.MaxHealth, boss.Attack);
    PatternStagePatNum = BossPhases::patternLengths(boss.Pattern, user.EquippedItem);
    showBoss(stage / 5);
    notes_->showPhase(round.Phase, false);

    engine::Animator* duelAnim = duelAnimation();
    // Only the boss tutorial (line 53) starts its duel itself; any other round starts as outside it.
    if (!tutorialAtStart() && user.Equipped >= 0 && user.Equipped < GameInfo::EquipmentCount) {
        // The trigger picks the duel animation for the equipped unit, and speed 0 then holds it
        // there. An Equipped value out of range sets neither.
        duelAnim->setTrigger(kUnitTriggers[user.Equipped]);
        duelAnim->setSpeed(0);  // released by the stage banner (StageTextScript.BossStart)
    }
    const bool tutorialRound = tutorialAtStart();
    if (tutorialRound) {
        // Receives the pattern lengths, so it must come after setUp and patternLengths have filled
        // in the figures and before getPattern() reads them.
        round.applyTutorial(PatternStagePatNum);
        tutorial_.begin();
    }

    getPattern();
    // Both lines get nine points, all parked on this object, so they have no length yet. The count
    // is set before setLine, which writes only to points that already exist.
    for (engine::LineRenderer* l : {line, Pline}) {
        l->startWidth = l->endWidth = 0.1f;
        l->setPositionCount(kCubes);
        setLine(l, 0, transform().position());
    }
    line->startColor = c1, line->endColor = c2;
    Pline->startColor = c3, Pline->endColor = c4;
    duel.cubeflag.fill(false);
    if (RoundEnd* end = RoundEnd::of(*this)) end->beginRound();
}

// Both conditions must hold: a tutorial player who stands at another line gets the round's
// ordinary start and figures.
bool BossScript::tutorialAtStart() const {
    return PA->SelectedUser.Tutorialing && PA->SelectedUser.TutorialTextIndex == kTutorialLine;
}

// Runs as the callback handed to fade_. Outside the tutorial the stage index is clamped as in
// sceneStart, so the banner names the stage whose boss was loaded.
void BossScript::showBanner() {
    std::string text =
        PA->SelectedUser.Tutorialing
            ? "Tutorial"
            : GInfo->stages[std::clamp<int>(GInfo->SelectedStage, 0, GameInfo::StageCount - 1)].StageName;
    StageTextDummy = StageTextScript::Show(world(), *StageText, *canvas_.get(), std::move(text));
}

// The portrait may carry a UIImage, a SpriteRenderer or both, and each one present gets the
// sprite. A unit code without an entry changes nothing.
void BossScript::showPortrait() {
    engine::GameObject* portrait = hpPortrait_.get();
    int unit = PA->SelectedUser.Equipped;
    if (unit < 0 || unit >= static_cast<int>(Portrait.size())) return;
    const std::string& sprite = Portrait[unit];
    if (auto* image = portrait->get<engine::UIImage>()) image->sprite = sprite;
    if (auto* sr = portrait->get<engine::SpriteRenderer>()) sr->sprite = sprite;
}

// The body keeps its present controller when the index has no look, and also when no controller is
// found under that name.
void BossScript::showBoss(int bossIndex) {
    if (bossIndex < 0 || bossIndex >= static_cast<int>(BossLooks.size())) return;  // a boss with no look of its own
    if (auto look = animations_->controllers().find(BossLooks[bossIndex])) BossBody->setController(std::move(look));
}

engine::Animator* BossScript::duelAnimation() const {
    return relay_->animator();
}

void BossScript::getFX(int a) {
    audio_->getFX(a);
}

void BossScript::getReward() {
    notes_->hidePhase();
    if (RoundEnd* end = RoundEnd::of(*this)) end->getReward();
}

void BossScript::NextText() {
    tutorial_.NextText();
}

void BossScript::fixedStep() {
    if (!Menuing && tutorial_.script.allocated()) tutorial_.checkTap();
}

// Called back by the tutorial dialogue. "Start" is needed because sceneStart sets no unit trigger
// in the tutorial round, so the duel would still be waiting.
void BossScript::tutorialStep(int at) {
    engine::Animator* duelAnim = duelAnimation();
    if (at == TutorialLine::BossDuelStart) duelAnim->setTrigger("Start");
    if (at == TutorialLine::BossRandomRewardDone) duelAnim->setTrigger("TutEnd");
}

// ---- blows and phases ---------------------------------------------------------------------------

void BossScript::HitDamage() {
    HitDamage(round.ATK);
}

// The blow is applied first, so the routine finds the new health in BHealth, with BExHealth as the
// value to move from.
void BossScript::HitDamage(float Value) {
    round.HitDamage(Value, PA->SelectedUser.EquippedItem);
    BHealthGageCount = 0;
    startRoutine(UpdateBossHealthGage());
}

void BossScript::Damage() {
    Damage(round.currentBossAttack());
}

// A blow to the knight cancels the trace under way: both lines fold back onto this object and the
// cubes are deselected before health changes.
void BossScript::Damage(float Value) {
    duel.abortTrace();
    const engine::Vec3 here = transform().position();
    for (int i = 0; i < kCubes; ++i) {
        for (engine::LineRenderer* l : {line, Pline}) l->setPosition(static_cast<size_t>(i), here);
        select(i, false);
    }
    bool fallen = round.Damage(Value);
    // The tutorial's only way on is the beaten boss (the exits wait for line 64): a fallen knight
    // gets up at once, as in the tutorial battle round.
    if (fallen && tutorial_.script.allocated() && tutorial_.inTutorial()) {
        round.Health = round.MaxHealth;
        fallen = false;
        notes_->showRecovery();  // the gauge climbs back up: say why
    }
    if (fallen)
        duelAnimation()->setTrigger("PD");
    HealthGageCount = 0;
    playerBarHit_->setTrigger("isHit");
    playerBar_->setFillAmount(round.Health / round.MaxHealth);
    startRoutine(UpdateHealthGage());
}

// When `round` reports no new phase, BHealth tells a beaten boss from one still standing; for the
// latter nothing changes on screen.
void BossScript::NextPhase() {
    if (!round.NextPhase()) {
        if (round.BHealth <= 0) notes_->hidePhase();  // the last phase is beaten: the boss falls
        return;
    }
    notes_->showPhase(round.Phase, true);  // the gauge refills: say that a new phase begins
    BHealthGageCount = 0;
    startRoutine(UpdateBossHealthGage());
}

// Draws one step, waits, then starts itself again as a new routine. Counts 0 to 4 are drawn, five
// steps in all; at 5, ExHealth takes the value of Health and the chain ends. Until then ExHealth
// stays put, as each step passes it to gaugeFill as the starting health.
engine::Routine BossScript::UpdateHealthGage() {
    setGauge(*playerBar_,
             BossPhases::gaugeFill(round.ExHealth, round.Health, round.MaxHealth, HealthGageCount));
    co_await engine::wait(0.01);
    HealthGageCount += 1;
    if (HealthGageCount > 4) {
        round.ExHealth = round.Health;
        co_return;
    }
    startRoutine(UpdateHealthGage());
}

// Same stepping as UpdateHealthGage, but with its own counter, so a blow to one side does not
// restart the other's gauge.
engine::Routine BossScript::UpdateBossHealthGage() {
    setGauge(*bossBar_, BossPhases::gaugeFill(round.BExHealth, round.BHealth, round.currentBossMaxHealth(),
                                              BHealthGageCount));
    co_await engine::wait(0.01);
    BHealthGageCount += 1;
    if (BHealthGageCount > 4) {
        round.BExHealth = round.BHealth;
        co_return;
    }
    startRoutine(UpdateBossHealthGage());
}

// Hiding the cubes also closes the grid to the pointer: cube() returns null for an inactive
// object, so cubeUnder and select pass over it.
void BossScript::getTomb() {
    // The knight is down and the duel over: the grid goes, and the phase with it, so the defeat plate
    // reads on a clear field.
    for (const engine::ObjectRef& c : cubes_)
        if (engine::GameObject* o = c.get()) o->setActive(false);
    orderMarks_->clear();
    notes_->hidePhase();
    engine::GameObject& tomb = *Tombstone.get();
    tomb.setActive(true);
    engine::Vec3 p = tomb.transform().position();
    // Only x comes from the knight: at x = 1.5 the tomb stands at 1.3, keeping its own height and
    // depth.
    p.x = player_.get()->transform().position().x - 0.2f;
    tomb.transform().setPosition(p);
}

}  // namespace game
