#pragma once
// Drives a headless Application from a script (docs/scenarios.md has the language): boots or loads
// scenes, seeds and queues random draws, advances time, presses buttons, taps, drags, swipes and traces
// paths, presses the back key, and checks fields, objects, sound and the log. A failed check names the
// script line and both values.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scenario/Script.h"

namespace engine {

class Application;
class GameObject;
class RecordingAudio;

struct ScenarioResult {
    bool ok = true;
    std::vector<std::string> failures;  // "file:line: message"
    int linesRun = 0;
};

class ScenarioDriver {
  public:
    // A named value the game exposes ("account.GameGold"): read as text, optionally written from text.
    struct Field {
        std::function<std::string()> get;
        std::function<bool(const std::string&)> set;  // false: the text is not a valid value
    };

    explicit ScenarioDriver(Application& app);
    Application& application() const { return app_; }

    void addField(const std::string& name, Field f) { fields_[name] = std::move(f); }
    // A settable field that takes only the values `accepts` says ("0 to 49"); a script setting another
    // is told so.
    void addField(const std::string& name, Field f, std::string accepts) {
        addField(name, std::move(f));
        if (!accepts.empty()) accepts_[name] = std::move(accepts);
    }
    bool hasField(const std::string& name) const { return fields_.count(name) != 0; }
    // The field's text as a script's check reads it; nullopt for an unknown field.
    std::optional<std::string> read(const std::string& name) const {
        auto it = fields_.find(name);
        return it == fields_.end() ? std::nullopt : std::optional<std::string>(it->second.get());
    }

    // Runs every line; a failed check is recorded and the run goes on (an error in the script itself,
    // like an unknown command, stops it).
    ScenarioResult run(const Script& script);

    // Runs one command of a replay (ReplayFile.h): a line this driver wrote into the run's replay. A
    // scene load steps no frame here, since the replay holds the frames. Throws std::runtime_error for
    // a line that is no such command.
    void runRecorded(const std::string& text);

    // ---- the actions, also for direct use from tests ---------------------------------------------
    void frames(int n);
    void seconds(double s);
    // Screen point of an object: UI elements by their rect's centre, world objects through the camera.
    std::optional<Vec2> screenPointOf(const GameObject& obj) const;
    // Finds "tag:Player", "Canvas/Panel/Button" (a path of names from a root) or a plain name.
    GameObject* resolve(const std::string& name, bool includeInactive = false) const;
    void touchDown(Vec2 screen);
    void touchMove(Vec2 screen);
    void touchUp(Vec2 screen);
    // Down, a frame, up, a frame. While a touch is held, the tap is made by a second finger.
    void tap(Vec2 screen);
    // Down, the given frames of moves along the straight line, up.
    void swipe(Vec2 from, Vec2 to, int steps);

  private:
    using Words = std::vector<std::string>;
    struct Command {
        size_t min, max;  // argument counts
        void (*run)(ScenarioDriver&, const ScriptLine&);
    };
    static const std::map<std::string, Command>& commands();
    void exec(const ScriptLine& line);
    RecordingAudio& recorder() const;
    // Why a sound check cannot be answered once the recorder has dropped events.
    std::string droppedSounds() const;
    int sceneNumber(const std::string& word) const;
    Vec2 worldToScreen(Vec2 world) const;
    bool boolWord(const std::string& word) const;
    void swipeLine(const ScriptLine& line, bool inWorld);
    void expectObject(const ScriptLine& line, bool active);
    void expectColor(const ScriptLine& line, bool alphaOnly);
    void expectLog(const ScriptLine& line, bool present);
    void fail(const std::string& message);
    [[noreturn]] void scriptError(const std::string& message) const;
    GameObject& need(const std::string& name, bool includeInactive = false) const;
    Vec2 pointOf(const std::string& name) const;
    float num(const std::string& w) const;
    int integer(const std::string& w) const;
    // A whole number of at least `least` (frames, steps); a script error otherwise.
    int count(const std::string& w, int least) const;
    // Seconds, 0 or more.
    float duration(const std::string& w) const;
    void compare(const std::string& what, const std::string& actual, const std::string& op,
                 const std::string& expected);

    Application& app_;
    std::map<std::string, Field> fields_;
    std::map<std::string, std::string> accepts_;
    const Script* script_ = nullptr;
    const ScriptLine* line_ = nullptr;
    ScenarioResult result_;
    bool replaying_ = false;
    Vec2 pointer_{};
    bool down_ = false;
    static constexpr int kTouchId = 1;
    static constexpr int64_t kDriverTouchDevice = 0x5343454E;  // the touch device of a windowed run
    // kind 0 down, 1 move, 2 up: straight to Input headless, as SDL finger events with a window.
    void feed(int kind, int id, Vec2 p);
};

}  // namespace engine
