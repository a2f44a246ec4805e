/*
 * Plays scenario scripts against an Application: it looks up each line's command in a table,
 * checks the argument count and calls a small function that drives the game or checks its state.
 * Control passes from run to exec to the table entry, and runRecorded enters at exec with a single
 * replay line. Touches end in feed, and the waiting commands step time through frames. script_ and
 * line_ must point at the current line while a command runs, because messages are built from them.
 * A failed check is noted and the run goes on, while a mistake in the script throws ScriptError
 * and ends it.
 */
#include "engine/scenario/ScenarioDriver.h"

#include <SDL2/SDL_events.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/ads/DesktopBanner.h"
#include "engine/ads/DesktopRewardedVideo.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/AssetError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace engine {

namespace {

// A type of its own lets run tell a mistake in the script, which ends the run, from the plain
// runtime_error of a failed check, which does not.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole text has to be a number: "12x" stops before its end and an empty text has no digits,
// so both give false. from_chars ignores the locale, so the decimal separator is a point on each
// machine.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseBool(const std::string& s, bool& out) {
    // The comma makes the return value true after the assignment. The next line gets the same
    // result by negating the false it has just stored, so true means "parsed" in both cases and
    // the value itself is in out.
    if (s == "true") return out = true, true;
    if (s == "false") return !(out = false);
    return false;
}

std::string text(float v) {
    return floatText(v);
}

std::string colorText(Color c) {
    return "(" + text(c.r) + ", " + text(c.g) + ", " + text(c.b) + ", " + text(c.a) + ")";
}

}  // namespace

// The field functions keep a reference to app, so the Application has to outlive this driver.
ScenarioDriver::ScenarioDriver(Application& app) : app_(app) {
    // The rewarded-video service's readiness (its own flag; a video being shown is not ready either).
    addField("ads.ready", {[&app] { return std::string(app.rewardedVideo().ready() ? "true" : "false"); },
                           [&app](const std::string& v) {
                               // Needs no starting value: parseBool sets it whenever it returns
                               // true, and the other case returns before it is read.
                               bool b;
                               if (!parseBool(v, b)) return false;
                               app.rewardedVideo().setReady(b);
                               return true;
                           }});
    // Comes after the built-in field, and addField overwrites by name, so a game that registers
    // "ads.ready" itself replaces the one above.
    app.game().registerScenarioFields(*this);
}

// Steps the game n times, or fewer once a stop signal has arrived. Zero or a negative n steps
// nothing. The signal is looked at before each frame, so a long wait ends early and run can report
// the stop at its next line.
void ScenarioDriver::frames(int n) {
    for (int i = 0; i < n && !Application::stopSignalled(); ++i) app_.frame();
}

void ScenarioDriver::seconds(double s) {
    // Rounds up to whole frames at 60 a second, so 0.01 s still takes one frame. The small
    // subtraction absorbs float error: 0.1 arrives from a float as slightly more than 0.1 and
    // gives 6.00000009, which would round up to 7 instead of 6.
    frames(truncToInt(std::ceil(s * 60.0 - 1e-6)));
}

GameObject* ScenarioDriver::resolve(const std::string& name, bool includeInactive) const {
    World& w = app_.world();
    // A tag lookup returns here, so includeInactive has no effect on it.
    if (name.rfind("tag:", 0) == 0) return w.findWithTag(name.substr(4));
    if (name.find('/') == std::string::npos)
        return includeInactive ? w.findIncludingInactive(name) : w.find(name);
    // The name holds a slash at this point, so splitting gives at least one part and parts[0]
    // exists. "Canvas/Panel/Button" becomes three parts: the first is matched against root
    // objects, the others against children, one level each.
    std::vector<std::string> parts;
    std::stringstream ss(name);
    for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
    for (GameObject* root : w.objects()) {
        // Objects with a parent are skipped, so a path has to begin at the top of the hierarchy.
        if (root->destroyed() || root->parent() || root->name() != parts[0]) continue;
        GameObject* o = root;
        for (size_t i = 1; o && i < parts.size(); ++i) o = o->findChild(parts[i]);
        // A root that matches by name but lacks the rest of the path, or ends in an inactive
        // object, does not end the search. A later root of the same name may still fit.
        if (o && (includeInactive || o->activeInHierarchy())) return o;
    }
    return nullptr;
}

std::optional<Vec2> ScenarioDriver::screenPointOf(const GameObject& obj) const {
    // The UI rectangle is tried first, because it is already in screen units and needs no camera.
    // Other objects give nullopt when there is no main camera, which pointOf turns into an error.
    if (auto* r = obj.get<UIRect>()) {
        Rect sr = r->screenRect();
        return Vec2{sr.x + sr.w / 2, sr.y + sr.h / 2};
    }
    Camera* cam = app_.renderer().mainCamera();
    if (!cam) return std::nullopt;
    return cam->worldToScreen(obj.transform().position());
}

void ScenarioDriver::feed(int kind, int id, Vec2 p) {
    if (app_.window()) {
        // A windowed run gets its touches as SDL finger events, through the window's one mapping.
        Vec2 w = app_.screenMapping().screenToWindow(p);
        // The event is only queued here. The game sees it when the application next reads its
        // events, so callers step a frame between a down and an up.
        SDL_Event e{};
        e.type = kind == 0 ? SDL_FINGERDOWN : kind == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
        e.tfinger.touchId = kDriverTouchDevice;
        // The finger id is passed on unchanged, which keeps the second finger of a tap apart from
        // a touch that is being held.
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, not pixels: x 320 in a window 640
        // wide becomes 0.5.
        e.tfinger.x = w.x / app_.screenMapping().windowWidth;
        e.tfinger.y = w.y / app_.screenMapping().windowHeight;
        e.tfinger.pressure = kind == 2 ? 0.0f : 1.0f;
        SDL_PushEvent(&e);
        return;
    }
    if (kind == 0) app_.input().touchDown(id, p);
    if (kind == 1) app_.input().touchMove(id, p);
    if (kind == 2) app_.input().touchUp(id, p);
}

void ScenarioDriver::touchDown(Vec2 p) {
    // The last point is remembered so that an "up" without coordinates can lift the finger where
    // it is. down_ is what the commands use to tell whether a touch is held.
    pointer_ = p;
    down_ = true;
    feed(0, kTouchId, p);
}

void ScenarioDriver::touchMove(Vec2 p) {
    pointer_ = p;
    feed(1, kTouchId, p);
}

void ScenarioDriver::touchUp(Vec2 p) {
    pointer_ = p;
    down_ = false;
    feed(2, kTouchId, p);
}

void ScenarioDriver::tap(Vec2 p) {
    // While a touch is held the tap is a second finger, so the held one stays where it is.
    int id = down_ ? kTouchId + 1 : kTouchId;
    // Calls feed directly instead of touchDown and touchUp, because those would overwrite pointer_
    // and down_ and the driver would lose track of a held touch. The frame between down and up
    // lets the game see the two as separate steps.
    feed(0, id, p);
    frames(1);
    feed(2, id, p);
    frames(1);
}

void ScenarioDriver::swipe(Vec2 from, Vec2 to, int steps) {
    touchDown(from);
    frames(1);
    // At least one move is made, which also keeps the division below from dividing by zero.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // The fraction runs from 1/steps to 1, so the last move lands on the end point before the
        // finger lifts. With 4 steps from x 0 to x 100 the moves are at 25, 50, 75 and 100, and
        // the swipe takes 6 frames with those for the down and the up.
        float t = float(i) / float(steps);
        touchMove(from + (to - from) * t);
        frames(1);
    }
    touchUp(to);
    frames(1);
}

// Records the failure and returns, so the calling command carries on unless it returns by itself.
// Like scriptError, it reads script_ and line_, which are null until run or runRecorded sets them.
// The public actions such as tap and swipe do not use it and work without a script.
void ScenarioDriver::fail(const std::string& message) {
    result_.ok = false;
    result_.failures.push_back(script_->name + ":" + std::to_string(line_->number) + ": " + message);
}

// Never returns. The parsing helpers rely on this: after a call to it in a failed branch, the code
// below can take the value as valid.
void ScenarioDriver::scriptError(const std::string& message) const {
    throw ScriptError(script_->name + ":" + std::to_string(line_->number) + ": " + message);
}

GameObject& ScenarioDriver::need(const std::string& name, bool includeInactive) const {
    GameObject* o = resolve(name, includeInactive);
    if (!o) {
        // Reported as a failed check by the caller's catch: the object is part of what is checked.
        throw std::runtime_error("no object \"" + name + "\"");
    }
    return *o;
}

// Leaves includeInactive at false, so a path to an inactive object counts as missing and cannot be
// pressed. The checks below pass true instead, since they may ask about hidden objects.
Vec2 ScenarioDriver::pointOf(const std::string& name) const {
    auto p = screenPointOf(need(name));
    if (!p) throw std::runtime_error("object \"" + name + "\" has no screen position (no camera)");
    return *p;
}

// from_chars also reads "nan" and "inf". The limit is written as a negated <= because a comparison
// with NaN is false, so the negation rejects NaN together with infinities and numbers that are too
// large.
float ScenarioDriver::num(const std::string& w) const {
    double d;
    // Times, points and arguments: a million covers every real use and keeps frame counts in range.
    if (!parseDouble(w, d) || !(std::fabs(d) <= 1e6)) scriptError("expected a number, got \"" + w + "\"");
    return float(d);
}

// The entire word has to be an int: "3.5", "+3", an empty word and a number too large for int are
// script errors.
int ScenarioDriver::integer(const std::string& w) const {
    int v;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size())
        scriptError("expected a whole number, got \"" + w + "\"");
    return v;
}

int ScenarioDriver::count(const std::string& w, int least) const {
    const int v = integer(w);
    if (v < least) scriptError("expected a count of " + std::to_string(least) + " or more, got \"" + w + "\"");
    return v;
}

float ScenarioDriver::duration(const std::string& w) const {
    const float v = num(w);
    if (v < 0) scriptError("expected a time of 0 or more, got \"" + w + "\"");
    return v;
}

void ScenarioDriver::compare(const std::string& what, const std::string& actual, const std::string& op,
                             const std::string& expected) {
    double a, e;
    // A numeric comparison needs both sides to parse, so "5" equals "5.0" as numbers while "5" and
    // "five" are compared as text. a and e are read only when this is true.
    bool numeric = parseDouble(actual, a) && parseDouble(expected, e);
    // Set in each branch but the last, and that one throws, so it has a value when it is tested
    // below. The tolerance of ~= grows with the expected value: 1e-4 up to 1, and 0.2 for an
    // expected 2000.
    bool ok;
    if (op == "==")
        ok = numeric ? a == e : actual == expected;
    else if (op == "!=")
        ok = numeric ? a != e : actual != expected;
    else if (op == "~=")
        ok = numeric && std::fabs(a - e) <= 1e-4 * std::max(1.0, std::fabs(e));
    else if (numeric && op == "<")
        ok = a < e;
    else if (numeric && op == "<=")
        ok = a <= e;
    else if (numeric && op == ">")
        ok = a > e;
    else if (numeric && op == ">=")
        ok = a >= e;
    else
        scriptError("cannot compare with \"" + op + "\" (numbers: == != ~= < <= > >=, text: == !=)");
    if (!ok) fail(what + ": expected " + op + " " + expected + ", got " + actual);
}

ScenarioResult ScenarioDriver::run(const Script& script) {
    script_ = &script;
    // Failures and the line count start afresh, so one driver can run several scripts in turn.
    // Registered fields and a touch still held are not reset and carry over.
    result_ = {};
    for (const ScriptLine& line : script.lines) {
        line_ = &line;
        if (Application::stopSignalled()) {
            result_.ok = false;
            result_.failures.push_back(script.name + ":" + std::to_string(line.number) +
                                       ": stopped by a signal before this line");
            break;
        }
        // The order of the handlers matters. ScriptError is itself a std::exception, so the
        // general handler has to come last, or script mistakes would be recorded as failed checks
        // and the run would go on. what() of a ScriptError already names the line, so it is stored
        // directly and not through fail, which would add it again.
        try {
            exec(line);
        } catch (const ScriptError& e) {
            result_.ok = false;
            result_.failures.push_back(e.what());
            break;
        } catch (const AssetError& e) {
            // Broken game data: every later line would only report its consequences.
            fail(e.what());
            break;
        } catch (const std::exception& e) {
            fail(e.what());
        }
        // Counts lines whose checks failed too, but not the line that ended the run, since break
        // skips this.
        ++result_.linesRun;
    }
    return result_;
}

namespace {

// The commands that change the game other than through its inputs: a replay runs them again. (A boot
// or a direct start is written by the application itself.)
bool changesGame(const std::string& command) {
    // exec uses this list to choose what goes into the replay and runRecorded uses it to choose
    // what to accept. A new command that changes the game without going through touches or keys
    // has to be added here, or a replay will drift from the run.
    static const char* const kCommands[] = {"load", "seed", "draw", "drawf", "call", "set"};
    for (const char* c : kCommands)
        if (command == c) return true;
    return false;
}

// The line again as the script language reads it.
std::string lineText(const ScriptLine& line) {
    std::string out;
    for (size_t i = 0; i < line.words.size(); ++i) {
        const std::string& w = line.words[i];
        // Quotes are kept even when the word does not need them, because they carry meaning:
        // "call" passes an unquoted 5 as a number and a quoted one as text. An empty word has to
        // be quoted or it would vanish from the line.
        const bool quote = (i < line.quoted.size() && line.quoted[i]) || w.empty() ||
                           w.find_first_of(" \t\"\\#") != std::string::npos;
        if (i) out += ' ';
        if (!quote) {
            out += w;
            continue;
        }
        out += '"';
        for (char c : w) {
            // Escapes the two characters that would break the quoting, so a word a"b is written as
            // "a\"b".
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out;
}

}  // namespace

// Needs a line with at least one word. Arguments are counted without the command word, so "tap 10
// 20" has three words and two arguments.
void ScenarioDriver::exec(const ScriptLine& line) {
    const Words& w = line.words;
    const auto& table = commands();
    auto it = table.find(w[0]);
    if (it == table.end()) scriptError("unknown command \"" + w[0] + "\"");
    const Command& c = it->second;
    if (w.size() - 1 < c.min || w.size() - 1 > c.max)
        scriptError("\"" + w[0] + "\" takes " + std::to_string(c.min) +
                    (c.min == c.max ? "" : " to " + std::to_string(c.max)) + " arguments");
    // Written before the command runs, so in the replay it stands ahead of any frame the command
    // steps. Lines that come from a replay are not recorded again.
    if (!replaying_ && changesGame(w[0])) app_.recordCommand(lineText(line));
    c.run(*this, line);
}

void ScenarioDriver::runRecorded(const std::string& text) {
    const Script script = parseScript(text, "replay");
    // Takes exactly one line, and only a command that exec would have recorded. Checks, waits and
    // touches are refused here.
    if (script.lines.size() != 1 || !changesGame(script.lines[0].words[0]))
        throw std::runtime_error("the replay's command \"" + text + "\" is not one this game runs");
    // A replay line may run while run is in the middle of a script, so the outer pointers are
    // kept. They have to be put back on both ways out, because script is a local and script_ and
    // line_ would otherwise point at a destroyed object.
    const Script* outer = script_;
    const ScriptLine* outerLine = line_;
    script_ = &script;
    line_ = &script.lines[0];
    replaying_ = true;
    try {
        exec(script.lines[0]);
    } catch (...) {
        replaying_ = false;
        script_ = outer;
        line_ = outerLine;
        throw;
    }
    replaying_ = false;
    script_ = outer;
    line_ = outerLine;
}

std::string ScenarioDriver::droppedSounds() const {
    const RecordingAudio& rec = recorder();
    return "the recorder kept only its newest " + std::to_string(rec.events().size()) +
           " sounds and dropped " + std::to_string(rec.dropped()) +
           " since the start or clear-sound; clear the sound nearer the check";
}

// Without a recorder the sound commands cannot work at all, so this ends the script instead of
// failing one check.
RecordingAudio& ScenarioDriver::recorder() const {
    RecordingAudio* rec = app_.recorder();
    if (!rec) scriptError("sound checks need the headless recorder");
    return *rec;
}

// Checks that the scene exists before the caller boots or loads it, so a wrong number is reported
// against its script line.
int ScenarioDriver::sceneNumber(const std::string& word) const {
    int n = integer(word);
    if (!app_.world().scenes().has(n)) scriptError("there is no scene " + word);
    return n;
}

// Treats the point as lying at z 0. A missing camera is a failed check, not a script error, so the
// run continues.
Vec2 ScenarioDriver::worldToScreen(Vec2 p) const {
    Camera* cam = app_.renderer().mainCamera();
    if (!cam) throw std::runtime_error("no camera tagged MainCamera");
    return cam->worldToScreen({p.x, p.y, 0});
}

bool ScenarioDriver::boolWord(const std::string& word) const {
    bool b;
    if (!parseBool(word, b)) scriptError("expected true or false, got \"" + word + "\"");
    return b;
}

// Each command: its fewest and most arguments and what it does; exec checks the count first.
const std::map<std::string, ScenarioDriver::Command>& ScenarioDriver::commands() {
    using D = ScenarioDriver;
    using L = const ScriptLine&;
    // Built once, on the first call, and shared by all drivers. The lambdas capture nothing, which
    // lets them convert to the plain function pointer in Command, so they reach their driver
    // through d. The two numbers are the fewest and most arguments, without the command word.
    static const std::map<std::string, Command> table{
        // ---- scenes, random draws, time -----------------------------------------------------------
        {"boot", {0, 0, [](D& d, L) { d.app_.boot(std::nullopt); }}},
        {"start", {1, 1, [](D& d, L l) { d.app_.boot(d.sceneNumber(l.words[1])); }}},
        {"load",
         {1, 1,
          [](D& d, L l) {
              d.app_.world().scenes().load(d.sceneNumber(l.words[1]));
              // A replay holds its own frames, including the one recorded here. Stepping another
              // would put the game one frame ahead of the recording.
              if (!d.replaying_) d.frames(1);
          }}},
        {"seed",
         {1, 1,
          [](D& d, L l) {
              const std::string& s = l.words[1];
              // Parsed here and not with integer because a seed may use the full 64 bits. An
              // unsigned from_chars takes no minus sign, so negative seeds are refused.
              uint64_t seed;
              auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
              if (ec != std::errc() || p != s.data() + s.size())
                  d.scriptError("expected a seed (0 or more), got \"" + s + "\"");
              d.app_.world().random().seed(seed);
          }}},
        {"draw",
         {1, 64,
          [](D& d, L l) {
              // Values are queued in the order written: "draw 3 7" queues 3 and then 7.
              // expect-draws-left later tells how many have not been used.
              for (size_t i = 1; i < l.words.size(); ++i)
                  d.app_.world().random().queueInt(d.integer(l.words[i]));
          }}},
        {"drawf",
         {1, 64,
          [](D& d, L l) {
              for (size_t i = 1; i < l.words.size(); ++i)
                  d.app_.world().random().queueFloat(d.num(l.words[i]));
          }}},
        {"frames", {1, 1, [](D& d, L l) { d.frames(d.count(l.words[1], 0)); }}},
        {"wait", {1, 1, [](D& d, L l) { d.seconds(d.duration(l.words[1])); }}},
        {"waitfor-scene",
         {1, 2,
          [](D& d, L l) {
              const Words& w = l.words;
              World& world = d.app_.world();
              int target = d.integer(w[1]);
              // The limit is in frames: 600 for the default of 10 seconds. The scene is compared
              // before each step, so the wait ends as soon as it matches, and a limit of 0 checks
              // the scene without stepping.
              int limit = int(std::ceil((w.size() > 2 ? d.duration(w[2]) : 10.0f) * 60));
              for (int i = 0; i < limit && world.scenes().current() != target; ++i) d.frames(1);
              if (world.scenes().current() != target)
                  d.fail("scene: expected " + w[1] + " within the time, got " +
                         std::to_string(world.scenes().current()));
          }}},
        // ---- touches and keys ---------------------------------------------------------------------
        {"press", {1, 1, [](D& d, L l) { d.tap(d.pointOf(l.words[1])); }}},
        {"hold",
         {1, 1,
          [](D& d, L l) {
              // The driver tracks one held touch, so a second hold is refused. Checking before
              // touchDown leaves the held touch as it was.
              if (d.down_) d.scriptError("a touch is already held (release it first)");
              d.touchDown(d.pointOf(l.words[1]));
              d.frames(1);
          }}},
        {"release",
         {0, 1,
          [](D& d, L l) {
              if (l.words.size() == 2) d.scriptError("\"up\" takes no point or both coordinates");
              if (!d.down_) d.scriptError("no touch is held");
              d.touchUp(l.words.size() > 1 ? d.pointOf(l.words[1]) : d.pointer_);
              d.frames(1);
          }}},
        {"tap",
         {2, 2,
          [](D& d, L l) {
              d.tap({d.num(l.words[1]), d.num(l.words[2])});
          }}},
        {"tapworld",
         {2, 2,
          [](D& d, L l) {
              // The world point is converted once, with the camera as it stands before the tap's
              // frames run.
              d.tap(d.worldToScreen({d.num(l.words[1]), d.num(l.words[2])}));
          }}},
        {"down",
         {2, 2,
          [](D& d, L l) {
              d.touchDown({d.num(l.words[1]), d.num(l.words[2])});
              d.frames(1);
          }}},
        {"move",
         {2, 2,
          [](D& d, L l) {
              // A move without a finger down is treated as a mistake in the script and ends the
              // run.
              if (!d.down_) d.scriptError("no touch is held");
              d.touchMove({d.num(l.words[1]), d.num(l.words[2])});
              d.frames(1);
          }}},
        {"up",
         {0, 2,
          [](D& d, L l) {
              if (l.words.size() == 2) d.scriptError("\"up\" takes no point or both coordinates");
              if (!d.down_) d.scriptError("no touch is held");
              d.touchUp(l.words.size() > 1 ? Vec2{d.num(l.words[1]), d.num(l.words[2])} : d.pointer_);
              d.frames(1);
          }}},
        {"swipe", {4, 5, [](D& d, L l) { d.swipeLine(l, false); }}},
        {"swipeworld", {4, 5, [](D& d, L l) { d.swipeLine(l, true); }}},
        {"trace",
         {1, 32,
          [](D& d, L l) {
              std::vector<Vec2> pts;
              // Each point is looked up before the finger goes down. A missing object then throws
              // with no touch left held, and objects that move during the trace do not bend the
              // path.
              for (size_t i = 1; i < l.words.size(); ++i) pts.push_back(d.pointOf(l.words[i]));
              d.touchDown(pts[0]);
              d.frames(1);
              for (size_t i = 1; i < pts.size(); ++i)
                  for (int s = 1; s <= 4; ++s) {
                      d.touchMove(pts[i - 1] + (pts[i] - pts[i - 1]) * (float(s) / 4));
                      d.frames(1);
                  }
              d.touchUp(pts.back());
              d.frames(1);
          }}},
        {"back",
         {0, 0,
          [](D& d, L) {
              d.app_.input().pressBack();
              d.frames(1);
          }}},
        // ---- operations and fields ----------------------------------------------------------------
        {"call",
         {2, 3,
          [](D& d, L l) {
              const Words& w = l.words;
              GameObject& o = d.need(w[1], true);
              OpArg arg;
              if (w.size() > 3) {
                  double v;
                  // The way the argument is written chooses its type: 5 is passed as an int, 5.0
                  // as a float because of its point, and "5" in quotes as text. With no argument,
                  // arg stays as default constructed.
                  if (!l.quoted[3] && parseDouble(w[3], v))
                      arg = (v == std::floor(v) && w[3].find('.') == std::string::npos) ? OpArg(truncToInt(v))
                                                                                        : OpArg(float(v));
                  else
                      arg = w[3];
              }
              // The name is checked first and the argument after it, both as script errors. An
              // object that cannot take the operation is a failed check instead, so later lines
              // still run.
              BoundOp op = d.app_.world().registry().bind(w[2], arg);
              if (!op) d.scriptError("unknown operation \"" + w[2] + "\"");
              if (const std::string e = d.app_.world().registry().argError(w[2], arg); !e.empty())
                  d.scriptError("the argument of " + w[2] + " is " + e);
              if (!invoke(op, o)) d.fail("call " + w[2] + ": \"" + w[1] + "\" has no " + op.type);
          }}},
        {"set",
         {2, 2,
          [](D& d, L l) {
              const Words& w = l.words;
              auto it = d.fields_.find(w[1]);
              // A field without a set function can be read by expect but not written here.
              if (it == d.fields_.end() || !it->second.set)
                  d.scriptError("no settable field \"" + w[1] + "\"");
              if (!it->second.set(w[2])) {
                  // The hint is there only for fields registered with a text of accepted values.
                  // Others get the message without it.
                  auto accepts = d.accepts_.find(w[1]);
                  d.scriptError("\"" + w[2] + "\" is not a valid value for " + w[1] +
                                (accepts == d.accepts_.end() ? "" : ": expected " + accepts->second));
              }
          }}},
        {"expect",
         {3, 3,
          [](D& d, L l) {
              const Words& w = l.words;
              auto it = d.fields_.find(w[1]);
              if (it == d.fields_.end()) d.scriptError("no field \"" + w[1] + "\"");
              d.compare(w[1], it->second.get(), w[2], w[3]);
          }}},
        // ---- scene and objects --------------------------------------------------------------------
        {"expect-scene",
         {1, 1,
          [](D& d, L l) {
              d.compare("scene", std::to_string(d.app_.world().scenes().current()), "==", l.words[1]);
          }}},
        {"expect-exists", {2, 2, [](D& d, L l) { d.expectObject(l, false); }}},
        {"expect-active", {2, 2, [](D& d, L l) { d.expectObject(l, true); }}},
        {"expect-position",
         {3, 4,
          [](D& d, L l) {
              const Words& w = l.words;
              GameObject& o = d.need(w[1], true);
              // Only x and y are compared, each within the tolerance by itself. The default of
              // 0.001 applies when no fourth argument is given.
              Vec3 p = o.transform().position();
              float tol = w.size() > 4 ? d.num(w[4]) : 0.001f;
              if (std::fabs(p.x - d.num(w[2])) > tol || std::fabs(p.y - d.num(w[3])) > tol)
                  d.fail("position " + w[1] + ": expected (" + w[2] + ", " + w[3] + "), got (" + text(p.x) +
                         ", " + text(p.y) + ")");
          }}},
        {"expect-text",
         {2, 2,
          [](D& d, L l) {
              const Words& w = l.words;
              GameObject& o = d.need(w[1], true);
              auto* t = o.get<UIText>();
              if (!t) throw std::runtime_error("\"" + w[1] + "\" has no text");
              // An exact text match, unlike expect on a field: "5" and "5.0" are different here.
              if (t->text != w[2])
                  d.fail("text " + w[1] + ": expected \"" + w[2] + "\", got \"" + t->text + "\"");
          }}},
        {"expect-color", {5, 6, [](D& d, L l) { d.expectColor(l, false); }}},
        {"expect-alpha", {2, 3, [](D& d, L l) { d.expectColor(l, true); }}},
        {"expect-fill",
         {2, 3,
          [](D& d, L l) {
              const Words& w = l.words;
              GameObject& o = d.need(w[1], true);
              auto* im = o.get<UIImage>();
              if (!im) throw std::runtime_error("\"" + w[1] + "\" has no image");
              float tol = w.size() > 3 ? d.num(w[3]) : 0.001f;
              if (std::fabs(im->fillAmount() - d.num(w[2])) > tol)
                  d.fail("fill " + w[1] + ": expected " + w[2] + ", got " + text(im->fillAmount()));
          }}},
        {"expect-state",
         {2, 2,
          [](D& d, L l) {
              const Words& w = l.words;
              GameObject& o = d.need(w[1], true);
              auto* a = o.get<Animator>();
              if (!a) throw std::runtime_error("\"" + w[1] + "\" has no animator");
              if (a->currentStateName() != w[2])
                  d.fail("state " + w[1] + ": expected " + w[2] + ", got " + a->currentStateName());
          }}},
        // ---- sound and log ------------------------------------------------------------------------
        {"expect-music",
         {1, 1,
          [](D& d, L l) {
              RecordingAudio& rec = d.recorder();
              // "none" stands for silence, so "expect-music none" passes when no music is playing.
              std::string got = rec.musicPlaying() ? rec.musicClip() : "none";
              if (got != l.words[1]) d.fail("music: expected " + l.words[1] + ", got " + got);
          }}},
        {"expect-effect",
         {1, 2,
          [](D& d, L l) {
              const Words& w = l.words;
              // Without a count, one remaining event is proof enough that the effect played, even
              // if others were dropped. With a count the number has to match exactly.
              int count = 0;
              for (auto& e : d.recorder().events(RecordingAudio::Kind::Effect)) count += e.clip == w[1];
              // A count, or an absence, cannot be told once the recorder has let events go.
              if ((w.size() > 2 || count == 0) && d.recorder().dropped() > 0)
                  d.fail("effect " + w[1] + ": cannot be checked, " + d.droppedSounds());
              else if (w.size() > 2)
                  d.compare("effect " + w[1], std::to_string(count), "==", w[2]);
              else if (count == 0)
                  d.fail("effect " + w[1] + ": expected it to play, it did not");
          }}},
        {"expect-vibrations",
         {1, 1,
          [](D& d, L l) {
              // The total is unreliable once events were dropped, so no number is compared, not
              // even one that would match.
              if (d.recorder().dropped() > 0)
                  return d.fail("vibrations: cannot be checked, " + d.droppedSounds());
              d.compare("vibrations", std::to_string(d.recorder().count(RecordingAudio::Kind::Vibration)),
                        "==", l.words[1]);
          }}},
        {"clear-sound", {0, 0, [](D& d, L) { d.recorder().clear(); }}},
        {"expect-log", {1, 1, [](D& d, L l) { d.expectLog(l, true); }}},
        {"expect-no-log", {1, 1, [](D& d, L l) { d.expectLog(l, false); }}},
        {"clear-log", {0, 0, [](D& d, L) { d.app_.world().log().clear(); }}},
        // ---- services -----------------------------------------------------------------------------
        {"expect-draws-left",
         {1, 1,
          [](D& d, L l) {
              const Random& r = d.app_.world().random();
              // Integer and float draws are added together. integer parses the expected word
              // first, so a word that is no number is a script error and not a failed check.
              d.compare("draws left", std::to_string(r.queuedInts() + r.queuedFloats()),
                        "==", std::to_string(d.integer(l.words[1])));
          }}},
        {"expect-quit",
         {1, 1,
          [](D& d, L l) {
              const bool want = d.boolWord(l.words[1]);
              const bool got = d.app_.world().quitRequested();
              if (got != want)
                  d.fail(std::string("quit: expected ") + (want ? "true" : "false") + ", got " +
                         (got ? "true" : "false"));
          }}},
        {"expect-banner",
         {1, 1,
          [](D& d, L l) {
              const std::string& w = l.words[1];
              // The word is checked before the banner is looked at, so a misspelt one is a script
              // error and is not mistaken for a wrong banner state.
              if (w != "shown" && w != "hidden") d.scriptError("expected shown or hidden, got \"" + w + "\"");
              const std::string got = d.app_.banner().isShowing() ? "shown" : "hidden";
              if (got != w) d.fail("banner: expected " + w + ", got " + got);
          }}},
        {"screenshot",
         {1, 1,
          [](D& d, L l) {
              std::string why;
              if (!d.app_.renderer().screenshot(l.words[1], &why))
                  d.fail("screenshot " + l.words[1] + " could not be saved: " + why);
          }}},
    };
    return table;
}

void ScenarioDriver::swipeLine(const ScriptLine& line, bool inWorld) {
    const Words& w = line.words;
    Vec2 a{num(w[1]), num(w[2])}, b{num(w[3]), num(w[4])};
    // Both ends are converted before the swipe begins, so a camera that moves during it does not
    // change the path on screen.
    if (inWorld) a = worldToScreen(a), b = worldToScreen(b);
    // The optional fifth argument is the number of moves. The default of 6 gives a swipe of 8
    // frames.
    swipe(a, b, w.size() > 5 ? count(w[5], 1) : 6);
}

void ScenarioDriver::expectObject(const ScriptLine& line, bool active) {
    const Words& w = line.words;
    const bool want = boolWord(w[2]);
    // Uses resolve and not need, because a missing object is a legitimate answer: "expect-exists
    // Door false" passes when nothing is found. Inactive objects are included so that they count
    // as existing.
    GameObject* o = resolve(w[1], true);
    const bool got = active ? (o && o->activeInHierarchy()) : (o && !o->destroyed());
    // Drops the 7 characters of "expect-" from the command, which leaves "exists" or "active" for
    // the message.
    if (got != want)
        fail(w[0].substr(7) + " " + w[1] + ": expected " + w[2] + ", got " + (got ? "true" : "false"));
}

void ScenarioDriver::expectColor(const ScriptLine& line, bool alphaOnly) {
    const Words& w = line.words;
    GameObject& o = need(w[1], true);
    Color c;
    // The first component found gives the colour, in the order sprite, image, text. An object with
    // both an image and a text is therefore judged by its image.
    if (auto* s = o.get<SpriteRenderer>())
        c = s->color;
    else if (auto* im = o.get<UIImage>())
        c = im->color;
    else if (auto* t = o.get<UIText>())
        c = t->color;
    else
        throw std::runtime_error("\"" + w[1] + "\" has no sprite, image or text");
    // The tolerance is the word after the values: the alpha form has the name at 1 and alpha at 2,
    // the full form has the four channels at 2 to 5.
    size_t tolAt = alphaOnly ? 3 : 6;
    float tol = w.size() > tolAt ? num(w[tolAt]) : 0.01f;
    // For an alpha check the object's own red, green and blue are copied into the expected colour,
    // so only alpha can differ in the comparison below.
    Color want =
        alphaOnly ? Color{c.r, c.g, c.b, num(w[2])} : Color{num(w[2]), num(w[3]), num(w[4]), num(w[5])};
    if (std::fabs(c.r - want.r) > tol || std::fabs(c.g - want.g) > tol || std::fabs(c.b - want.b) > tol ||
        std::fabs(c.a - want.a) > tol)
        fail("colour " + w[1] + ": expected " + colorText(want) + ", got " + colorText(c));
}

void ScenarioDriver::expectLog(const ScriptLine& line, bool present) {
    const std::string& needle = line.words[1];
    const Log& log = app_.world().log();
    // A line that is found settles the check either way, even if others were dropped. Only a line
    // that is not found is in doubt, since it may have been among the dropped ones.
    bool has = log.contains(needle);
    // A line may have been among those the log let go: neither answer can be given.
    if (!has && log.dropped() > 0)
        return fail("log: \"" + needle + "\" cannot be checked, the log kept only its newest " +
                    std::to_string(log.lines().size()) + " lines and dropped " +
                    std::to_string(log.dropped()) +
                    " since the start or clear-log; clear the log nearer the check");
    // One test serves both commands: it fails when the line is missing but wanted, and when it is
    // there but not wanted.
    if (has != present)
        fail(std::string("log: expected ") + (has ? "no line" : "a line") + " with \"" + needle + "\"");
}

}  // namespace engine
