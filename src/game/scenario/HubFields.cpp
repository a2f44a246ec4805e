#include "game/scenario/HubFields.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/screens/MainScript.h"
#include "game/screens/StageSelectScript.h"

namespace game {

namespace {

constexpr const char* kNoHub = "(no hub)";
constexpr const char* kNone = "(none)";
// Arrays are listed by element up to this length (the hub's tutorial tables are the longest).
constexpr int kMaxElements = MainScript::kHubTutorialCount;

std::string text(bool b) {
    return b ? "true" : "false";
}

std::string nameOf(engine::ObjectRef ref) {
    engine::GameObject* o = ref.get();
    return o ? o->name() : kNone;
}

template <class T>
std::string element(const std::vector<T>& v, int i, std::function<std::string(const T&)> show) {
    return i < int(v.size()) ? show(v[i]) : std::string(kNone);
}

bool parseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

bool parseBool(const std::string& s, bool& out) {
    if (s != "true" && s != "false") return false;
    out = s == "true";
    return true;
}

template <class C>
struct Adder {
    engine::ScenarioDriver& driver;
    engine::World& world;
    std::string prefix;

    C* find() const { return world.findObjectOfType<C>(); }
    void read(const std::string& name, std::function<std::string(C&)> get,
              std::function<bool(C&, const std::string&)> set = {}) {
        engine::World* w = &world;
        engine::ScenarioDriver::Field f;
        f.get = [w, get] {
            C* c = w->findObjectOfType<C>();
            return c ? get(*c) : std::string(kNoHub);
        };
        if (set)
            f.set = [w, set](const std::string& v) {
                C* c = w->findObjectOfType<C>();
                return c && set(*c, v);
            };
        driver.addField(prefix + name, std::move(f));
    }
    void objects(const std::string& name, std::vector<engine::ObjectRef> C::*member, int count) {
        for (int i = 0; i < count; ++i)
            read(name + "[" + std::to_string(i) + "]",
                 [member, i](C& c) { return element<engine::ObjectRef>(c.*member, i, nameOf); });
    }
};

void addMainFields(engine::ScenarioDriver& driver, engine::World& world) {
    Adder<MainScript> a{driver, world, "hub."};
    a.read("Fadef", [](MainScript& m) { return text(m.fadef()); });
    a.read("UpdatePlayerCount", [](MainScript& m) { return std::to_string(m.UpdatePlayerCount); });
    a.read("UpdateDiaScreenCount", [](MainScript& m) { return std::to_string(m.UpdateDiaScreenCount); });
    a.read(
        "SelectedI", [](MainScript& m) { return std::to_string(m.SelectedI); },
        [](MainScript& m, const std::string& v) { return parseInt(v, m.SelectedI); });
    a.read(
        "TutoD", [](MainScript& m) { return text(m.TutoD); },
        [](MainScript& m, const std::string& v) { return parseBool(v, m.TutoD); });
    a.read("TutoDelay", [](MainScript& m) { return std::to_string(m.TutoDelay); });
    a.read("TutorialCount", [](MainScript& m) { return std::to_string(m.TutorialCount); });
    for (auto [name, member] : {std::pair{"EquippedUnit", &MainScript::EquippedUnit},
                                {"EquippedCharacterPosition", &MainScript::EquippedCharacterPosition},
                                {"StarParticleDummy", &MainScript::StarParticleDummy},
                                {"Setting", &MainScript::Setting},
                                {"DiaScreen", &MainScript::DiaScreen},
                                {"StageSelect", &MainScript::StageSelect},
                                {"BNText", &MainScript::BNText}})
        a.read(name, [member](MainScript& m) { return nameOf(m.*member); });
    a.objects("PlayerText", &MainScript::PlayerText, MainScript::kPlayerTexts);
    a.objects("DiaScreenText", &MainScript::DiaScreenText, MainScript::kDiaScreenTexts);
    a.objects("SettingObejct", &MainScript::SettingObejct, 2);
    a.objects("Tutorial", &MainScript::Tutorial, 6);
    auto str = [](const std::string& s) { return s; };
    auto num = [](const int& v) { return std::to_string(v); };
    for (int i = 0; i < kMaxElements; ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        a.read("TutorialCName" + at,
               [i, str](MainScript& m) { return element<std::string>(m.TutorialCName, i, str); });
        a.read("TutorialText" + at,
               [i, str](MainScript& m) { return element<std::string>(m.TutorialText, i, str); });
        a.read("TutorialScreen" + at,
               [i, num](MainScript& m) { return element<int>(m.TutorialScreen, i, num); });
        a.read("TutorialTextBack" + at,
               [i, num](MainScript& m) { return element<int>(m.TutorialTextBack, i, num); });
    }
}

void addStageFields(engine::ScenarioDriver& driver, engine::World& world) {
    using S = StageSelectScript;
    Adder<S> a{driver, world, "stages."};
    a.read("SelectedStage", [](S& s) { return std::to_string(s.SelectedStage); });
    a.read("SelectedStageNumber", [](S& s) { return std::to_string(s.SelectedStageNumber); });
    a.read("Playable", [](S& s) { return text(s.Playable); });
    a.read("UpdateRewardCount", [](S& s) { return std::to_string(s.UpdateRewardCount); });
    a.read("UnlockedStage", [](S& s) { return std::to_string(s.UnlockedStage); });
    a.read("StageDownActive", [](S& s) { return text(s.StageDownActive); });
    a.read("StageUpActive", [](S& s) { return text(s.StageUpActive); });
    for (auto [name, member] : {std::pair{"StageSelectText", &S::StageSelectText},
                                {"StageSelect", &S::StageSelect},
                                {"StageItem", &S::StageItem},
                                {"StageSelect2", &S::StageSelect2},
                                {"StageBack", &S::StageBack},
                                {"PlayButton", &S::PlayButton}})
        a.read(name, [member](S& s) { return nameOf(s.*member); });
    a.objects("StageText", &S::StageText, S::kRounds - 1);
    a.objects("StageButton", &S::StageButton, S::kRounds);
    a.objects("SelectedStageText", &S::SelectedStageText, 3);
    a.objects("StageSelectButton", &S::StageSelectButton, 2);
    for (int i = 0; i < 5; ++i)
        a.read("SB[" + std::to_string(i) + "]",
               [i](S& s) { return element<std::string>(s.SB, i, [](const std::string& v) { return v; }); });
    for (int i = 0; i < GameInfo::StageCount; ++i) {
        const std::string at = "stages[" + std::to_string(i) + "].";
        a.read(at + "RewardGold", [i](S& s) {
            return element<GameInfo::Stage>(
                s.stages, i, [](const GameInfo::Stage& st) { return std::to_string(st.RewardGold); });
        });
        a.read(at + "RewardAttribute", [i](S& s) {
            return element<GameInfo::Stage>(
                s.stages, i, [](const GameInfo::Stage& st) { return std::to_string(st.RewardAttribute); });
        });
    }
}

}  // namespace

void addHubFields(engine::ScenarioDriver& driver, engine::World& world) {
    addMainFields(driver, world);
    addStageFields(driver, world);
}

}  // namespace game
