#include "engine/scenario/ScenarioDriver.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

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

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseBool(const std::string& s, bool& out) {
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

ScenarioDriver::ScenarioDriver(Application& app) : app_(app) {
    app.game().registerScenarioFields(*this);
}

void ScenarioDriver::frames(int n) {
    for (int i = 0; i < n && !Application::stopSignalled(); ++i) app_.frame();
}

void ScenarioDriver::seconds(double s) {
    frames(truncToInt(std::ceil(s * 60.0 - 1e-6)));
}

GameObject* ScenarioDriver::resolve(const std::string& name, bool includeInactive) const {
    World& w = app_.world();
    if (name.rfind("tag:", 0) == 0) return w.findWithTag(name.substr(4));
    if (name.find('/') == std::string::npos)
        return includeInactive ? w.findIncludingInactive(name) : w.find(name);
    std::vector<std::string> parts;
    std::stringstream ss(name);
    for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
    for (GameObject* root : w.objects()) {
        if (root->destroyed() || root->parent() || root->name() != parts[0]) continue;
        GameObject* o = root;
        for (size_t i = 1; o && i < parts.size(); ++i) o = o->findChild(parts[i]);
        if (o && (includeInactive || o->activeInHierarchy())) return o;
    }
    return nullptr;
}

std::optional<Vec2> ScenarioDriver::screenPointOf(const GameObject& obj) const {
    if (auto* r = obj.get<UIRect>()) {
        Rect sr = r->screenRect();
        return Vec2{sr.x + sr.w / 2, sr.y + sr.h / 2};
    }
    Camera* cam = app_.renderer().mainCamera();
    if (!cam) return std::nullopt;
    return cam->worldToScreen(obj.transform().position());
}

void ScenarioDriver::touchDown(Vec2 p) {
    pointer_ = p;
    down_ = true;
    app_.input().touchDown(kTouchId, p);
}

void ScenarioDriver::touchMove(Vec2 p) {
    pointer_ = p;
    app_.input().touchMove(kTouchId, p);
}

void ScenarioDriver::touchUp(Vec2 p) {
    pointer_ = p;
    down_ = false;
    app_.input().touchUp(kTouchId, p);
}

void ScenarioDriver::tap(Vec2 p) {
    // While a touch is held the tap is a second finger, so the held one stays where it is.
    int id = down_ ? kTouchId + 1 : kTouchId;
    app_.input().touchDown(id, p);
    frames(1);
    app_.input().touchUp(id, p);
    frames(1);
}

void ScenarioDriver::swipe(Vec2 from, Vec2 to, int steps) {
    touchDown(from);
    frames(1);
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        touchMove(from + (to - from) * t);
        frames(1);
    }
    touchUp(to);
    frames(1);
}

void ScenarioDriver::fail(const std::string& message) {
    result_.ok = false;
    result_.failures.push_back(script_->name + ":" + std::to_string(line_->number) + ": " + message);
}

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

Vec2 ScenarioDriver::pointOf(const std::string& name) const {
    auto p = screenPointOf(need(name));
    if (!p) throw std::runtime_error("object \"" + name + "\" has no screen position (no camera)");
    return *p;
}

float ScenarioDriver::num(const std::string& w) const {
    double d;
    // Times, points and arguments: a million covers every real use and keeps frame counts in range.
    if (!parseDouble(w, d) || !(std::fabs(d) <= 1e6)) scriptError("expected a number, got \"" + w + "\"");
    return float(d);
}

int ScenarioDriver::integer(const std::string& w) const {
    int v;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size())
        scriptError("expected a whole number, got \"" + w + "\"");
    return v;
}

void ScenarioDriver::compare(const std::string& what, const std::string& actual, const std::string& op,
                             const std::string& expected) {
    double a, e;
    bool numeric = parseDouble(actual, a) && parseDouble(expected, e);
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
    result_ = {};
    for (const ScriptLine& line : script.lines) {
        line_ = &line;
        if (Application::stopSignalled()) {
            result_.ok = false;
            result_.failures.push_back(script.name + ":" + std::to_string(line.number) +
                                       ": stopped by a signal before this line");
            break;
        }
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
        ++result_.linesRun;
    }
    return result_;
}

void ScenarioDriver::exec(const ScriptLine& line) {
    const Words& w = line.words;
    const std::string& cmd = w[0];
    auto args = [&](size_t min, size_t max) {
        if (w.size() - 1 < min || w.size() - 1 > max)
            scriptError("\"" + cmd + "\" takes " + std::to_string(min) +
                        (min == max ? "" : " to " + std::to_string(max)) + " arguments");
    };
    World& world = app_.world();
    RecordingAudio* rec = app_.recorder();
    auto needRecorder = [&] {
        if (!rec) scriptError("sound checks need the headless recorder");
    };

    auto scene = [&](const std::string& word) {
        int n = integer(word);
        if (!world.scenes().has(n)) scriptError("there is no scene " + word);
        return n;
    };

    if (cmd == "boot") {
        args(0, 0);
        app_.boot(std::nullopt);
    } else if (cmd == "start") {
        args(1, 1);
        app_.boot(scene(w[1]));
    } else if (cmd == "load") {
        args(1, 1);
        world.scenes().load(scene(w[1]));
        frames(1);
    } else if (cmd == "seed") {
        args(1, 1);
        uint64_t seed;
        auto [p, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), seed);
        if (ec != std::errc() || p != w[1].data() + w[1].size())
            scriptError("expected a seed (0 or more), got \"" + w[1] + "\"");
        world.random().seed(seed);
    } else if (cmd == "draw") {
        args(1, 64);
        for (size_t i = 1; i < w.size(); ++i) world.random().queueInt(integer(w[i]));
    } else if (cmd == "drawf") {
        args(1, 64);
        for (size_t i = 1; i < w.size(); ++i) world.random().queueFloat(num(w[i]));
    } else if (cmd == "frames") {
        args(1, 1);
        frames(integer(w[1]));
    } else if (cmd == "wait") {
        args(1, 1);
        seconds(num(w[1]));
    } else if (cmd == "waitfor-scene") {
        args(1, 2);
        int target = integer(w[1]);
        int limit = int(std::ceil((w.size() > 2 ? num(w[2]) : 10.0f) * 60));
        for (int i = 0; i < limit && world.scenes().current() != target; ++i) frames(1);
        if (world.scenes().current() != target)
            fail("scene: expected " + w[1] + " within the time, got " +
                 std::to_string(world.scenes().current()));
    } else if (cmd == "press") {
        args(1, 1);
        tap(pointOf(w[1]));
    } else if (cmd == "hold") {
        args(1, 1);
        if (down_) scriptError("a touch is already held (release it first)");
        touchDown(pointOf(w[1]));
        frames(1);
    } else if (cmd == "release") {
        args(0, 1);
        if (!down_) scriptError("no touch is held");
        touchUp(w.size() > 1 ? pointOf(w[1]) : pointer_);
        frames(1);
    } else if (cmd == "tap" || cmd == "tapworld") {
        args(2, 2);
        Vec2 p{num(w[1]), num(w[2])};
        if (cmd == "tapworld") {
            Camera* cam = app_.renderer().mainCamera();
            if (!cam) throw std::runtime_error("no camera tagged MainCamera");
            p = cam->worldToScreen({p.x, p.y, 0});
        }
        tap(p);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        args(cmd == "up" ? 0 : 2, 2);
        if (cmd != "down" && !down_) scriptError("no touch is held");
        Vec2 p = w.size() > 1 ? Vec2{num(w[1]), num(w[2])} : pointer_;
        if (cmd == "down") touchDown(p);
        if (cmd == "move") touchMove(p);
        if (cmd == "up") touchUp(p);
        frames(1);
    } else if (cmd == "swipe" || cmd == "swipeworld") {
        args(4, 5);
        Vec2 a{num(w[1]), num(w[2])}, b{num(w[3]), num(w[4])};
        if (cmd == "swipeworld") {
            Camera* cam = app_.renderer().mainCamera();
            if (!cam) throw std::runtime_error("no camera tagged MainCamera");
            a = cam->worldToScreen({a.x, a.y, 0});
            b = cam->worldToScreen({b.x, b.y, 0});
        }
        swipe(a, b, w.size() > 5 ? integer(w[5]) : 6);
    } else if (cmd == "trace") {
        args(1, 32);
        std::vector<Vec2> pts;
        for (size_t i = 1; i < w.size(); ++i) pts.push_back(pointOf(w[i]));
        touchDown(pts[0]);
        frames(1);
        for (size_t i = 1; i < pts.size(); ++i)
            for (int s = 1; s <= 4; ++s) {
                touchMove(pts[i - 1] + (pts[i] - pts[i - 1]) * (float(s) / 4));
                frames(1);
            }
        touchUp(pts.back());
        frames(1);
    } else if (cmd == "back") {
        args(0, 0);
        app_.input().pressBack();
        frames(1);
    } else if (cmd == "call") {
        args(2, 3);
        GameObject& o = need(w[1], true);
        OpArg arg;
        if (w.size() > 3) {
            double d;
            if (!line.quoted[3] && parseDouble(w[3], d))
                arg = (d == std::floor(d) && w[3].find('.') == std::string::npos) ? OpArg(truncToInt(d))
                                                                                  : OpArg(float(d));
            else
                arg = w[3];
        }
        BoundOp op = world.registry().bind(w[2], arg);
        if (!op) scriptError("unknown operation \"" + w[2] + "\"");
        if (!invoke(op, o)) fail("call " + w[2] + ": \"" + w[1] + "\" has no " + op.type);
    } else if (cmd == "set") {
        args(2, 2);
        auto it = fields_.find(w[1]);
        if (it == fields_.end() || !it->second.set) scriptError("no settable field \"" + w[1] + "\"");
        if (!it->second.set(w[2])) scriptError("\"" + w[2] + "\" is not a valid value for " + w[1]);
    } else if (cmd == "expect") {
        args(3, 3);
        auto it = fields_.find(w[1]);
        if (it == fields_.end()) scriptError("no field \"" + w[1] + "\"");
        compare(w[1], it->second.get(), w[2], w[3]);
    } else if (cmd == "expect-scene") {
        args(1, 1);
        compare("scene", std::to_string(world.scenes().current()), "==", w[1]);
    } else if (cmd == "expect-exists" || cmd == "expect-active") {
        args(2, 2);
        bool want;
        if (!parseBool(w[2], want)) scriptError("expected true or false");
        GameObject* o = resolve(w[1], true);
        bool got = cmd == "expect-exists" ? (o && !o->destroyed()) : (o && o->activeInHierarchy());
        if (got != want)
            fail(cmd.substr(7) + " " + w[1] + ": expected " + w[2] + ", got " + (got ? "true" : "false"));
    } else if (cmd == "expect-position") {
        args(3, 4);
        GameObject& o = need(w[1], true);
        Vec3 p = o.transform().position();
        float tol = w.size() > 4 ? num(w[4]) : 0.001f;
        if (std::fabs(p.x - num(w[2])) > tol || std::fabs(p.y - num(w[3])) > tol)
            fail("position " + w[1] + ": expected (" + w[2] + ", " + w[3] + "), got (" + text(p.x) + ", " +
                 text(p.y) + ")");
    } else if (cmd == "expect-text") {
        args(2, 2);
        GameObject& o = need(w[1], true);
        auto* t = o.get<UIText>();
        if (!t) throw std::runtime_error("\"" + w[1] + "\" has no text");
        if (t->text != w[2]) fail("text " + w[1] + ": expected \"" + w[2] + "\", got \"" + t->text + "\"");
    } else if (cmd == "expect-color" || cmd == "expect-alpha") {
        bool alphaOnly = cmd == "expect-alpha";
        args(alphaOnly ? 2 : 5, alphaOnly ? 3 : 6);
        GameObject& o = need(w[1], true);
        Color c;
        if (auto* s = o.get<SpriteRenderer>())
            c = s->color;
        else if (auto* im = o.get<UIImage>())
            c = im->color;
        else if (auto* t = o.get<UIText>())
            c = t->color;
        else
            throw std::runtime_error("\"" + w[1] + "\" has no sprite, image or text");
        size_t tolAt = alphaOnly ? 3 : 6;
        float tol = w.size() > tolAt ? num(w[tolAt]) : 0.01f;
        Color want =
            alphaOnly ? Color{c.r, c.g, c.b, num(w[2])} : Color{num(w[2]), num(w[3]), num(w[4]), num(w[5])};
        if (std::fabs(c.r - want.r) > tol || std::fabs(c.g - want.g) > tol || std::fabs(c.b - want.b) > tol ||
            std::fabs(c.a - want.a) > tol)
            fail("colour " + w[1] + ": expected " + colorText(want) + ", got " + colorText(c));
    } else if (cmd == "expect-fill") {
        args(2, 3);
        GameObject& o = need(w[1], true);
        auto* im = o.get<UIImage>();
        if (!im) throw std::runtime_error("\"" + w[1] + "\" has no image");
        float tol = w.size() > 3 ? num(w[3]) : 0.001f;
        if (std::fabs(im->fillAmount() - num(w[2])) > tol)
            fail("fill " + w[1] + ": expected " + w[2] + ", got " + text(im->fillAmount()));
    } else if (cmd == "expect-state") {
        args(2, 2);
        GameObject& o = need(w[1], true);
        auto* a = o.get<Animator>();
        if (!a) throw std::runtime_error("\"" + w[1] + "\" has no animator");
        if (a->currentStateName() != w[2])
            fail("state " + w[1] + ": expected " + w[2] + ", got " + a->currentStateName());
    } else if (cmd == "expect-music") {
        args(1, 1);
        needRecorder();
        std::string got = rec->musicPlaying() ? rec->musicClip() : "none";
        if (got != w[1]) fail("music: expected " + w[1] + ", got " + got);
    } else if (cmd == "expect-effect") {
        args(1, 2);
        needRecorder();
        int count = 0;
        for (auto& e : rec->events(RecordingAudio::Kind::Effect)) count += e.clip == w[1];
        if (w.size() > 2) {
            compare("effect " + w[1], std::to_string(count), "==", w[2]);
        } else if (count == 0) {
            fail("effect " + w[1] + ": expected it to play, it did not");
        }
    } else if (cmd == "expect-vibrations") {
        args(1, 1);
        needRecorder();
        compare("vibrations", std::to_string(rec->count(RecordingAudio::Kind::Vibration)), "==", w[1]);
    } else if (cmd == "clear-sound") {
        args(0, 0);
        needRecorder();
        rec->clear();
    } else if (cmd == "expect-log" || cmd == "expect-no-log") {
        args(1, 1);
        bool has = world.log().contains(w[1]);
        if (has != (cmd == "expect-log"))
            fail(std::string("log: expected ") + (has ? "no line" : "a line") + " with \"" + w[1] + "\"");
    } else if (cmd == "clear-log") {
        args(0, 0);
        world.log().clear();
    } else if (cmd == "screenshot") {
        args(1, 1);
        if (!app_.renderer().screenshot(w[1])) fail("screenshot " + w[1] + " could not be saved");
    } else {
        scriptError("unknown command \"" + cmd + "\"");
    }
}

}  // namespace engine
