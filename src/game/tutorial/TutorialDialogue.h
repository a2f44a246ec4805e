#pragma once
// The tutorial's dialogue, written once for the three controllers that take part (MainScript on the
// hub, Playersc in the battle round, BossScript in the boss round). The controller holds a
// TutorialDialogue, built with itself as owner, its own TutoD flag and its scene's Def, and keeps
// NextText as its own operation name, one line each:
//
//   class Playersc : public engine::Component {
//       bool TutoD = false;
//       game::TutorialDialogue tutorial_{*this, TutoD, battleTutorial({...side effects...})};
//       void sceneStart() override { if (inTutorial()) tutorial_.begin(); ... }
//       void fixedStep() override { tutorial_.checkTap(); }
//       void NextText() { tutorial_.NextText(); }
//   };
//
// The dialogue's references are wired with its owner's: the owner's field table lists them with
// TutorialDialogue::declare(table, &Owner::tutorial_) (the account, the input, the tables read at the
// start, the scene's TutorialOverlay, which a scene without the tutorial lacks, and its TutorialGuide).
//
// begin(): the scene's line table is taken from the ones read at the start (TutorialTables) and the
// overlay comes into use, then NextText is called.
// NextText(): outside the tutorial or while TutoD: nothing. Opens the overlay when the index before
// the step is one of `opensAt`; index + 1; a landing on a jump source is replaced by its target; the
// side effects run with the new index; past the table the overlay closes, otherwise the line shows
// (speaker and text when set, the box shown or hidden, the picture hidden or set, the box and the card
// at the line's place, TutorialPlaces); TutoD true and the
// line delay starts.
// getTutoDelay: TutoDelay + 1, wait 0.01 s; at `delaySteps` TutoD false and TutoDelay 0, else a fresh
// instance (one step per frame, as the fade counts its steps).
// checkTap(): in a fixed step, a press that began in it calls NextText unless the line is one of
// `waitLines` (the lines that wait for an action); on the hub only a press beside its controls. Only in a
// scene with an overlay: the stage scenes carry none and never play tutorial lines.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "game/tutorial/TutorialScript.h"
#include "game/tutorial/TutorialTables.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace game {

class PlayerAccount;
class TutorialGuide;
class TutorialOverlay;
class TutorialPlaces;

struct TutorialDialogueDef {
    std::string table;                          // data file under the asset root ("tutorial/battle.json")
    int delaySteps = 10;                        // the line delay, in steps of 0.01 s
    std::vector<int> opensAt;                   // the overlay opens when the index before the step is one
    std::vector<std::pair<int, int>> jumps;     // {source, target}
    std::vector<int> waitLines;                 // a press does not advance at these
    std::function<void(int line)> sideEffects;  // after the step and its jump, with the new index
    bool pressOnAControlCounts = true;          // the hub leaves a press on its buttons to the button
};

// The scene Defs (jumps, sets and delays of the hub and the two rounds); the side effects are the
// controller's.
TutorialDialogueDef hubTutorial(std::function<void(int)> sideEffects);
TutorialDialogueDef battleTutorial(std::function<void(int)> sideEffects);
TutorialDialogueDef bossTutorial(std::function<void(int)> sideEffects);

class TutorialDialogue {
  public:
    TutorialDialogue(engine::Component& owner, bool& TutoD, TutorialDialogueDef def);

    int32_t TutoDelay = 0;
    // The scene's table; unallocated (TutorialCount 0) until begin().
    TutorialScript script;

    // Builds the table, finds the overlay and shows the first line of the visit.
    void begin();
    void NextText();
    // NextText even inside the line delay, which ends first: for an action that completes what the
    // line before asked for and cannot be repeated (the release of the held move button).
    void NextTextNow();
    engine::Routine getTutoDelay();
    void checkTap();

    bool TutoD() const { return tutoD_; }
    int32_t line() const;
    bool inTutorial() const;
    // The round's menu opened (true) or closed: the overlay steps aside meanwhile.
    void setCovered(bool covered);
    // The scene's overlay; nullptr before begin() or in a scene without one.
    TutorialOverlay* overlay() const;
    // The scene's marker and pointer; nullptr in a scene without them.
    TutorialGuide* guide() const { return guide_; }
    const TutorialDialogueDef& def() const { return def_; }

    // Adds the dialogue's references to its owner's field table.
    template <class T>
    static engine::FieldTable<T>& declare(engine::FieldTable<T>& t, TutorialDialogue T::*d) {
        t.need("the PlayerAccount", engine::Need::Required, &findAccount,
               [d](T& c, void* p) { (c.*d).account_ = static_cast<PlayerAccount*>(p); });
        t.serviceIn(d, &TutorialDialogue::input_).serviceIn(d, &TutorialDialogue::tables_);
        t.need("the TutorialGuide", engine::Need::Optional, &findGuide,
               [d](T& c, void* p) { (c.*d).guide_ = static_cast<TutorialGuide*>(p); });
        return t.need("the TutorialOverlay", engine::Need::Optional, &findOverlay,
                      [d](T& c, void* p) { (c.*d).setOverlay(static_cast<TutorialOverlay*>(p)); });
    }

    // The round's dialogue as scenario fields of its controller: TutoDelay, TutorialCount and the table by
    // line (TutorialCName[i], TutorialText[i], TutorialTextBack[i], TutorialScreen[i] for i below `lines`;
    // "" or 0 past the table), and TutoD when the controller shows no TutoD of its own.
    template <class T>
    static engine::FieldTable<T>& showIn(engine::FieldTable<T>& t, TutorialDialogue T::*d, int lines, bool withTutoD) {
        using engine::fieldtext::text;
        if (withTutoD) t.shownText("TutoD", [d](T& c) { return text((c.*d).TutoD()); });
        t.shownText("TutoDelay", [d](T& c) { return text((c.*d).TutoDelay); })
            .shownText("TutorialCount", [d](T& c) { return text((c.*d).script.TutorialCount); });
        auto entry = [d](T& c, auto member, int i, auto none) {
            const auto& v = (c.*d).script.*member;
            return size_t(i) < v.size() ? v[size_t(i)] : none;
        };
        for (int i = 0; i < lines; ++i) {
            const std::string at = "[" + std::to_string(i) + "]";
            t.shownText("TutorialCName" + at,
                        [entry, i](T& c) { return entry(c, &TutorialScript::TutorialCName, i, std::string()); })
                .shownText("TutorialText" + at,
                           [entry, i](T& c) { return entry(c, &TutorialScript::TutorialText, i, std::string()); })
                .shownText("TutorialTextBack" + at,
                           [entry, i](T& c) { return text(entry(c, &TutorialScript::TutorialTextBack, i, 0)); })
                .shownText("TutorialScreen" + at,
                           [entry, i](T& c) { return text(entry(c, &TutorialScript::TutorialScreen, i, 0)); });
        }
        return t;
    }

  private:
    static void* findAccount(engine::World& world);
    static void* findOverlay(engine::World& world);
    static void* findGuide(engine::World& world);
    void setOverlay(TutorialOverlay* overlay);

    void show(int index);
    bool contains(const std::vector<int>& set, int index) const;

    engine::Component& owner_;
    bool& tutoD_;
    TutorialDialogueDef def_;

    PlayerAccount* account_ = nullptr;
    engine::Input* input_ = nullptr;
    const TutorialTables* tables_ = nullptr;
    const TutorialPlaces* places_ = nullptr;  // the scene's places of the box and card, from begin()
    TutorialGuide* guide_ = nullptr;  // the scene's marker and pointer, where it has them
    engine::ObjectRef sceneOverlay_;  // wired; the dialogue uses it from begin() on
    engine::ObjectRef overlay_;
    engine::RoutineHandle delay_;  // the running step of the line delay
};

}  // namespace game
