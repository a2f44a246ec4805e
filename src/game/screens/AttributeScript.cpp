/*
 * Runs the training screen, where the player's points buy attribute levels. sceneStart binds the
 * account's selected user and the catalogue, SelectAttribute changes the selection and redraws
 * through showState, and LevelUP pays, raises the level in the account and selects the attribute
 * again so that the screen follows. PlayerAP is the screen's own copy of the points and has to
 * change together with the account's. The next level's cost and the player's points are counted up
 * by two routines that restart themselves, each with its own step counter.
 */
#include "game/screens/AttributeScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "game/catalogue/MusicCodes.h"
#include "game/catalogue/SceneCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/CountUp.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/TrainingRules.h"

namespace game {

namespace {

constexpr engine::Color kShort{1, 0.25f, 0.25f, 1};
constexpr std::initializer_list<const char*> kButtonTriggers = {"isSelected", "isEquipped", "isOwned",
                                                                "isUnowned"};

using screen_kit::kText;
using screen_kit::textOn;

}  // namespace

void AttributeScript::sceneStart() {
    // These pointers and PlayerAP must be set before showState, which reads levels and prices
    // through them. Pointing into the account, and not copying it, lets the screen see a new level
    // as soon as SetAttributeLevel has stored it.
    SelectedUser = &PA->SelectedUser;
    attributes = &info_->attributes;
    PlayerAP = SelectedUser->GameAttribute;
    audio_->getBGM(MusicCode::Training);
    showState();
    FadeOut();
    UpdatePlayerCount = 0;
    startRoutine(UpdatePlayerInfo());
}

void AttributeScript::fixedStep() {
    // The back key leaves without the click sound, which MoveToMain plays only when given true.
    if (input_->backPressed()) MoveToMain(false);
}

void AttributeScript::touched() {
    screen_kit::touchStar(world(), *input_, *camera_, *StarParticle, StarParticleDummy);
}

// With nothing selected (-1) this gives 0 instead of reading in front of the AttributeLevel array.
int32_t AttributeScript::selectedLevel() const {
    return Selected >= 0 ? PA->SelectedUser.AttributeLevel[Selected] : 0;
}

void AttributeScript::SelectAttribute(int a) {
    getFX(SoundCode::Click);
    // The sound has already played, so a code out of range still clicks but leaves the selection
    // and the count as they were.
    if (a < 0 || a >= GameInfo::AttributeCount) return;
    Selected = ExSelected = a;
    showState();
    UpdateAttributeCount = 0;
    startRoutine(UpdateAttributeInfo());
}

void AttributeScript::showState() {
    UpdateAttributeButton();
    UpdateAttributeLevel();
    // Without a selection only the buttons and their levels are refreshed; the detail texts and
    // the rows stay as they are.
    if (Selected == -1) return;
    for (engine::ObjectRef& row : SelectionRows)
        if (engine::GameObject* o = row.get()) o->setActive(true);
    const GameInfo::Attribute& attr = (*attributes)[Selected];
    const int32_t level = selectedLevel();
    AttributeName->setText(attr.Name);
    AttributeDescription->compose(training::descriptionPieces(attr, level));
    // The picture changes only if the object, its UIImage and a sprite for this index are all
    // there; otherwise the previous one stays.
    if (engine::GameObject* img = AttributeImage.get())
        if (auto* image = img->get<engine::UIImage>();
            image && Selected < static_cast<int>(AttributeSprite.size()))
            image->sprite = AttributeSprite[Selected];
    AttributeLevel->setText(training::levelText(attr, level, true));
    if (training::maxed(attr, level)) {
        AttributeLevelUp->setText("Level Max");
        AttributeLevelUp->color = screen_kit::kWhite;
    } else {
        AttributeLevelUp->setText("Level Up");
        // Points equal to the cost are enough: at a cost of 50, a PlayerAP of 50 shows white and
        // 49 shows kShort. LevelUP draws the line at the same place.
        AttributeLevelUp->color = PlayerAP >= training::nextLevelCost(attr, level) ? screen_kit::kWhite : kShort;
    }
}

// Buys one level of the selected attribute. The checks all come before the first change, so a
// refused purchase leaves both points and level untouched.
void AttributeScript::LevelUP() {
    getFX(SoundCode::Click);
    if (Selected == -1) return;
    for (engine::ObjectRef& row : SelectionRows)
        if (engine::GameObject* o = row.get()) o->setActive(true);
    const GameInfo::Attribute& attr = (*attributes)[Selected];
    const int32_t level = selectedLevel();
    if (training::maxed(attr, level)) return;
    const int32_t cost = training::nextLevelCost(attr, level);
    // A level far below zero (an edited save) gives a negative cost: training never pays points out.
    if (cost < 0 || PlayerAP < cost) return;
    // The account and the screen's copy drop by the same amount: from 120 points at a cost of 50,
    // both go to 70. If PlayerAP were left out, the points shown and the next price check would
    // still use 120.
    PA->AddGameAttribute(-cost);
    PlayerAP = engine::addSaturating(PlayerAP, -int64_t{cost});
    // Stored before the count-up starts, because UpdateAttributeInfo looks the level up again and
    // should count to the price that follows the new level.
    PA->SetAttributeLevel(Selected, level + 1);
    UpdateAttributeCount = 0;
    startRoutine(UpdateAttributeInfo());
    UpdatePlayerCount = 0;
    startRoutine(UpdatePlayerInfo());
    // Selecting it again shows the new level, sounding and counting up as a selection does.
    SelectAttribute(Selected);
}

void AttributeScript::MoveToMain(bool b) {
    if (b) getFX(SoundCode::Click);
    fade_.startFadeIn(SceneCode::Hub);
}

// A change of selection needs every button refreshed, not just the new one, as the button selected
// before has to give up its selected look.
void AttributeScript::UpdateAttributeButton() {
    for (int i = 0; i < GameInfo::AttributeCount; ++i) UpdateAttributeButton(i);
}

void AttributeScript::UpdateAttributeButton(int a) {
    if (a < 0 || a >= GameInfo::AttributeCount) return;
    screen_kit::setOnlyTrigger(
        *buttons_[size_t(a)], kButtonTriggers,
        training::buttonTrigger((*attributes)[a], SelectedUser->AttributeLevel[a], a == Selected));
}

// Labels and attributes are paired by index alone, so the wired order of AttributeLevelText must
// follow the catalogue's.
void AttributeScript::UpdateAttributeLevel() {
    for (int i = 0; i < GameInfo::AttributeCount; ++i)
        AttributeLevelText[size_t(i)]->setText(
            training::levelText((*attributes)[i], SelectedUser->AttributeLevel[i], false));
}

// One step of the cost's count-up. The target is worked out anew at each step, so a count already
// running turns to the new price when the selection or the level changes. With nothing selected no
// text is written, yet the counter still moves on.
engine::Routine AttributeScript::UpdateAttributeInfo() {
    if (Selected >= 0)
        count_up::step(*AttributePoint, training::nextLevelCost((*attributes)[Selected], selectedLevel()),
                       UpdateAttributeCount);
    ++UpdateAttributeCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdateAttributeCount)) startRoutine(UpdateAttributeInfo());
}

engine::Routine AttributeScript::UpdatePlayerInfo() {
    count_up::step(*AttributePlayer, PlayerAP, UpdatePlayerCount);
    // Raised before the test, so continues is asked about the next step: the first run shows step
    // 0 and then asks about 1.
    ++UpdatePlayerCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdatePlayerCount)) startRoutine(UpdatePlayerInfo());
}

void AttributeScript::getFX(int a) {
    audio_->getFX(a);
}

const engine::FieldTable<AttributeScript>& AttributeScript::fieldTable() {
    using S = AttributeScript;
    // Built once, at the first call, and shared from then on by the component's registration and
    // the scenario fields.
    static const auto t = declareFade(engine::FieldTable<S>(), &S::fade_)
                              .refTo<engine::UIText>("AttributeName", kText, textOn, &S::AttributeName)
                              .ref("AttributeImage", &S::AttributeImage)
                              .refTo<engine::UIText>("AttributeLevel", kText, textOn, &S::AttributeLevel)
                              .refTo<engine::UIText>("AttributePoint", kText, textOn, &S::AttributePoint)
                              .refTo<engine::UIText>("AttributeDescription", kText, textOn, &S::AttributeDescription)
                              .refTo<engine::UIText>("AttributeLevelUp", kText, textOn, &S::AttributeLevelUp)
                              .refTo<engine::UIText>("AttributePlayer", kText, textOn, &S::AttributePlayer)
                              .refsTo("AttributeButton", &S::buttons_)
                              .refsTo<engine::UIText>("AttributeLevelText", kText, textOn, &S::AttributeLevelText)
                              .refs("SelectionRows", &S::SelectionRows)
                              .read([](S& s, engine::Fields& f) { s.AttributeSprite = f.strings("AttributeSprite"); })
                              .tmpl("StarParticle", &S::StarParticle, engine::Need::Required)
                              .component(&S::PA)
                              .component(&S::info_)
                              .component(&S::audio_)
                              .service(&S::input_)
                              .tagged("MainCamera", &S::camera_)
                              // Scenario fields (training.<name>), read-only.
                              .shown("Selected", &S::Selected)
                              .shown("ExSelected", &S::ExSelected)
                              .shown("PlayerAP", &S::PlayerAP)
                              .shown("UpdateAttributeCount", &S::UpdateAttributeCount)
                              .shown("UpdatePlayerCount", &S::UpdatePlayerCount)
                              .shownText("Fadef", [](S& s) { return engine::fieldtext::text(s.Fadef()); });
    return t;
}

void registerAttributeScript(engine::Registry& registry) {
    registry.component("AttributeScript", AttributeScript::fieldTable());
    using S = AttributeScript;
    // The bounds given here are the ones SelectAttribute also checks for itself, since LevelUP
    // calls it directly.
    registry.op<S>("AttributeScript", "SelectAttribute", &S::SelectAttribute, 0,
                   GameInfo::AttributeCount - 1);  // an attribute code
    registry.op<S>("AttributeScript", "LevelUP", &S::LevelUP);
    // The name is overloaded, so the cast is needed to pick the version without arguments; the
    // same holds for UpdateAttributeButton below.
    registry.op<S>("AttributeScript", "MoveToMain", static_cast<void (S::*)()>(&S::MoveToMain));
    registry.op<S>("AttributeScript", "UpdateAttributeButton",
                   static_cast<void (S::*)()>(&S::UpdateAttributeButton));
    registry.op<S>("AttributeScript", "UpdateAttributeLevel", &S::UpdateAttributeLevel);
    registry.op<S>("AttributeScript", "getFX", &S::getFX);
}

}  // namespace game
