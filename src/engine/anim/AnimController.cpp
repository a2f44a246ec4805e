/*
 * Turns a JSON description of sprite animation states into a checked, index-based controller, and
 * interpolates the keyed tracks that such a state holds. fromJson() creates an empty controller
 * and lets the reader fill it in a fixed order: parameters, then state names, then the state
 * bodies, then the default state and the any-state transitions. Transitions and conditions refer
 * to states and parameters by index, which is why the names have to be known first. Any failed
 * check throws an AssetError, so the caller receives either a complete controller or none.
 */
#include "engine/anim/AnimController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/core/AssetError.h"
#include "engine/core/Fields.h"

namespace engine {

// Writes `channels` floats to `out`, which the caller must size. The track needs at least one key,
// since the first and last times are read without a test. Times outside the keyed range hold the
// nearest end value instead of extrapolating.
void AnimTrack::sample(double t, float* out) const {
    const size_t n = times.size();
    const float* v = values.data();
    if (t <= times.front() || n == 1) {
        std::copy(v, v + channels, out);
        return;
    }
    if (t >= times.back()) {
        std::copy(v + (n - 1) * channels, v + n * channels, out);
        return;
    }
    // Finds the first key later than t. The two early returns leave t strictly between the first
    // and last key, so hi is at least 1 and below n, and lo is valid. With keys at 0 and 0.5 and t
    // = 0.2, hi is 1, lo is 0 and f is 0.4.
    size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    size_t lo = hi - 1;
    double span = times[hi] - times[lo];
    float f = span > 0 ? static_cast<float>((t - times[lo]) / span) : 1.0f;
    // Values lie key after key, so channel c of key k is at k * channels + c.
    for (int c = 0; c < channels; ++c) {
        float a = v[lo * channels + c];
        float b = v[hi * channels + c];
        out[c] = a + (b - a) * f;
    }
}

int AnimController::paramIndex(std::string_view name) const {
    // A controller has a handful of parameters and the game sets them by name every frame: a scan that
    // compares lengths first beats the map's string comparisons.
    for (size_t i = 0; i < params_.size(); ++i) {
        const std::string& p = params_[i].name;
        if (p.size() == name.size() && std::string_view(p) == name) return static_cast<int>(i);
    }
    return -1;
}

// Gives -1 for an unknown name. While a file is being read this already works for states whose
// bodies have not been parsed, because the name map is filled first.
int AnimController::stateIndex(std::string_view name) const {
    auto it = stateByName_.find(name);
    return it == stateByName_.end() ? -1 : it->second;
}

// Reads one controller file; every check throws with the JSON path of the offending value.
class AnimControllerReader {
  public:
    // Holds references only: the controller and the registry must outlive the reader, which
    // fromJson() ensures by using it as a temporary.
    AnimControllerReader(AnimController& c, const Registry& reg) : c_(c), reg_(reg) {}

    void read(const Json& root) {
        if (!root.is_object()) fail("", "expected an object");
        allowKeys(root, "", {"parameters", "defaultState", "states", "anyState"});
        readParams(root);
        if (!root.contains("states")) fail("/states", "missing field");
        const Json& states = root["states"];
        if (!states.is_array() || states.empty()) fail("/states", "expected a non-empty array of states");
        // Names first, so transitions may lead to states defined later in the file.
        for (size_t i = 0; i < states.size(); ++i) {
            std::string at = "/states/" + std::to_string(i);
            const Json& s = states[i];
            if (!s.is_object()) fail(at, "expected an object");
            std::string name = requireString(s, at, "name");
            // The map stores the position in the file, which is also the index into states_. A
            // refused insertion means that the name was taken by an earlier state.
            if (!c_.stateByName_.emplace(name, static_cast<int>(i)).second)
                fail(at + "/name", "duplicate state \"" + name + "\"");
        }
        // Sized once before parsing, so the reference passed to readState() stays valid while that
        // state is filled.
        c_.states_.resize(states.size());
        for (size_t i = 0; i < states.size(); ++i)
            readState(states[i], "/states/" + std::to_string(i), c_.states_[i]);

        if (!root.contains("defaultState")) fail("/defaultState", "missing field");
        const Json& d = root["defaultState"];
        if (!d.is_string()) fail("/defaultState", "expected a state name");
        // Resolved through the same lookup as transition targets, so a misspelled default state
        // stops the load.
        c_.defaultState_ = stateRef(d.get<std::string>(), "/defaultState");

        if (root.contains("anyState")) {
            const Json& any = root["anyState"];
            if (!any.is_array()) fail("/anyState", "expected an array of transitions");
            for (size_t i = 0; i < any.size(); ++i)
                c_.anyState_.push_back(readTransition(any[i], "/anyState/" + std::to_string(i), nullptr));
        }
    }

  private:
    // Marked noreturn because callers rely on it: the code after a failed check assumes that the
    // check held, and compareOp() ends in this call without returning a value.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw AssetError(c_.file_, where, what);
    }

    // Rejects any key outside the list, so a misspelled optional field is reported instead of
    // being silently replaced by its default.
    void allowKeys(const Json& obj, const std::string& at, std::initializer_list<const char*> keys) const {
        for (auto& [k, v] : obj.items()) {
            bool ok = false;
            for (const char* key : keys) ok = ok || k == key;
            if (!ok) fail(at + "/" + k, "unknown field");
        }
    }

    std::string requireString(const Json& obj, const std::string& at, const char* key) const {
        if (!obj.contains(key)) fail(at + "/" + key, "missing field");
        const Json& v = obj[key];
        if (!v.is_string() || v.get<std::string>().empty())
            fail(at + "/" + key, "expected a non-empty string");
        return v.get<std::string>();
    }

    // Returns `def` untested when an optional field is absent. For a required field that value is
    // never used, since absence throws. Range checks are left to the callers.
    double number(const Json& obj, const std::string& at, const char* key, double def, bool required) const {
        if (!obj.contains(key)) {
            if (required) fail(at + "/" + key, "missing field");
            return def;
        }
        const Json& v = obj[key];
        if (!v.is_number()) fail(at + "/" + key, "expected a number");
        double d = v.get<double>();
        if (!std::isfinite(d)) fail(at + "/" + key, "expected a finite number");
        return d;
    }

    int stateRef(const std::string& name, const std::string& at) const {
        int idx = c_.stateIndex(name);
        if (idx < 0) fail(at, "no state named \"" + name + "\"");
        return idx;
    }

    // Parameters are optional, but they must be read before any state, because conditions are
    // checked against their names and types. Each entry is either a bare type name such as "bool"
    // or an object with a type and an optional default.
    void readParams(const Json& root) {
        if (!root.contains("parameters")) return;
        const Json& ps = root["parameters"];
        if (!ps.is_object()) fail("/parameters", "expected an object of name: type");
        for (auto& [name, spec] : ps.items()) {
            std::string at = "/parameters/" + name;
            AnimParam p;
            p.name = name;
            std::string type;
            // Stays null for the short form and for an object without a default; the parameter
            // then keeps the initial value from AnimParam.
            const Json* def = nullptr;
            if (spec.is_string()) {
                type = spec.get<std::string>();
            } else if (spec.is_object()) {
                allowKeys(spec, at, {"type", "default"});
                type = requireString(spec, at, "type");
                if (spec.contains("default")) def = &spec["default"];
            } else {
                fail(at, "expected a type name or {\"type\", \"default\"}");
            }
            if (type == "trigger") {
                p.type = AnimParamType::Trigger;
                if (def) fail(at + "/default", "a trigger has no default");
            } else if (type == "bool") {
                p.type = AnimParamType::Bool;
                if (def && !def->is_boolean()) fail(at + "/default", "expected true or false");
                if (def) p.defBool = def->get<bool>();
            } else if (type == "int") {
                p.type = AnimParamType::Int;
                if (def && !def->is_number_integer()) fail(at + "/default", "expected an integer");
                if (def) p.defInt = def->get<int>();
            } else if (type == "float") {
                p.type = AnimParamType::Float;
                if (def && !def->is_number()) fail(at + "/default", "expected a number");
                if (def) p.defFloat = def->get<float>();
            } else {
                // The error path depends on the form used: the short form has no "type" field to
                // point at.
                fail(spec.is_string() ? at : at + "/type",
                     "unknown parameter type \"" + type + "\" (trigger, bool, int or float)");
            }
            // The index is taken before the push, so it equals the position that the parameter is
            // about to get.
            c_.paramByName_.emplace(name, static_cast<int>(c_.params_.size()));
            c_.params_.push_back(std::move(p));
        }
    }

    // The order of the steps matters. The clip length comes first because event times are checked
    // against it, and the timeline comes last because it needs the sorted events and the finished
    // transitions.
    void readState(const Json& s, const std::string& at, AnimState& st) {
        allowKeys(s, at, {"name", "length", "loop", "speed", "sprites", "tracks", "events", "transitions"});
        // Read without a check, since read() has already required a non-empty string here.
        st.name = s["name"].get<std::string>();
        st.length = number(s, at, "length", 0, true);
        if (!(st.length > 0)) fail(at + "/length", "the clip length must be above 0 seconds");
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) fail(at + "/loop", "expected true or false");
            st.loop = s["loop"].get<bool>();
        }
        st.speed = number(s, at, "speed", 1, false);
        if (st.speed < 0) fail(at + "/speed", "the speed must not be negative");
        if (s.contains("sprites")) readSprites(s["sprites"], at + "/sprites", st);
        if (s.contains("tracks")) readTracks(s["tracks"], at + "/tracks", st);
        if (s.contains("events")) readEvents(s["events"], at + "/events", st);
        if (s.contains("transitions")) {
            const Json& ts = s["transitions"];
            if (!ts.is_array()) fail(at + "/transitions", "expected an array of transitions");
            for (size_t i = 0; i < ts.size(); ++i)
                st.transitions.push_back(
                    readTransition(ts[i], at + "/transitions/" + std::to_string(i), &st));
        }
        buildTimeline(st);
    }

    // The first frame decides the form of the whole list: plain paths spaced by one frame rate, or
    // objects that each carry a start time. Mixing the two fails at the first frame that differs.
    // In both forms the stored times start at 0 and rise strictly.
    void readSprites(const Json& sp, const std::string& at, AnimState& st) {
        if (!sp.is_object()) fail(at, "expected {\"frames\": [...], \"fps\": n}");
        allowKeys(sp, at, {"frames", "fps"});
        if (!sp.contains("frames")) fail(at + "/frames", "missing field");
        const Json& fr = sp["frames"];
        if (!fr.is_array() || fr.empty()) fail(at + "/frames", "expected a non-empty array of frames");
        bool timed = fr[0].is_object();
        double fps = 0;
        if (!timed) {
            fps = number(sp, at, "fps", 0, true);
            if (!(fps > 0)) fail(at + "/fps", "the frame rate must be above 0");
        } else if (sp.contains("fps")) {
            fail(at + "/fps", "frames with their own times take no frame rate");
        }
        for (size_t i = 0; i < fr.size(); ++i) {
            std::string fat = at + "/frames/" + std::to_string(i);
            AnimSpriteFrame f;
            if (timed) {
                if (!fr[i].is_object()) fail(fat, "expected {\"sprite\": path, \"time\": seconds}");
                allowKeys(fr[i], fat, {"sprite", "time"});
                f.sprite = requireString(fr[i], fat, "sprite");
                f.time = number(fr[i], fat, "time", 0, true);
                if (f.time < 0) fail(fat + "/time", "the time must not be negative");
                if (i == 0 && f.time != 0) fail(fat + "/time", "the first frame starts at 0");
                // Compares with the frame stored last, so equal times are refused as well as
                // falling ones.
                if (i > 0 && f.time <= st.frames.back().time)
                    fail(fat + "/time", "frame times must increase");
            } else {
                if (!fr[i].is_string() || fr[i].get<std::string>().empty())
                    fail(fat, "expected a sprite path");
                f.sprite = fr[i].get<std::string>();
                // At 12 frames per second, frame 3 starts at 0.25 seconds.
                f.time = static_cast<double>(i) / fps;
            }
            st.frames.push_back(std::move(f));
        }
    }

    // Each track has its own channel limits: position and scale take two or three numbers,
    // rotation and alpha one, and color four. Only color also accepts the hex text form.
    void readTracks(const Json& tr, const std::string& at, AnimState& st) {
        if (!tr.is_object()) fail(at, "expected an object of tracks");
        allowKeys(tr, at, {"position", "scale", "rotation", "alpha", "color"});
        if (tr.contains("position")) readTrack(tr["position"], at + "/position", st.position, 2, 3, false);
        if (tr.contains("scale")) readTrack(tr["scale"], at + "/scale", st.scale, 2, 3, false);
        if (tr.contains("rotation")) readTrack(tr["rotation"], at + "/rotation", st.rotation, 1, 1, false);
        if (tr.contains("alpha")) readTrack(tr["alpha"], at + "/alpha", st.alpha, 1, 1, false);
        if (tr.contains("color")) readTrack(tr["color"], at + "/color", st.color, 4, 4, true);
    }

    // Keys of minCh..maxCh numbers; a track whose keys mix sizes is an error. Two-channel position and
    // scale tracks leave z alone.
    void readTrack(const Json& keys, const std::string& at, AnimTrack& track, int minCh, int maxCh,
                   bool color) {
        if (!keys.is_array() || keys.empty()) fail(at, "expected a non-empty array of {\"t\", \"v\"} keys");
        int channels = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string kat = at + "/" + std::to_string(i);
            const Json& k = keys[i];
            if (!k.is_object()) fail(kat, "expected {\"t\": seconds, \"v\": value}");
            allowKeys(k, kat, {"t", "v"});
            double t = number(k, kat, "t", 0, true);
            if (t < 0) fail(kat + "/t", "the time must not be negative");
            // Strictly rising times are what the binary search in AnimTrack::sample() depends on,
            // and they keep the span between neighbouring keys above zero.
            if (!track.times.empty() && t <= track.times.back()) fail(kat + "/t", "key times must increase");
            if (!k.contains("v")) fail(kat + "/v", "missing field");
            std::vector<float> v = readValue(k["v"], kat + "/v", minCh, maxCh, color);
            // The first key fixes the channel count; 0 means that no key has been read yet. Since
            // sample() steps through the values with a single stride, a key of another size would
            // shift all the values after it.
            if (channels == 0) channels = static_cast<int>(v.size());
            if (static_cast<int>(v.size()) != channels)
                fail(kat + "/v", "every key of a track has the same size");
            track.times.push_back(t);
            track.values.insert(track.values.end(), v.begin(), v.end());
        }
        track.channels = channels;
    }

    // Returns one key's channels in one of three forms: hex text for colours, a bare number for
    // single-channel tracks, or an array whose length lies within the limits.
    std::vector<float> readValue(const Json& v, const std::string& at, int minCh, int maxCh,
                                 bool color) const {
        if (color && v.is_string()) {
            std::string s = v.get<std::string>();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
                fail(at, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            // Alpha starts at 1, so the six-digit form gives an opaque colour.
            std::vector<float> out{1, 1, 1, 1};
            // Seven characters give three rounds and nine give four. For "#FF8000", round 1 reads
            // "80", which is 128 and becomes about 0.502.
            for (size_t c = 0; c * 2 + 1 < s.size(); ++c) {
                std::string hex = s.substr(1 + c * 2, 2);
                // Both digits are tested first because std::stoi would accept input such as "+5"
                // or stop early at a bad second digit.
                if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
                    !std::isxdigit(static_cast<unsigned char>(hex[1])))
                    fail(at, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
                out[c] = static_cast<float>(std::stoi(hex, nullptr, 16)) / 255.0f;
            }
            return out;
        }
        if (minCh == 1 && maxCh == 1) {
            if (!v.is_number()) fail(at, "expected a number");
            return {v.get<float>()};
        }
        if (!v.is_array() || static_cast<int>(v.size()) < minCh || static_cast<int>(v.size()) > maxCh)
            fail(at, "expected an array of " + std::to_string(minCh) +
                         (minCh == maxCh ? "" : " to " + std::to_string(maxCh)) + " numbers");
        std::vector<float> out;
        for (auto& n : v) {
            if (!n.is_number()) fail(at, "expected numbers");
            out.push_back(n.get<float>());
        }
        return out;
    }

    void readEvents(const Json& evs, const std::string& at, AnimState& st) {
        if (!evs.is_array()) fail(at, "expected an array of events");
        for (size_t i = 0; i < evs.size(); ++i) {
            std::string eat = at + "/" + std::to_string(i);
            const Json& e = evs[i];
            if (!e.is_object()) fail(eat, "expected {\"time\", \"op\", \"arg\"}");
            allowKeys(e, eat, {"time", "op", "arg"});
            AnimEvent ev;
            ev.time = number(e, eat, "time", 0, true);
            // Both ends are allowed, so an event may sit exactly on the clip's last moment.
            if (ev.time < 0 || ev.time > st.length) fail(eat + "/time", "the time must lie within the clip");
            std::string op = requireString(e, eat, "op");
            OpArg arg;
            if (e.contains("arg") && !readOpArg(e["arg"], arg)) fail(eat + "/arg", "expected an int, a float or a string");
            // The operation is bound to its argument while loading, so an unknown name is reported
            // with its place in the file and not when the event is due.
            ev.op = reg_.bind(op, std::move(arg));
            if (!ev.op) fail(eat + "/op", "unknown operation \"" + op + "\"");
            // The counter belongs to the controller, so ids are unique across all its states. They
            // follow reading order and are given before the sort, so they can differ from an
            // event's position in the list.
            ev.id = c_.eventCount_++;
            st.events.push_back(std::move(ev));
        }
        // The stable sort keeps events with equal times in file order.
        std::stable_sort(st.events.begin(), st.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }

    // `from` is null for an any-state transition, and it only selects the accepted fields. A
    // state's own transition may have an exit time but no "toSelf"; an any-state one is the
    // reverse.
    AnimTransition readTransition(const Json& t, const std::string& at, const AnimState* from) {
        if (!t.is_object()) fail(at, "expected a transition object");
        if (from)
            allowKeys(t, at, {"to", "when", "exitTime", "duration"});
        else
            allowKeys(t, at, {"to", "when", "duration", "toSelf"});
        AnimTransition tr;
        tr.to = stateRef(requireString(t, at, "to"), at + "/to");
        if (t.contains("exitTime")) {
            // The flag is separate because 0 is a valid exit time and could not also stand for
            // absence.
            tr.hasExitTime = true;
            tr.exitTime = number(t, at, "exitTime", 0, true);
            if (tr.exitTime < 0) fail(at + "/exitTime", "the exit time must not be negative");
        }
        // An absent duration counts as 0, so only an explicit non-zero blend time is refused.
        if (number(t, at, "duration", 0, false) != 0)
            fail(at + "/duration", "only 0 is supported: sprite animations switch at once");
        if (t.contains("toSelf")) {
            if (!t["toSelf"].is_boolean()) fail(at + "/toSelf", "expected true or false");
            tr.toSelf = t["toSelf"].get<bool>();
        }
        if (t.contains("when")) {
            const Json& w = t["when"];
            if (!w.is_array()) fail(at + "/when", "expected an array of conditions");
            for (size_t i = 0; i < w.size(); ++i)
                tr.when.push_back(readCondition(w[i], at + "/when/" + std::to_string(i)));
        }
        // An exit time is enough by itself, so "when" may be left out only on a transition that
        // has one.
        if (tr.when.empty() && !tr.hasExitTime)
            fail(at, "a transition needs a condition or an exit time (it would fire every frame)");
        return tr;
    }

    // Checks the type as well as the name, so a condition can rely on its parameter having the
    // matching kind. The key doubles as the type's name in the message, as in "is not a trigger".
    int paramRef(const Json& c, const std::string& at, const char* key, AnimParamType want) const {
        std::string name = requireString(c, at, key);
        int idx = c_.paramIndex(name);
        if (idx < 0) fail(at + "/" + key, "no parameter named \"" + name + "\"");
        if (c_.params_[idx].type != want) fail(at + "/" + key, "parameter \"" + name + "\" is not a " + key);
        return idx;
    }

    AnimCompare compareOp(const Json& c, const std::string& at) const {
        std::string op = requireString(c, at, "op");
        static const std::pair<const char*, AnimCompare> kOps[] = {
            {"==", AnimCompare::Eq}, {"!=", AnimCompare::Ne}, {"<", AnimCompare::Lt},
            {"<=", AnimCompare::Le}, {">", AnimCompare::Gt},  {">=", AnimCompare::Ge}};
        for (auto& [text, cmp] : kOps)
            if (op == text) return cmp;
        fail(at + "/op", "unknown comparison \"" + op + "\" (==, !=, <, <=, >, >=)");
    }

    // The key that names the parameter also selects the kind of condition. The allowed fields are
    // then narrowed to that kind, so an object with both "trigger" and "bool" is rejected as
    // having an unknown field.
    AnimCondition readCondition(const Json& c, const std::string& at) const {
        if (!c.is_object()) fail(at, "expected a condition object");
        AnimCondition cond;
        if (c.contains("trigger")) {
            allowKeys(c, at, {"trigger"});
            cond.type = AnimParamType::Trigger;
            cond.param = paramRef(c, at, "trigger", AnimParamType::Trigger);
        } else if (c.contains("bool")) {
            allowKeys(c, at, {"bool", "is"});
            cond.type = AnimParamType::Bool;
            cond.param = paramRef(c, at, "bool", AnimParamType::Bool);
            // The wanted value must be written out; there is no implied true.
            if (!c.contains("is") || !c["is"].is_boolean()) fail(at + "/is", "expected true or false");
            cond.is = c["is"].get<bool>();
        } else if (c.contains("int")) {
            allowKeys(c, at, {"int", "op", "value"});
            cond.type = AnimParamType::Int;
            cond.param = paramRef(c, at, "int", AnimParamType::Int);
            cond.cmp = compareOp(c, at);
            if (!c.contains("value") || !c["value"].is_number_integer())
                fail(at + "/value", "expected an integer");
            cond.intValue = c["value"].get<int>();
        } else if (c.contains("float")) {
            allowKeys(c, at, {"float", "op", "value"});
            cond.type = AnimParamType::Float;
            cond.param = paramRef(c, at, "float", AnimParamType::Float);
            cond.cmp = compareOp(c, at);
            cond.floatValue = static_cast<float>(number(c, at, "value", 0, true));
        } else {
            fail(at, "expected one of \"trigger\", \"bool\", \"int\", \"float\"");
        }
        return cond;
    }

    // Splits the state's events and exit-time tests into the per-loop and the one-time timelines.
    void buildTimeline(AnimState& st) const {
        // A point carries either an event index or a transition index, with -1 in the other place.
        // These are positions in the state's vectors, so neither vector may be reordered after
        // this step.
        for (size_t i = 0; i < st.events.size(); ++i) {
            AnimPoint p{st.events[i].time, static_cast<int>(i), -1};
            (st.loop ? st.repeating : st.once).push_back(p);
        }
        for (size_t i = 0; i < st.transitions.size(); ++i) {
            const AnimTransition& tr = st.transitions[i];
            if (!tr.hasExitTime) continue;
            // Exit times are fractions of the clip: 0.75 on a 2 second clip becomes 1.5 seconds.
            // In a looping state a fraction below 1 is tested in each pass. From 1 upward it lies
            // at or past the end of the first pass and goes to the one-time list, so 2.5 on a 0.4
            // second loop is the single point at 1 second.
            AnimPoint p{tr.exitTime * st.length, -1, static_cast<int>(i)};
            (st.loop && tr.exitTime < 1 ? st.repeating : st.once).push_back(p);
        }
        // Events before exit tests at the same time; otherwise file order (stable).
        auto byTime = [](const AnimPoint& a, const AnimPoint& b) {
            // Two points of the same kind at one time compare as equal, which leaves their order
            // to the stable sort.
            if (a.time != b.time) return a.time < b.time;
            return (a.event >= 0) && (b.event < 0);
        };
        std::stable_sort(st.repeating.begin(), st.repeating.end(), byTime);
        std::stable_sort(st.once.begin(), st.once.end(), byTime);
    }

    AnimController& c_;
    const Registry& reg_;
};

// `file` is kept for error messages, so it is set before reading starts. The result is shared as
// const, which keeps holders of the pointer from changing it through this handle.
std::shared_ptr<const AnimController> AnimController::fromJson(const std::string& name,
                                                               const std::string& file, const Json& root,
                                                               const Registry& registry) {
    auto c = std::make_shared<AnimController>();
    c->name_ = name;
    c->file_ = file;
    AnimControllerReader(*c, registry).read(root);
    return c;
}

}  // namespace engine
