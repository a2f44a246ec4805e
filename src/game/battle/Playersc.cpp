/*
 * Builds the knight for a battle round and links it to the camera, sound, tutorial and rewards.
 * created() makes the body that the enemies and the tint rules rely on; sceneStart() then takes
 * the account's figures, fills the gauges and starts the routines that run during the round. The
 * remaining methods serve the enemies, which report their arrival and death here, and the
 * tutorial, whose lines switch hints and rewards.
 */
#include "game/battle/Playersc.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/CameraShake.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/KnightStrike.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/ItemCodes.h"
#include "game/catalogue/MusicCodes.h"
#include "game/catalogue/SceneCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/StageTextScript.h"
#include "game/rewards/RewardScript.h"
#include "game/rewards/RoundEnd.h"
#include "game/tutorial/TutorialLines.h"
#include "game/tutorial/TutorialOverlay.h"

namespace game {

namespace {
constexpr float kCameraPastChest = 0.6f;
}  // namespace

// Keeps a reference to the enemy's object, not a pointer to its script.
void Playersc::enemyJoined(EnemyScript& e) {
    enemies_.push_back(e.gameObject().ref());
}

void Playersc::created() {
    // Registered here, ahead of the FadeOut() in sceneStart(), so that the end of that fade shows
    // the stage text.
    fade_.setOnFadeOutEnd([this] { endOfFade(); });
    if (!Character) Character = gameObject().ref();
    const int unit = ctx_.account->SelectedUser.Equipped;
    // A saved unit outside the presets leaves the knight without body, sprite or animator, so code
    // using them has to allow for null.
    if (unit >= 0 && unit < int(Preset.size())) {
        engine::GameObject& body = world().instantiate(*Preset[unit], Character.get());
        Player = body.ref();
        bodySprite_ = body.get<engine::SpriteRenderer>();
        bodyAnimator_ = body.get<engine::Animator>();
    } else {
        world().log().write("Playersc: no knight template for unit " + std::to_string(unit));
    }
}

void Playersc::sceneStart() {
    fitRoadEnd();
    // Must come before the gauges and attack figures below, which are copied from stats.
    stats = knightStatsOf(ctx_.account->SelectedUser);
    const int unit = ctx_.account->SelectedUser.Equipped;
    // Portrait has its own length, so the unit is checked again here rather than relying on the
    // check made for Preset.
    if (unit >= 0 && unit < int(Portrait.size()))
        for (const engine::ObjectRef& ref : {minimapPortrait_, hpPortrait_}) {
            engine::GameObject* o = ref.get();
            if (auto* image = o->get<engine::UIImage>()) image->sprite = Portrait[unit];
            if (auto* sprite = o->get<engine::SpriteRenderer>()) sprite->sprite = Portrait[unit];
        }
    if (itemIs(ItemCode::AutoAttack)) startRoutine(AutoAttack());
    audio_->getBGM(MusicCode::BattleRound);
    BI = world().scenes().current();
    if (inTutorial()) {
        tutorial_.begin();
        if (TutorialOverlay* overlay = tutorial_.overlay()) {
            TutorialObject = overlay->TutorialObject;
            // A tutorial that has not yet reached FirstStrike starts with the hint hidden;
            // tutorialStep() shows it when that line comes.
            if (engine::GameObject* hint = TutorialObject.get();
                hint && tutorialLine() < TutorialLine::FirstStrike)
                hint->setActive(false);
        }
    }
    FadeOut();
    if (engine::Animator* anim = playerAnimator()) anim->setBool("isArmedIdle", true);
    // Health and stamina both start the round full.
    MaxHealth = Health = float(stats.Health);
    stamina.MaxStemina = stamina.Stemina = float(stats.Stemina);
    ATK = float(stats.Attack);
    DEF = float(stats.Shield);
    CriPro = stats.CriticalPos;
    CriQuan = stats.CriticalQuan;
    if (itemIs(ItemCode::LongerReach)) AttackRange = AttackRange * 1.1f;
    // The item's shorter wait is set before HealStemina() starts, so it holds from the first
    // refill.
    stamina.HealStemSpeed = staminaSteps(item(), stamina.HealStemSpeed);
    startRoutine(HealStemina());
    // The item alone is not enough: its partner must be owned as well.
    if (itemIs(ItemCode::RestHealing) && stats.ownsRestHealingPair) startRoutine(HealHealth());
    if (itemIs(ItemCode::CursedAttack)) startRoutine(DealHealth());
    // The parry gauge starts full, so the first parry needs no waiting.
    parry.ParringCount = parry.MaxParringCount;
    // Remembers the bar's own alpha, which the parry label falls back to when it is not bright.
    // Without a bar the default of 1 stays.
    if (engine::GameObject* bar = ParringBar.get())
        if (engine::Color* c = tintOf(*bar)) parry.Parringalpha = c->a;
    startRoutine(UpdateSteminaGage());
    startRoutine(UpdateParringGage());
    road.Status = 0;
    Move();
    startRoutine(EnemyCheck());
    if (RoundEnd* end = RoundEnd::of(*this)) end->beginRound();
}

void Playersc::fitRoadEnd() {
    // The road decides where the chest stands: the minimap's end and the camera's right limit follow it.
    const engine::Vec3 at = chest_.get()->transform().position();
    if (engine::GameObject* marker = ChestStartPosition.get()) marker->transform().setPosition(at);
    if (engine::GameObject* limit = shake_->CameraMaxPosition.get()) {
        engine::Vec3 p = limit->transform().position();
        // The camera's limit takes over x alone and keeps its height and depth: a chest at x 12
        // puts it at 12.6.
        p.x = at.x + kCameraPastChest;
        limit->transform().setPosition(p);
    }
}

// Runs when the fade-out has ended. In the tutorial the text appears on the RoundIntro line and is
// skipped on the others, so re-entering at a later line shows none. A selected stage outside the
// list gives an empty text instead of reading past the array.
void Playersc::endOfFade() {
    if (inTutorial() && tutorialLine() != TutorialLine::RoundIntro) return;
    std::string text;
    if (tutorialLine() == TutorialLine::RoundIntro)
        text = "Tutorial";
    else if (const GameInfo& info = *ctx_.catalogue;
             info.SelectedStage >= 0 && info.SelectedStage < GameInfo::StageCount)
        text = info.stages[info.SelectedStage].StageName;
    StageTextDummy = StageTextScript::Show(world(), *StageText, *canvas_.get(), text);
}

void Playersc::afterFrame() {
    engine::SpriteRenderer* sprite = bodySprite_;
    if (!sprite) return;  // a saved unit code outside the units has no body (logged when created)
    // Later rules overwrite earlier ones; without any the colour is left as it is.
    if (BI >= SceneCode::ofStage(30) && BI <= SceneCode::ofStage(38))
        sprite->color = {0.64f, 0.64f, 0.64f, 1};
    if (itemIs(ItemCode::CursedAttack)) sprite->color = {1, 0, 0, 1};
    if (itemIs(ItemCode::LostHealthAttack)) sprite->color = {0.35f, 0.35f, 0.7f, 1};
    if (itemIs(ItemCode::SelfHarm)) sprite->color = {0.35f, 0.35f, 0.35f, 1};
}

void Playersc::NextText() {
    tutorial_.NextText();
}

// Called from the enemy's DeathInit(). If the enemy dies before the text has reached EnemyDeath,
// the index is set one line short of it, the first advance arrives there and the second leaves it.
// If the text is already there, one advance is enough. Lines outside the fight are left alone.
void Playersc::tutorialEnemyDied() {
    const int line = tutorialLine();
    if (!inTutorial() || line < TutorialLine::EnemyInRange || line > TutorialLine::EnemyDeath) return;
    if (line != TutorialLine::EnemyDeath) {
        // Through line 38 (dialogue and picture hidden) to the line after it, as if it had died there.
        ctx_.account->SelectedUser.TutorialTextIndex = TutorialLine::EnemyDeath - 1;
        tutorial_.NextTextNow();
    }
    tutorial_.NextTextNow();
}

// Taps do not move the tutorial on while the menu is open.
void Playersc::fixedStep() {
    if (!Menuing) tutorial_.checkTap();
}

void Playersc::tutorialStep(int line) {
    // The hint appears on FirstStrike and goes on StrikeExplained; other lines leave it as it was.
    if (line == TutorialLine::FirstStrike || line == TutorialLine::StrikeExplained)
        if (engine::GameObject* hint = TutorialObject.get())
            hint->setActive(line == TutorialLine::FirstStrike);
    // The count-up runs on the reward panel only while it is shown.
    if (line == TutorialLine::GoldCountUp && rewards_->gameObject().activeInHierarchy())
        rewards_->GetReward();
}

// Looks on the object itself first, then up through its parents, so a child of the enemy also
// leads to its script. Gives null when nothing is in front.
EnemyScript* Playersc::frontEnemy() const {
    engine::GameObject* o = road.FrontEnemy.get();
    if (!o) return nullptr;
    if (auto* e = o->get<EnemyScript>()) return e;
    return o->getInParent<EnemyScript>();
}

engine::Animator* Playersc::playerAnimator() const {
    return bodyAnimator_;
}

bool Playersc::inTutorial() const {
    return ctx_.inTutorial();
}
int32_t Playersc::tutorialLine() const {
    return ctx_.tutorialLine();
}

// The body's parent, whose x the enemies measure their distance from. It is null without a body,
// and the enemies then skip their step.
engine::GameObject* Playersc::roadHolder() const {
    engine::GameObject* b = Player.get();
    return b ? b->parent() : nullptr;
}

// A missing RoundEnd or panel counts as not shown.
bool Playersc::rewardPanelActive() const {
    RoundEnd* end = RoundEnd::of(*this);
    engine::GameObject* panel = end ? end->RewardPanel.get() : nullptr;
    return panel && panel->activeInHierarchy();
}

void Playersc::vibrate() {
    audio_->vibrate();
}

void Playersc::getFX(int a) {
    audio_->getFX(a);
}

void Playersc::Shake(float amount, float duration) {
    shake_->startShake(amount, duration);
}

void Playersc::XShake(float amount, float duration) {
    shake_->startXShake(amount, duration);
}

void Playersc::DebugTexting(std::string s) {
    if (engine::GameObject* o = DebugText.get())
        if (auto* text = o->getInChildren<engine::UIText>()) text->setText(std::move(s));
}

// The offset is added to the position the instance already has under its parent. The object is
// destroyed after `life`, so callers must not keep the returned reference beyond that.
engine::GameObject& Playersc::effectAt(const engine::Template& t, engine::GameObject& parent,
                                       engine::Vec3 offset, double life) {
    engine::GameObject& fx = world().instantiate(t, &parent);
    fx.transform().translate(offset);
    fx.setActive(true);
    world().destroy(fx, life);
    return fx;
}

}  // namespace game
