#pragma once
// A player that is a program: it plays one battle or boss round headless through the inputs a person
// has (button presses at their screen points, the move button held and released, strikes by button
// and by swipe, the parry pressed while its button is lit, the reward timing presses, the boss's
// patterns traced through the cubes, the round menu's exits), and reads only what a player sees
// (which controls are active or lit, positions, bars) and the scenario driver's fields. It never
// calls a game operation or writes an account field.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/autoplay/Profile.h"

namespace engine {
class Application;
class GameObject;
class ScenarioDriver;
class World;
}  // namespace engine

namespace game::autoplay {

// The knight's four stats as the account shows them.
struct KnightStats {
    int health = 0, attack = 0, shield = 0, stamina = 0;
    // One number to chart progress by: the sum of the four.
    int power() const { return health + attack + shield + stamina; }
};

// What the account shows between rounds.
struct AccountView {
    int gold = 0, points = 0, diamonds = 0;
    int unlockedStages = 1;  // stage s is playable when s < unlockedStages
    bool inTutorial = false;
    KnightStats stats;
};

enum class RoundResult { Won, Lost };

struct RoundOutcome {
    int stage = -1;  // 0-49
    RoundResult result = RoundResult::Lost;
    double gameSeconds = 0;
    bool stuck = false;  // the round stood still and was left through the menu
    // A battle round's road: its enemies at the start, how many of them fell, and for a lost round the
    // enemy the knight stood before at the end ("Bomber 2": its kind and size class). Boss rounds: 0, "".
    int enemies = 0, enemiesBeaten = 0;
    std::string fellTo;
};

// How often the bot used each of the player's inputs (a check that it plays the way a person does).
struct InputCounts {
    int dashes = 0, buttonStrikes = 0, swipeStrikes = 0, parries = 0, timingPresses = 0, traces = 0;
    // What a profile with a person's limits missed. Parry windows: the lit spells of the parry
    // button seen, those that passed without a press in time, and the misses the profile's figures
    // expect for those windows' lengths. Patterns: traced with a slip, the slips expected for their
    // lengths and paces, and the patterns the boss counted as failed (slips and slowness).
    int parryWindows = 0, parriesMissed = 0;
    double parriesMissedExpected = 0;
    int patternsSlipped = 0, patternsFailed = 0;
    double patternsSlippedExpected = 0;
    int releasedEarly = 0, releasedLate = 0;
};

// Where the bot leaves a finished round for.
enum class Exit { NextStage, Retry, Hub };

class Bot {
  public:
    Bot(engine::Application& app, engine::ScenarioDriver& driver);

    engine::World& world() const;
    engine::ScenarioDriver& driver() const { return driver_; }

    // ---- seeing ----------------------------------------------------------------------------
    int scene() const;
    // The stage of the round now loaded, or -1 outside a stage.
    int stageOnScreen() const;
    AccountView account() const;
    std::string field(const std::string& name) const;
    // A number field; NaN while its object is missing.
    float number(const std::string& name) const;
    // The same truncated, 0 while missing.
    int whole(const std::string& name) const;
    bool flag(const std::string& name) const;
    // Active (or, with includeInactive, any) object by name or path, as the driver names them.
    engine::GameObject* find(const std::string& name, bool includeInactive = false) const;
    bool visible(const std::string& name) const;
    // The text a label shows, "" for an object without one.
    std::string textOf(const engine::GameObject& label) const;

    // ---- doing -----------------------------------------------------------------------------
    void frames(int n);
    void seconds(double s);
    // Called about once per game second while the bot plays (a progress line).
    void onSecond(std::function<void()> tick) { tick_ = std::move(tick); }
    // A click on a visible control; false when it is not there to press.
    bool press(const std::string& name);
    bool press(engine::GameObject& control);
    // The device's back key (closes a panel, opens a round's menu).
    void pressBack();
    // Runs frames until `scene` is loaded; false after `limit` seconds.
    bool waitForScene(int scene, double limit);

    // Plays the round on screen from its start to its reward panel's live exits (won) or to the
    // fallen knight's round menu (lost). A round that stands still longer than `limit` game seconds
    // is left as lost through the menu.
    RoundOutcome playRound(double limit = 300);
    // Leaves a finished round by the exit asked for; false when that exit is not offered (the last
    // stage has no next one). Waits for the next scene to load.
    bool leaveRound(Exit exit);

    // Plays the tutorial from wherever its lines stand (the hub's opening line on a fresh account)
    // to its closing line on the hub, the way a person follows it: a tap for a line that only talks,
    // the control a line asks for. False, with `why` set, when a line does not move on.
    bool playTutorial(std::string& why);
    // The game seconds the tutorial took, 0 when the bot has not played it.
    double tutorialSeconds() const { return tutorialSeconds_; }

    const InputCounts& inputs() const { return inputs_; }

    // The player the bot is: its limits and its own random source, seeded for a repeatable run.
    void setProfile(const Profile& profile, uint64_t seed);
    const Profile& profile() const { return *profile_; }
    // A draw from the profile's random source: true with chance p.
    bool chance(double p);
    double draw(const ExGaussian& d) { return d.draw(rng_); }

  private:
    // The battle round's controls, as the driver names them.
    static constexpr const char* kMove = "BattleRound/Canvas/MoveButton";
    static constexpr const char* kAttack = "BattleRound/Canvas/Combat/AttackButton";
    static constexpr const char* kParry = "BattleRound/Canvas/Combat/ParryButton";

    RoundOutcome playBattle(double limit);
    RoundOutcome playBoss(double limit);
    // Whether the round is over: won when the reward panel shows (its rewards then collected), lost when
    // the knight has fallen or the round has run past `limit` game seconds (left through its menu).
    bool roundOver(RoundOutcome& out, bool panelShown, float health, double limit);
    void collectRewards();
    void openMenu();
    void hold(engine::GameObject& control, int framesHeld);
    // Frames a dash's charge is held: a full charge, or for a person now and then too short or long.
    int chargeFrames();
    void strikeBySwipe();
    // Traces the cubes named in `cubes` ("3 0 4"), shown at `pace` seconds per cube; `exactly`: as the
    // perfect bot does, whatever the profile (the tutorial's pattern, which waits for a right trace).
    void trace(const std::string& cubes, double pace, bool exactly = false);
    // The input the tutorial's line `line` asks for, given in scene `at`.
    void answerLine(int line, int at);

    engine::Application& app_;
    engine::ScenarioDriver& driver_;
    int strikes_ = 0;
    InputCounts inputs_;
    std::function<void()> tick_;
    int framesSinceTick_ = 0;
    double tutorialSeconds_ = 0;
    const Profile* profile_ = &perfectProfile();
    std::mt19937_64 rng_;
};

}  // namespace game::autoplay
