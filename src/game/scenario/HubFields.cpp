// hub.<Field> from the hub's MainScript and stages.<Field> from its StageSelectScript: every field of
// both controllers, object fields by the object's name ("(none)" when unset or gone) and arrays by
// element ("(none)" past their end).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/catalogue/GameInfo.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"
#include "game/screens/MainScript.h"
#include "game/screens/StageSelectScript.h"
#include "game/tutorial/TutorialOverlay.h"

namespace game {

namespace {

constexpr const char* kNone = "(none)";
// The hub's tutorial pictures a scene may list (it uses six).
constexpr int kPictures = 12;
constexpr int kUnits = 6;

std::string nameOf(engine::ObjectRef ref) {
    engine::GameObject* o = ref.get();
    return o ? o->name() : kNone;
}

template <class V, class Show>
std::string element(const std::vector<V>& v, int i, Show show) {
    return i < int(v.size()) ? show(v[size_t(i)]) : std::string(kNone);
}

template <class C>
void objects(FieldGroup<C>& group, const std::string& name, std::vector<engine::ObjectRef> C::*member,
             int count) {
    for (int i = 0; i < count; ++i)
        group.read(name + "[" + std::to_string(i) + "]",
                   [member, i](C& c) { return element(c.*member, i, nameOf); });
}

void addMainFields(engine::ScenarioDriver& driver, engine::World& world) {
    FieldGroup<MainScript> hub(
        driver, "hub.", [&world] { return world.findObjectOfType<MainScript>(); }, "(no hub)");
    using fieldtext::text;
    hub.read("Fadef", [](MainScript& m) { return text(m.fadef()); });
    hub.read("UpdatePlayerCount", [](MainScript& m) { return text(int32_t(m.UpdatePlayerCount)); });
    hub.read("UpdateDiaScreenCount", [](MainScript& m) { return text(int32_t(m.UpdateDiaScreenCount)); });
    hub.value<int32_t>(
        "SelectedI", [](MainScript& m) -> int32_t& { return m.SelectedI; }, true);
    hub.value<bool>(
        "TutoD", [](MainScript& m) -> bool& { return m.TutoD; }, true);
    hub.read("TutoDelay", [](MainScript& m) { return text(m.tutorial().TutoDelay); });
    hub.read("TutorialCount", [](MainScript& m) { return text(m.tutorial().script.TutorialCount); });
    for (auto [name, member] : {std::pair{"EquippedUnit", &MainScript::EquippedUnit},
                                {"EquippedCharacterPosition", &MainScript::EquippedCharacterPosition},
                                {"StarParticleDummy", &MainScript::StarParticleDummy},
                                {"Setting", &MainScript::Setting},
                                {"DiaScreen", &MainScript::DiaScreen},
                                {"StageSelect", &MainScript::StageSelect},
                                {"BNText", &MainScript::BNText}})
        hub.read(name, [member = member](MainScript& m) { return nameOf(m.*member); });
    auto templateName = [](const engine::Template* t) { return t ? t->name() : std::string(kNone); };
    hub.read("StarParticle", [templateName](MainScript& m) { return templateName(m.StarParticle); });
    hub.read("DamageText", [templateName](MainScript& m) { return templateName(m.DamageText); });
    for (int i = 0; i < kUnits; ++i)
        hub.read("Preset[" + std::to_string(i) + "]",
                 [i, templateName](MainScript& m) { return element(m.Preset, i, templateName); });
    // The long-lived objects and the account record the hub took at its start.
    hub.read("PA", [](MainScript& m) { return m.PA ? m.PA->gameObject().name() : std::string(kNone); });
    hub.read("GI", [](MainScript& m) { return m.GI ? m.GI->gameObject().name() : std::string(kNone); });
    hub.read("SelectedUser", [](MainScript& m) {
        return m.SelectedUser && m.PA && m.SelectedUser == &m.PA->SelectedUser
                   ? std::string("PlayerAccount.SelectedUser")
                   : std::string(kNone);
    });
    objects(hub, "PlayerText", &MainScript::PlayerText, MainScript::kPlayerTexts);
    objects(hub, "DiaScreenText", &MainScript::DiaScreenText, MainScript::kDiaScreenTexts);
    objects(hub, "SettingObejct", &MainScript::SettingObejct, 2);
    // The tutorial's overlay elements and pictures (the scene's TutorialOverlay) and its table.
    auto same = [](const std::string& s) { return s; };
    auto number = [](int v) { return std::to_string(v); };
    for (int i = 0; i < TutorialOverlay::kElements; ++i)
        hub.read("Tutorial[" + std::to_string(i) + "]", [i](MainScript& m) {
            TutorialOverlay* o = m.tutorial().overlay();
            return o ? element(o->Tutorial, i, nameOf) : std::string(kNone);
        });
    for (int i = 0; i < MainScript::kHubTutorialCount; ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        hub.read("TutorialCName" + at,
                 [i, same](MainScript& m) { return element(m.tutorial().script.TutorialCName, i, same); });
        hub.read("TutorialText" + at,
                 [i, same](MainScript& m) { return element(m.tutorial().script.TutorialText, i, same); });
        hub.read("TutorialScreen" + at, [i, number](MainScript& m) {
            return element(m.tutorial().script.TutorialScreen, i, number);
        });
        hub.read("TutorialTextBack" + at, [i, number](MainScript& m) {
            return element(m.tutorial().script.TutorialTextBack, i, number);
        });
    }
    for (int i = 0; i < kPictures; ++i)
        hub.read("TutorialScreenImage[" + std::to_string(i) + "]", [i, same](MainScript& m) {
            TutorialOverlay* o = m.tutorial().overlay();
            return o ? element(o->TutorialScreenImage, i, same) : std::string(kNone);
        });
}

void addStageFields(engine::ScenarioDriver& driver, engine::World& world) {
    using S = StageSelectScript;
    FieldGroup<S> stages(
        driver, "stages.", [&world] { return world.findObjectOfType<S>(); }, "(no hub)");
    using fieldtext::text;
    stages.read("SelectedStage", [](S& s) { return text(int32_t(s.SelectedStage)); });
    stages.read("SelectedStageNumber", [](S& s) { return text(int32_t(s.SelectedStageNumber)); });
    stages.read("Playable", [](S& s) { return text(s.Playable); });
    stages.read("UpdateRewardCount", [](S& s) { return text(int32_t(s.UpdateRewardCount)); });
    stages.read("UnlockedStage", [](S& s) { return text(int32_t(s.UnlockedStage)); });
    stages.read("StageDownActive", [](S& s) { return text(s.StageDownActive); });
    stages.read("StageUpActive", [](S& s) { return text(s.StageUpActive); });
    for (auto [name, member] : {std::pair{"StageSelectText", &S::StageSelectText},
                                {"StageSelect", &S::StageSelect},
                                {"StageItem", &S::StageItem},
                                {"StageSelect2", &S::StageSelect2},
                                {"StageBack", &S::StageBack},
                                {"PlayButton", &S::PlayButton}})
        stages.read(name, [member = member](S& s) { return nameOf(s.*member); });
    objects(stages, "StageText", &S::StageText, S::kRounds - 1);
    objects(stages, "StageButton", &S::StageButton, S::kRounds);
    objects(stages, "SelectedStageText", &S::SelectedStageText, 3);
    objects(stages, "StageSelectButton", &S::StageSelectButton, 2);
    for (int i = 0; i < S::kPages / 2; ++i)
        stages.read("SB[" + std::to_string(i) + "]",
                    [i](S& s) { return element(s.SB, i, [](const std::string& v) { return v; }); });
    for (int i = 0; i < GameInfo::StageCount; ++i) {
        const std::string at = "stages[" + std::to_string(i) + "].";
        stages.read(at + "RewardGold", [i](S& s) {
            return element(s.stages, i, [](const GameInfo::Stage& st) { return text(st.RewardGold); });
        });
        stages.read(at + "RewardAttribute", [i](S& s) {
            return element(s.stages, i, [](const GameInfo::Stage& st) { return text(st.RewardAttribute); });
        });
    }
}

}  // namespace

void addHubFields(engine::ScenarioDriver& driver, engine::World& world) {
    addMainFields(driver, world);
    addStageFields(driver, world);
}

}  // namespace game
