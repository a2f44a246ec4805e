// The round controller's data fields and the operations buttons and animations may call.
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/BladeScript.h"
#include "game/battle/CameraShake.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/CatalogueCounts.h"
#include "game/catalogue/FigureRange.h"
#include "game/catalogue/GameInfo.h"
#include "game/presentation/AudioScript.h"
#include "game/rewards/RewardScript.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

// Each figure falls back to the value p already holds, so the data need name only those it
// changes. Keys are flat even where the value lives inside a part of the knight: EnemyDistance and
// Moverange go into p.road. Trouble with a required template or a knight body is reported through
// f under the key concerned.
void Playersc::read(Playersc& p, engine::Fields& f) {
    p.MaxHealth = f.number("MaxHealth", p.MaxHealth);
    // AttackScript2 and getFront compare the distance strictly with this figure: at a range of 1.5
    // an enemy 1.4 away is struck and pushed back, while one exactly 1.5 away is not.
    p.AttackRange = f.number("AttackRange", p.AttackRange);
    p.AttackCheckRange = f.number("AttackCheckRange", p.AttackCheckRange);
    p.road.EnemyDistance = f.number("EnemyDistance", p.road.EnemyDistance);
    p.road.Moverange = f.integer("Moverange", p.road.Moverange);
    // getFront and getBack step the knight along the road by moving this object. getFront skips
    // the step when there is none, but getBack dereferences it, so it must be set before the first
    // blow lands.
    f.ref("Character", p.Character);
    // HealthBar carries the UIImage whose fill shows the health, and HPBaranim the Animator that
    // receives the isHit trigger. updateHealthBar and drainHeal look each up separately and skip
    // one that is absent.
    f.ref("HealthBar", p.HealthBar);
    f.ref("HPBaranim", p.HPBaranim);
    f.ref("SteminaBar", p.SteminaBar);
    f.ref("ParringBar", p.ParringBar);
    f.ref("Flicker", p.Flicker);
    f.ref("MoveBtn", p.MoveBtn);
    f.ref("Moveui", p.Moveui);
    f.ref("Movetxt", p.Movetxt);
    f.refs("HitObject", p.HitObject);
    f.refs("DefenseObject", p.DefenseObject);
    f.refs("ArrowObject", p.ArrowObject);
    f.ref("MPortrait", p.MPortrait);
    f.ref("MChest", p.MChest);
    f.ref("PortraitStartPosition", p.PortraitStartPosition);
    f.ref("CharacterStartPosition", p.CharacterStartPosition);
    f.ref("ChestStartPosition", p.ChestStartPosition);
    f.ref("Tombstone", p.Tombstone);
    f.ref("DebugText", p.DebugText);
    // Pairs each data key with the address of the field it fills. The first entry spells out
    // std::pair so that the braced entries after it take its type, which also means that the slots
    // listed here must share one type. The strike effects may stay empty: AttackScript2 tests each
    // before using it.
    for (auto [key, slot] : {std::pair{"HitEffect", &p.HitEffect},
                             {"CriEffect", &p.CriEffect},
                             {"DamageText", &p.DamageText},
                             {"ParringEffect", &p.ParringEffect},
                             {"RCParticle", &p.RCParticle},
                             {"Dashpro", &p.Dashpro},
                             {"StageText", &p.StageText},
                             {"MoonEffect", &p.MoonEffect},
                             {"WaterEffect", &p.WaterEffect},
                             {"FireEffect", &p.FireEffect},
                             {"ThunderEffect", &p.ThunderEffect}})
        f.tmpl(key, *slot);
    // The round's damage numbers and its stage banner are always shown.
    for (const char* key : {"DamageText", "StageText"})
        if (!f.given(key)) f.missing(key, "a template {\"template\": \"name\"}");
    if (!f.given("Preset")) f.missing("Preset", "a list of knight body templates, one for each unit");
    f.tmpls("Preset", p.Preset);
    // The list must match kUnitCount exactly, so a surplus body is refused just like a lacking
    // one. Adding a unit means adding its body to the data in the same change.
    if (p.Preset.size() != size_t(kUnitCount)) f.error("Preset", "expected one knight body for each unit");
    // Checked on the template, before a body is ever built from it. The index in the key counts
    // from 0, so a fault in the third body is reported under Preset/2.
    for (size_t i = 0; i < p.Preset.size(); ++i)
        if (!p.Preset[i]->rootHas("SpriteRenderer") || !p.Preset[i]->rootHas("Animator"))
            f.error("Preset/" + std::to_string(i), "a knight body carries a SpriteRenderer and an Animator");
    // Guarded by has() so that data without the key leaves the present list as it is.
    if (f.has("Portrait")) p.Portrait = f.strings("Portrait");
}

// Scenario fields (knight.<name>): a test's knight may have its health, attack, defence, stamina and
// parry gauge set; knight.stats.<name> are the account's stats the round took at its start.
void Playersc::shownFields(engine::FieldTable<Playersc>& t) {
    using K = Playersc;
    using engine::Settable;
    // Only the entries marked Settable::Yes can be written by a scenario, and those are held to
    // kFigureRange; the others are for reading. The form with two member pointers reaches into a
    // part, so K::stamina with StaminaGauge::Stemina is shown as plain Stemina. Values that come
    // from a function, such as item() and dead(), need shownText with a lambda. The strings are
    // the names scenarios use, so renaming one breaks the tests that mention it.
    t.shown("Health", &K::Health, Settable::Yes, kFigureRange)
        .shown("ATK", &K::ATK, Settable::Yes, kFigureRange)
        .shown("DEF", &K::DEF, Settable::Yes, kFigureRange)
        .shown("Stemina", &K::stamina, &StaminaGauge::Stemina, Settable::Yes, kFigureRange)
        .shown("ParringCount", &K::parry, &ParryGauge::ParringCount, Settable::Yes, kFigureRange)
        .shown("MaxHealth", &K::MaxHealth)
        .shown("MaxStemina", &K::stamina, &StaminaGauge::MaxStemina)
        .shown("AddStemina", &K::AddStemina)
        .shown("HitAddAttack", &K::HitAddAttack)
        .shown("AttackRange", &K::AttackRange)
        .shown("AttackCheckRange", &K::AttackCheckRange)
        .shown("EnemyDistance", &K::road, &RoadState::EnemyDistance)
        .shown("ChestDistance", &K::road, &RoadState::ChestDistance)
        .shown("MaxParringCount", &K::parry, &ParryGauge::MaxParringCount)
        .shown("Status", &K::road, &RoadState::Status)
        .shown("Moverange", &K::road, &RoadState::Moverange)
        .shown("HealStemSpeed", &K::stamina, &StaminaGauge::HealStemSpeed)
        .shown("HealStemCount", &K::stamina, &StaminaGauge::HealStemCount)
        .shown("CriPro", &K::CriPro)
        .shown("CriQuan", &K::CriQuan)
        .shown("HealCount", &K::effects, &TimedEffects::HealCount)
        .shown("DealCount", &K::effects, &TimedEffects::DealCount)
        .shown("ParryingA", &K::ParryingA)
        .shown("ParryingD", &K::ParryingD)
        .shown("ParringTiming", &K::parry, &ParryGauge::ParringTiming)
        .shown("GJ", &K::GJ)
        .shown("HealStem", &K::stamina, &StaminaGauge::HealStem)
        .shown("Menuing", &K::Menuing)
        .shownText("FelledBy", [](K& k) { return k.FelledBy; })
        .shown("TutoD", &K::TutoD)
        .shownText("item", [](K& k) { return engine::fieldtext::text(k.item()); })
        .shownText("dead", [](K& k) { return engine::fieldtext::text(k.dead()); })
        .shown("stats.HitAddStemina", &K::stats, &KnightStats::HitAddStemina)
        .shown("stats.DeathShot", &K::stats, &KnightStats::DeathShot)
        .shown("stats.ParryingAttack", &K::stats, &KnightStats::ParryingAttack)
        .shown("stats.ParryingDefense", &K::stats, &KnightStats::ParryingDefense)
        .shown("stats.GGBG", &K::stats, &KnightStats::GGBG)
        .shown("stats.AddMove", &K::stats, &KnightStats::AddMove);
    // knight.TutoD is the knight's own; the longest table, the hub's, has TutorialEnd lines.
    TutorialDialogue::showIn(t, &K::tutorial_, TutorialLine::TutorialEnd, false);
}

// The table is built once, on the first call, and the same object is returned from then on, so the
// reference stays valid for the life of the program.
const engine::FieldTable<Playersc>& Playersc::fieldTable() {
    static const auto table = [] {
        engine::FieldTable<Playersc> t;
        t.read(&Playersc::read);
        // These entries tell the engine which members to fill from the scene: by component type,
        // by service or by tag. Strike code such as getBack and showDamageNumber uses shake_ and
        // canvas_ without a test, so it relies on this wiring having been done. The ParringText
        // tag is listed twice because two members are filled from it.
        RoundContext::declare(t, &Playersc::ctx_)
            .component(&Playersc::audio_)
            .component(&Playersc::shake_)
            .component(&Playersc::blade_)
            .component(&Playersc::rewards_)
            .service(&Playersc::physics_)
            .tagged("Chest", &Playersc::chest_)
            .tagged("Canvas", &Playersc::canvas_)
            .tagged("MainCamera", &Playersc::camera_)
            .tagged("ParringText", &Playersc::parryLabel_)
            .tagged("ParringText", &Playersc::parryText_)
            .tagged("MinimapPortrait", &Playersc::minimapPortrait_)
            .tagged("HPPortrait", &Playersc::hpPortrait_);
        // The tutorial, fade and control parts declare their own entries on the same table, so
        // their wiring stays with their code.
        TutorialDialogue::declare(t, &Playersc::tutorial_);
        declareFade(t, &Playersc::fade_);
        PlayControls::declare(t, &Playersc::controls_);
        shownFields(t);
        return t;
    }();
    return table;
}

// Makes the component known under the name used in scene data, together with the operations that
// can be called on it. The operation strings are looked up by buttons and animations, so a method
// may be renamed freely in C++ but its string must stay.
void registerPlayersc(engine::Registry& registry) {
    registry.component("Playersc", Playersc::fieldTable());
    // The swipe blade's own layer, which the look-ahead ray does not see.
    registry.layer("Blade");
    const char* T = "Playersc";
    registry.op<Playersc>(T, "Attack", &Playersc::Attack);
    registry.op<Playersc>(T, "AttackScript2", &Playersc::AttackScript2);
    // HitScript2 takes the raw strength of a blow and applies the free parry and the defence;
    // Damage, registered next, takes the final amount and skips both.
    registry.op<Playersc>(T, "HitScript2", &Playersc::HitScript2);
    registry.op<Playersc>(T, "Damage", &Playersc::Damage);
    registry.op<Playersc>(T, "TirDamage", &Playersc::TirDamage);
    // Changes the figure only. The bar keeps its old fill until something else redraws it.
    registry.op<Playersc>(T, "setHealth", &Playersc::setHealth);
    registry.op<Playersc>(T, "getDeath", &Playersc::getDeath);
    registry.op<Playersc>(T, "getTomb", &Playersc::getTomb);
    registry.op<Playersc>(T, "InitAddStemina", &Playersc::InitAddStemina);
    registry.op<Playersc>(T, "getFront", &Playersc::getFront);
    registry.op<Playersc>(T, "getBack", &Playersc::getBack);
    registry.op<Playersc>(T, "getFX", &Playersc::getFX);
    registry.op<Playersc>(T, "Chargemove", &Playersc::Chargemove);
    registry.op<Playersc>(T, "Dash", &Playersc::Dash);
    registry.op<Playersc>(T, "Move", &Playersc::Move);
    registry.op<Playersc>(T, "Find", &Playersc::Find);
    registry.op<Playersc>(T, "SetStatus", &Playersc::SetStatus);
    registry.op<Playersc>(T, "MinimapUpdate", &Playersc::MinimapUpdate);
    registry.op<Playersc>(T, "txtupdate", &Playersc::txtupdate);
    registry.op<Playersc>(T, "txtupdate2", &Playersc::txtupdate2);
    registry.op<Playersc>(T, "DebugTexting", &Playersc::DebugTexting);
    registry.op<Playersc>(T, "UseStemina", &Playersc::UseStemina);
    registry.op<Playersc>(T, "SetHealStemCount", &Playersc::SetHealStemCount);
    registry.op<Playersc>(T, "getParring", &Playersc::getParring);
    registry.op<Playersc>(T, "getARParring", &Playersc::getARParring);
    registry.op<Playersc>(T, "ParringAttack", &Playersc::ParringAttack);
    registry.op<Playersc>(T, "FadeOut", &Playersc::FadeOut);
    registry.op<Playersc>(T, "NextText", &Playersc::NextText);
}

}  // namespace game
