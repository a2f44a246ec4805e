/*
 * Runs a state machine over clip time and writes the result to the object's sprite, transform and
 * colours. Each advance turns the frame time into a stretch of the current clip; sweep walks that
 * stretch, firing events and testing transitions, and advance repeats it with the leftover time
 * after a switch. Visuals are written once at the end, from the state and time finally reached.
 * Every state change goes through enter, whose generation counter tells a running pass that an
 * event changed the state under it. Nothing advances until created has joined the animation
 * system.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace engine {

namespace {

// Points closer than this to the start of a stretch count as already passed, so a point on a frame
// boundary fires in exactly one frame even when frame times do not add up exactly.
constexpr double kEps = 1e-9;
// A data loop (A -> B -> A on conditions that stay true) must not hang the frame.
constexpr int kMaxSwitchesPerUpdate = 16;
// A huge frame time over a tiny looping clip must not hang the frame either.
constexpr int kMaxPointsPerSweep = 10000;

// currentStateName returns a reference, so its result without a state must be an object that
// outlives the call.
const std::string kNoState;

// Eq and Ne compare floats exactly, with no tolerance, so a computed blend of 0.1f + 0.2f may fail
// an Eq test against 0.3f.
template <class T>
bool compare(AnimCompare c, T a, T b) {
    switch (c) {
        case AnimCompare::Eq:
            return a == b;
        case AnimCompare::Ne:
            return a != b;
        case AnimCompare::Lt:
            return a < b;
        case AnimCompare::Le:
            return a <= b;
        case AnimCompare::Gt:
            return a > b;
        case AnimCompare::Ge:
            return a >= b;
    }
    return false;
}

const char* typeText(AnimParamType t) {
    switch (t) {
        case AnimParamType::Trigger:
            return "trigger";
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Int:
            return "int";
        case AnimParamType::Float:
            return "float";
    }
    return "?";
}

}  // namespace

// system_ is already null if destroyed() ran or the system went first; otherwise this keeps the
// system from holding a dangling pointer.
Animator::~Animator() {
    if (system_) system_->remove(this);
}

void Animator::setController(std::shared_ptr<const AnimController> c) {
    ++stateGen_;  // a pass in progress (this was called from an event) must stop
    ctrl_ = std::move(c);
    values_.clear();
    eventReported_.clear();
    state_ = -1;
    if (!ctrl_) return;
    // One value per parameter, in the same order, because conditions index values_ directly with
    // their parameter index.
    for (const AnimParam& p : ctrl_->params()) values_.push_back({p.defBool, p.defInt, p.defFloat});
    // Sized by the event count because fire indexes it by event id. Ids are unique only within one
    // controller, so the flags start over with each new one.
    eventReported_.assign(static_cast<size_t>(ctrl_->eventCount()), 0);
    enter(ctrl_->defaultState());
}

void Animator::takeRest() {
    restPos_ = transform().localPosition();
    if (const UIRect* r = gameObject().get<UIRect>()) restAnchored_ = r->anchoredPosition;
    restTaken_ = true;
}

void Animator::created() {
    takeRest();
    system_ = world().service<AnimationSystem>();
    if (!system_) {
        world().log().write("Animator on '" + gameObject().name() +
                            "': no animation system attached; it stays still");
        return;
    }
    // Joins even without a controller: advance returns early until setController supplies one, and
    // nothing has to register again then.
    system_->add(this);
    if (!ctrl_) world().log().write("Animator on '" + gameObject().name() + "': no controller");
}

void Animator::destroyed() {
    if (system_) system_->remove(this);
    system_ = nullptr;
}

// ---- parameters -----------------------------------------------------------------------------------

void Animator::reportOnce(const std::string& what) const {
    // The whole message is the key, so one misspelt name used in both setBool and getBool is
    // logged twice, once for each call. The list is mutable because the const getters report too.
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    world().log().write("Animator on '" + gameObject().name() + "' (" +
                        (ctrl_ ? ctrl_->name() : std::string("none")) + "): " + what + "; ignored");
}

// Turns a name into an index for values_, or -1 after reporting an unknown name or a wrong type.
// Callers must test for -1: setters then do nothing and getters return false or 0.
int Animator::param(std::string_view name, AnimParamType want, const char* what) const {
    int i = ctrl_ ? ctrl_->paramIndex(name) : -1;
    if (i < 0) {
        reportOnce(std::string("unknown parameter \"") + std::string(name) + "\" (" + what + ")");
        return -1;
    }
    if (ctrl_->params()[i].type != want) {
        reportOnce(std::string("parameter \"") + std::string(name) + "\" is a " +
                   typeText(ctrl_->params()[i].type) + ", not a " + typeText(want) + " (" + what + ")");
        return -1;
    }
    return i;
}

void Animator::setTrigger(std::string_view name) {
    // Triggers share the bool slot of Value; the type check in param keeps setBool from setting a
    // trigger.
    if (int i = param(name, AnimParamType::Trigger, "setTrigger"); i >= 0) values_[i].b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = param(name, AnimParamType::Trigger, "resetTrigger"); i >= 0) values_[i].b = false;
}
bool Animator::getTrigger(std::string_view name) const {
    int i = param(name, AnimParamType::Trigger, "getTrigger");
    return i >= 0 && values_[i].b;
}
void Animator::setBool(std::string_view name, bool v) {
    if (int i = param(name, AnimParamType::Bool, "setBool"); i >= 0) values_[i].b = v;
}
bool Animator::getBool(std::string_view name) const {
    int i = param(name, AnimParamType::Bool, "getBool");
    return i >= 0 && values_[i].b;
}
void Animator::setInteger(std::string_view name, int v) {
    if (int i = param(name, AnimParamType::Int, "setInteger"); i >= 0) values_[i].i = v;
}
int Animator::getInteger(std::string_view name) const {
    int i = param(name, AnimParamType::Int, "getInteger");
    return i >= 0 ? values_[i].i : 0;
}
void Animator::setFloat(std::string_view name, float v) {
    if (int i = param(name, AnimParamType::Float, "setFloat"); i >= 0) values_[i].f = v;
}
float Animator::getFloat(std::string_view name) const {
    int i = param(name, AnimParamType::Float, "getFloat");
    return i >= 0 ? values_[i].f : 0.0f;
}

void Animator::setSpeed(float s) {
    // NaN fails both tests, and so ends up frozen like a negative speed.
    if (std::isfinite(s) && s >= 0) {
        speed_ = s;
        return;
    }
    speed_ = 0;
    reportOnce("speed " + floatText(s) + " is not a finite, non-negative number; frozen instead");
}

// ---- state ----------------------------------------------------------------------------------------

const std::string& Animator::currentStateName() const {
    return state_ >= 0 ? ctrl_->states()[state_].name : kNoState;
}

bool Animator::isInState(std::string_view name) const {
    return state_ >= 0 && ctrl_->states()[state_].name == name;
}

// t_ is not wrapped or clamped, so a clip that does not loop also goes past 1: length 0.5 and t_
// 0.75 give 1.5.
double Animator::normalizedTime() const {
    return state_ >= 0 ? t_ / ctrl_->states()[state_].length : 0.0;
}

// Playing the state already current restarts it. Triggers are left as they are, since only taking
// a transition consumes them.
void Animator::play(std::string_view stateName) {
    int i = ctrl_ ? ctrl_->stateIndex(stateName) : -1;
    if (i < 0) {
        reportOnce("unknown state \"" + std::string(stateName) + "\" (play)");
        return;
    }
    enter(i);
}

// Resets all per-state progress. The new generation makes fire stop a pass whose event led here,
// and shownFrame_ -1 forces the first sprite to be written even if its index equals the last one
// shown.
void Animator::enter(int state) {
    state_ = state;
    t_ = 0;
    fresh_ = true;
    ++stateGen_;
    shownFrame_ = -1;
}

// Only tests and consumes nothing, so a transition that fails on its second condition leaves its
// trigger set for a later try. An empty list holds, which lets a transition depend on its exit
// time alone.
bool Animator::conditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.when) {
        const Value& v = values_[c.param];
        switch (c.type) {
            case AnimParamType::Trigger:
                if (!v.b) return false;
                break;
            case AnimParamType::Bool:
                if (v.b != c.is) return false;
                break;
            case AnimParamType::Int:
                if (!compare(c.cmp, v.i, c.intValue)) return false;
                break;
            case AnimParamType::Float:
                if (!compare(c.cmp, v.f, c.floatValue)) return false;
                break;
        }
    }
    return true;
}

void Animator::take(const AnimTransition& t) {
    for (const AnimCondition& c : t.when)
        if (c.type == AnimParamType::Trigger) values_[c.param].b = false;
    enter(t.to);
}

// A transition that may be taken at the current time, not waiting for a point on the timeline.
const AnimTransition* Animator::readyNow() const {
    // The toSelf test matters for conditions that stay true: without it a bool-driven transition
    // would restart its own target again and again.
    for (const AnimTransition& t : ctrl_->anyState())
        if ((t.toSelf || t.to != state_) && conditionsHold(t)) return &t;
    const AnimState& s = ctrl_->states()[state_];
    for (const AnimTransition& t : s.transitions) {
        if (t.hasExitTime) {
            if (s.loop && t.exitTime < 1) continue;           // only where playback crosses it
            // With exit time 0.9 on a clip of 0.5 s this passes from t_ = 0.45 on, in every later
            // frame too, so conditions that become true late still count.
            if (t_ + kEps < t.exitTime * s.length) continue;  // not reached yet
        }
        if (conditionsHold(t)) return &t;
    }
    return nullptr;
}

bool Animator::running() const {
    return system_ && enabled() && !gameObject().destroyed() && gameObject().activeInHierarchy();
}

// Returns whether the pass may go on. A missing component is logged once per event id, as a
// looping clip would otherwise repeat the message every loop.
bool Animator::fire(const AnimEvent& e) {
    unsigned gen = stateGen_;
    GameObject& obj = gameObject();
    if (!invoke(e.op, obj) && !obj.destroyed() && !eventReported_[e.id]) {
        eventReported_[e.id] = 1;
        world().log().write("Animator on '" + obj.name() + "' (" + ctrl_->name() + "): event " + e.op.name +
                            " in state '" + ctrl_->states()[state_].name + "': the object has no " +
                            e.op.type + " component");
    }
    // The event may have destroyed or disabled us, or switched the state (play): stop this pass.
    return gen == stateGen_ && running();
}

// Passes the current state's points from t_ to t1: first its time-0 points if it was just entered, then
// any transition ready now, then events and exit tests in time order. On Switched, switchedAt is the
// clip time at which the old state was left.
Animator::Sweep Animator::sweep(double t1, double& switchedAt) {
    const AnimState& s = ctrl_->states()[state_];
    const double t0 = t_;
    const double L = s.length;
    const std::vector<AnimPoint>& rep = s.repeating;
    const std::vector<AnimPoint>& once = s.once;
    // Shared by both walks of this sweep. When it runs out the walk reports Done, so time still
    // moves on to t1 and the skipped points are not caught up later.
    int budget = kMaxPointsPerSweep;

    // Points in (lo, hi], lo = -inf when inclusive.
    auto walk = [&](bool inclusive, double hi) -> Sweep {
        const double lo = t0 + kEps;
        // Both ends shift by the same amount, so successive stretches neither overlap nor leave a
        // gap. If a frame ends a hair before a point at 0.3, the point fires now and the next
        // stretch's lo excludes it.
        hi += kEps;
        size_t i = 0, j = 0;
        long k = 0;
        if (!inclusive) {
            // Start one loop early: a point at the very end of a loop belongs to the previous one.
            k = std::max(0L, static_cast<long>(std::floor(lo / L)) - 1);
            while (j < once.size() && once[j].time <= lo) ++j;
        }
        // Finds the next repeating point and its unwrapped time without consuming it; i moves past
        // it only when it is taken below. A point at 0.2 with L = 0.5 comes up at 0.2, 0.7, 1.2
        // and so on.
        auto nextRep = [&](double& o) -> bool {
            if (rep.empty()) return false;
            for (;;) {
                if (i == rep.size()) {
                    i = 0;
                    ++k;
                }
                o = rep[i].time + static_cast<double>(k) * L;
                if (inclusive || o > lo) return o <= hi;
                ++i;
            }
        };
        for (;;) {
            double orep = 0;
            bool hasRep = nextRep(orep);
            bool hasOnce = j < once.size() && once[j].time <= hi;
            if (!hasRep && !hasOnce) return Sweep::Done;
            if (--budget < 0) {
                reportOnce("more than " + std::to_string(kMaxPointsPerSweep) +
                           " events and exit tests in one frame; the rest skipped");
                return Sweep::Done;
            }
            // Merges the two lists by time. On a tie the repeating point goes first, unless it is
            // an exit test and the other is an event, which keeps events ahead of transitions.
            bool takeRep = hasRep && (!hasOnce || orep < once[j].time ||
                                      (orep == once[j].time && (rep[i].event >= 0 || once[j].event < 0)));
            const AnimPoint& p = takeRep ? rep[i] : once[j];
            double o = takeRep ? orep : p.time;
            if (takeRep)
                ++i;
            else
                ++j;
            if (p.event >= 0) {
                if (!fire(s.events[p.event])) return Sweep::Stop;
            } else {
                const AnimTransition& t = s.transitions[p.transition];
                if (conditionsHold(t)) {
                    switchedAt = o;
                    take(t);
                    return Sweep::Switched;
                }
            }
        }
    };

    if (fresh_) {
        // Cleared before the walk because a time-0 event may call play, and enter then sets it
        // again for the new state; clearing it afterwards would lose that state's time-0 points.
        fresh_ = false;
        Sweep r = walk(true, t0);
        if (r != Sweep::Done) return r;
    }
    // Comes after the time-0 points, so a trigger set by one of those events can cause a switch in
    // the same frame.
    if (const AnimTransition* t = readyNow()) {
        switchedAt = t0;
        take(*t);
        return Sweep::Switched;
    }
    if (t1 > t0) {
        Sweep r = walk(false, t1);
        if (r != Sweep::Done) return r;
    }
    // Stored only once the stretch is done: an event that reads normalizedTime during the walk
    // sees the time at the start of the stretch.
    t_ = t1;
    return Sweep::Done;
}

void Animator::advance(double dt) {
    if (!ctrl_ || state_ < 0 || !running()) return;
    if (!(speed_ > 0) || !(dt > 0)) return;  // frozen: nothing advances
    double scaled = dt * speed_;             // frame time at state speed 1
    for (int switches = 0;; ++switches) {
        // On giving up, the last state entered is still fresh, so its time-0 points fire in the
        // next update.
        if (switches > kMaxSwitchesPerUpdate) {
            reportOnce("more than " + std::to_string(kMaxSwitchesPerUpdate) +
                       " transitions in one frame (conditions that stay true?); the rest waits");
            break;
        }
        const AnimState& s = ctrl_->states()[state_];
        const double t0 = t_;
        const double t1 = t0 + scaled * s.speed;
        double at = t0;
        Sweep r = sweep(t1, at);
        // The object may be destroyed or the state replaced, so nothing more is touched, visuals
        // included.
        if (r == Sweep::Stop) return;
        if (r == Sweep::Done) break;
        // Takes off the frame time the old state used, converted back from clip time. With 0.1
        // left, state speed 2 and a switch 0.1 s into the stretch, 0.05 remains for the next
        // state. At speed 0 the old state used none.
        if (s.speed > 0) scaled = std::max(0.0, scaled - (at - t0) / s.speed);
    }
    applyVisuals();
}

void Animator::applyVisuals() {
    const AnimState& s = ctrl_->states()[state_];
    if (s.frames.empty() && !s.hasTracks()) return;
    const double local = s.loop ? std::fmod(t_, s.length) : std::min(t_, s.length);
    // Components are looked up only on the first write after entering a state, and only while none
    // is cached.
    if (shownFrame_ < 0 && !sprite_) sprite_ = gameObject().get<SpriteRenderer>();
    if (shownFrame_ < 0 && !sprite_ && !image_ && !text_) {
        image_ = gameObject().get<UIImage>();
        text_ = gameObject().get<UIText>();
    }
    if (!s.frames.empty() && sprite_) {
        // upper_bound finds the first frame starting after local, so the one before it is showing:
        // starts 0, 0.1, 0.2 at local 0.1 give index 1. The clamp covers a time before the first
        // start.
        auto it = std::upper_bound(s.frames.begin(), s.frames.end(), local + kEps,
                                   [](double t, const AnimSpriteFrame& f) { return t < f.time; });
        int idx = std::max(0, static_cast<int>(it - s.frames.begin()) - 1);
        // Written only when the index changes, so a sprite set by other code stays until the next
        // frame change.
        if (idx != shownFrame_) sprite_->sprite = s.frames[idx].sprite;
        shownFrame_ = idx;
    } else {
        // Marks the lookup as done for this state, so tracks alone do not search for components
        // every frame.
        shownFrame_ = 0;
    }
    if (!s.hasTracks()) return;
    float v[4];
    Transform& tf = transform();
    // The offset is added to the stored rest, not to the current position, so it does not build up
    // over frames, and moves made by other code are overwritten while this track plays.
    if (s.position) {
        if (!restTaken_) takeRest();
        s.position.sample(local, v);
        if (UIRect* r = gameObject().get<UIRect>())
            r->anchoredPosition = {restAnchored_.x + v[0], restAnchored_.y + v[1]};
        else
            tf.setLocalPosition(
                {restPos_.x + v[0], restPos_.y + v[1], restPos_.z + (s.position.channels > 2 ? v[2] : 0.0f)});
    }
    if (s.scale) {
        s.scale.sample(local, v);
        tf.setLocalScale({v[0], v[1], s.scale.channels > 2 ? v[2] : tf.localScale().z});
    }
    if (s.rotation) {
        s.rotation.sample(local, v);
        tf.setLocalRotation(v[0]);
    }
    // Colour goes to the sprite, or else to the UI image and text on the object.
    auto paint = [&](auto&& set) {
        if (sprite_) {
            set(sprite_->color);
            return;
        }
        if (image_) set(image_->color);
        if (text_) set(text_->color);
    };
    if (s.color) {
        s.color.sample(local, v);
        paint([&](Color& c) { c = {v[0], v[1], v[2], v[3]}; });
    }
    // Must follow the colour track, which writes all four channels; this way the alpha track wins
    // when a state has both.
    if (s.alpha) {
        s.alpha.sample(local, v);
        paint([&](Color& c) { c.a = v[0]; });
    }
}

}  // namespace engine
