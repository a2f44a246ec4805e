/*
 * Steps the account's tutorial line forward and shows each line's speaker, text, picture and place
 * on the overlay. The three factory functions describe a scene's part: its table, pause, opening
 * lines, jumps and the lines that wait for a certain action. begin loads the table and shows the
 * first line; after that checkTap or the game calls NextText. A short pause after each step,
 * marked by tutoD_, swallows further calls unless NextTextNow cuts it short.
 */
#include "game/tutorial/TutorialDialogue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "game/account/PlayerAccount.h"
#include "game/tutorial/TutorialGuide.h"
#include "game/tutorial/TutorialLines.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/tutorial/TutorialTables.h"

namespace game {

namespace {

using enum TutorialOverlay::Element;

// Gives null for a missing overlay, a short list or an empty reference, so the two helpers below
// simply do nothing then.
engine::GameObject* element(TutorialOverlay* o, int i) {
    return o && i < int(o->Tutorial.size()) ? o->Tutorial[size_t(i)].get() : nullptr;
}

void setActive(TutorialOverlay* o, int i, bool on) {
    if (engine::GameObject* e = element(o, i)) e->setActive(on);
}

void setText(TutorialOverlay* o, int i, const std::string& text) {
    if (engine::GameObject* e = element(o, i))
        if (auto* t = e->get<engine::UIText>()) t->setText(text);
}

}  // namespace

// A pause of 15 steps of 0.01 seconds is about 0.15 seconds. The final false makes presses on
// buttons not count as taps, so a hub button does not also advance the line through checkTap.
TutorialDialogueDef hubTutorial(std::function<void(int)> sideEffects) {
    return {"tutorial/hub.json",
            15,
            {TutorialLine::HubFirstVisit, TutorialLine::HubReturn},
            {{4, 12}, {14, 16}, {65, TutorialLine::ClosingLine}},
            {TutorialLine::BattleButton, TutorialLine::TutorialStagePanel, TutorialLine::TutorialRoundButton,
             TutorialLine::TutorialPlayButton},
            std::move(sideEffects),
            false};
}

// The long wait list holds the lines that end with something happening in the fight or on the
// reward panel; a tap leaves them standing.
TutorialDialogueDef battleTutorial(std::function<void(int)> sideEffects) {
    return {"tutorial/battle.json",
            10,
            {TutorialLine::BattleRoundArrival},
            {{18, 22}, {28, 29}},
            {TutorialLine::MoveButton, TutorialLine::MoveButtonAgain, TutorialLine::DashEnd,
             TutorialLine::EnemyInRange, TutorialLine::FirstStrike, TutorialLine::ParryWindow,
             TutorialLine::ParryButton, TutorialLine::EnemyDeath, TutorialLine::RewardPanel,
             TutorialLine::GoldCountUp, TutorialLine::GoldButton, TutorialLine::RandomRewardDone,
             TutorialLine::NextStageButton},
            std::move(sideEffects)};
}

TutorialDialogueDef bossTutorial(std::function<void(int)> sideEffects) {
    return {"tutorial/boss.json",
            10,
            {TutorialLine::BossRoundArrival},
            {{55, 60}},
            {TutorialLine::BossRandomRewardDone, TutorialLine::MainMenuButton},
            std::move(sideEffects)};
}

TutorialDialogue::TutorialDialogue(engine::Component& owner, bool& TutoD, TutorialDialogueDef def)
    : owner_(owner), tutoD_(TutoD), def_(std::move(def)) {}

void TutorialDialogue::setCovered(bool covered) {
    if (TutorialOverlay* o = overlay()) o->setCovered(covered);
}

// Looked up through the reference on each use, so an overlay destroyed in the meantime gives null
// and not a dangling pointer.
TutorialOverlay* TutorialDialogue::overlay() const {
    engine::GameObject* o = overlay_.get();
    return o && !o->destroyed() ? o->get<TutorialOverlay>() : nullptr;
}

// The pointer comes back untyped, so the caller must cast it to this very type; the same holds for
// the two finders below.
void* TutorialDialogue::findAccount(engine::World& world) {
    return engine::wiredComponent<PlayerAccount>(world);
}

void* TutorialDialogue::findOverlay(engine::World& world) {
    return engine::wiredComponent<TutorialOverlay>(world);
}

void* TutorialDialogue::findGuide(engine::World& world) {
    return engine::wiredComponent<TutorialGuide>(world);
}

// Takes effect at the next begin, which copies it to overlay_. Null clears it.
void TutorialDialogue::setOverlay(TutorialOverlay* overlay) {
    sceneOverlay_ = overlay ? overlay->gameObject().ref() : engine::ObjectRef();
}

int32_t TutorialDialogue::line() const {
    return account_->SelectedUser.TutorialTextIndex;
}

bool TutorialDialogue::inTutorial() const {
    return account_->SelectedUser.Tutorialing;
}

bool TutorialDialogue::contains(const std::vector<int>& set, int index) const {
    return std::find(set.begin(), set.end(), index) != set.end();
}

// The table, the places and the overlay must be in place before NextText, which shows a line at
// once. That line is the one after the stored index, as NextText steps first.
void TutorialDialogue::begin() {
    script = tables_->of(def_.table);
    places_ = &tables_->placesOf(def_.table);
    overlay_ = sceneOverlay_;
    NextText();
}

void TutorialDialogue::NextText() {
    // Calls during the pause are dropped, not queued.
    if (!inTutorial() || tutoD_) return;
    int32_t& index = account_->SelectedUser.TutorialTextIndex;
    TutorialOverlay* o = overlay();
    // Tested before the step, so opensAt names the line the account holds on arrival, not the
    // first one shown.
    if (contains(def_.opensAt, index)) setActive(o, kRoot, true);
    index += 1;
    for (auto [from, to] : def_.jumps)
        if (index == from) index = to;
    owner_.world().log().write("TutorialTextIndex " + std::to_string(index));
    if (def_.sideEffects) def_.sideEffects(index);
    // A side effect may have ended the tutorial or moved on (the hub's save at its last line).
    const int shown = account_->SelectedUser.TutorialTextIndex;
    // Besides closing the dialogue after its last line, this range check protects show, which
    // indexes the tables unchecked.
    if (shown > script.TutorialCount - 1 || shown < 0) {
        setActive(o, kRoot, false);
        if (guide_) guide_->closed();
    } else {
        show(shown);
        // The second argument tells the guide whether a tap moves this line on.
        if (guide_) guide_->lineShown(shown, !contains(def_.waitLines, shown));
    }
    // The pause also follows a close. delay_ keeps the running routine so that NextTextNow can
    // stop it.
    tutoD_ = true;
    delay_ = owner_.startRoutine(getTutoDelay());
}

// The old routine must be stopped before the flag and counter are cleared; left running, it would
// count along with the new pause and end it early.
void TutorialDialogue::NextTextNow() {
    if (tutoD_) {
        owner_.stopRoutine(delay_);
        tutoD_ = false;
        TutoDelay = 0;
    }
    NextText();
}

void TutorialDialogue::show(int index) {
    TutorialOverlay* o = overlay();
    const size_t k = size_t(index);
    // An empty name or text keeps what the previous line showed.
    if (!script.TutorialCName[k].empty()) setText(o, kSpeaker, script.TutorialCName[k]);
    if (!script.TutorialText[k].empty()) setText(o, kLine, script.TutorialText[k]);
    const int back = script.TutorialTextBack[k];
    if (back == TutorialScript::kShow || back == TutorialScript::kHide)
        for (int e : {kSpeaker, kLine, kBox, kBadge}) setActive(o, e, back == TutorialScript::kShow);
    // -1 hides the picture, 0 leaves it as it was, and a positive number counts from 1: picture 3
    // takes image 2.
    const int picture = script.TutorialScreen[k];
    if (picture == -1) {
        setActive(o, kPicture, false);
    } else if (picture > 0) {
        setActive(o, kPicture, true);
        engine::GameObject* p = element(o, kPicture);
        auto* image = p ? p->get<engine::UIImage>() : nullptr;
        if (image && o && picture <= int(o->TutorialScreenImage.size()))
            image->sprite = o->TutorialScreenImage[size_t(picture - 1)];
        if (o) o->labelPicture(picture);
    }
    if (o && places_) {
        const TutorialPlace p = places_->at(index);
        o->place(p.box, p.card);
    }
}

// One step of the pause per call: with 10 steps the counter reaches 10 after about 0.1 seconds,
// and the flag is released. Each restart is stored in delay_, so the latest step is the one that
// can be stopped.
engine::Routine TutorialDialogue::getTutoDelay() {
    ++TutoDelay;
    co_await engine::wait(0.01);
    if (TutoDelay >= def_.delaySteps) {
        tutoD_ = false;
        TutoDelay = 0;
        co_return;
    }
    delay_ = owner_.startRoutine(getTutoDelay());
}

// Several touches that begin together count as one tap. Lines in waitLines ignore it, since the
// awaited action calls NextText itself.
void TutorialDialogue::checkTap() {
    if (!inTutorial() || !overlay()) return;
    const auto& touches = input_->touches();
    const bool anyPress = def_.pressOnAControlCounts;
    const bool began = std::any_of(touches.begin(), touches.end(), [anyPress](const auto& t) {
        return t.wentDown && (anyPress || !t.onButton);
    });
    if (began && !contains(def_.waitLines, line())) NextText();
}

}  // namespace game
