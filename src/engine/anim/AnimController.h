#pragma once
// An animation state machine read from one JSON file (assets/anim/<name>.json), validated in full when it
// is loaded: every mistake is an AssetError naming the file, the JSON path and what is wrong.
//
//   {
//     "parameters": {                       // name -> type, or {"type": ..., "default": ...}
//       "isRun": "trigger", "grounded": {"type": "bool", "default": true},
//       "phase": "int", "blend": "float"
//     },
//     "defaultState": "idle",
//     "states": [
//       { "name": "idle",
//         "length": 0.5,                    // clip length in seconds, > 0
//         "loop": true,                     // optional, default false
//         "speed": 1,                       // optional per-state multiplier >= 0, default 1
//         "sprites": {                      // optional: frames set on the object's sprite renderer
//           "fps": 12, "frames": ["knight/u0/idle_0", "knight/u0/idle_1"]
//           // or per-frame start times: "frames": [{"sprite": "a", "time": 0}, {"sprite": "b", "time": 0.1}]
//         },
//         "tracks": {                       // optional, keyframes interpolated linearly, held at the ends
//           "position": [{"t": 0, "v": [0, 0]}, {"t": 0.25, "v": [0, 0.1]}],   // offset from the rest
//           "scale":    [{"t": 0, "v": [1, 1]}],        // [x, y] or [x, y, z], absolute local scale
//           "rotation": [{"t": 0, "v": 0}],             // degrees, absolute local rotation
//           "alpha":    [{"t": 0, "v": 1}],             // sprite (or UI image and text) alpha
//           "color":    [{"t": 0, "v": [1, 1, 1, 1]}]   // the same's colour, [r, g, b, a] or "#RRGGBB[AA]"
//         },
//         "events": [{"time": 0.3, "op": "Playersc.Attack", "arg": 1}],    // arg optional: int/float/string
//         "transitions": [
//           { "to": "run",
//             "when": [{"trigger": "isRun"}, {"bool": "grounded", "is": true},
//                      {"int": "phase", "op": ">=", "value": 2}, {"float": "blend", "op": "<", "value":
//                      0.5}],
//             "exitTime": 0.9,              // optional, fraction of the clip (see below)
//             "duration": 0 }               // optional; only 0 (sprites do not blend)
//         ] }
//     ],
//     "anyState": [{"to": "death", "when": [{"trigger": "isDeath"}], "toSelf": false}]
//   }
//
// Semantics (implemented by Animator):
// - A transition needs at least one condition or an exit time; all its conditions must hold. Taking it
//   consumes (resets) the triggers it tests. Any-state transitions are tested before the state's own,
//   each list in file order; they take no exit time. "toSelf" (default true) lets an any-state transition
//   restart the state it leads to.
// - Exit time x: on a looping clip with x < 1 the transition is tested each time playback crosses
//   x, x + 1, x + 2, ... of the clip; otherwise it is tested from normalized time x on, every frame.
// - Events fire each time playback crosses their time: every loop of a looping clip, once on a clip that
//   does not loop; an event at time 0 fires when the state is entered. Events at the same time fire in
//   file order, and before a transition due at that time.
// - Operations are bound through the Registry when the file is loaded; at run time an event calls the
//   first component of the operation's class on the animated object.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"

namespace engine {

using Json = nlohmann::json;

enum class AnimParamType { Trigger, Bool, Int, Float };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Trigger;
    bool defBool = false;
    int defInt = 0;
    float defFloat = 0;
};

enum class AnimCompare { Eq, Ne, Lt, Le, Gt, Ge };

struct AnimCondition {
    int param = 0;                                // index into AnimController::params()
    AnimParamType type = AnimParamType::Trigger;  // of the parameter
    bool is = true;                               // bool conditions: the value wanted
    AnimCompare cmp = AnimCompare::Eq;            // int and float conditions
    int intValue = 0;
    float floatValue = 0;
};

struct AnimTransition {
    int to = 0;  // state index
    std::vector<AnimCondition> when;
    bool hasExitTime = false;
    double exitTime = 0;  // normalized
    bool toSelf = true;   // any-state transitions only
};

struct AnimEvent {
    double time = 0;  // clip seconds
    BoundOp op;
    int id = 0;  // unique within the controller (for once-only logging)
};

// Linear keyframes of 1 to 4 channels.
struct AnimTrack {
    int channels = 0;           // 0: no track
    std::vector<double> times;  // ascending
    std::vector<float> values;  // channels per key
    explicit operator bool() const { return channels != 0; }
    // Writes `channels` values at time t into out.
    void sample(double t, float* out) const;
};

struct AnimSpriteFrame {
    double time = 0;  // start of the frame in clip seconds
    std::string sprite;
};

// A point on a clip's timeline that the player must stop at: an event or an exit-time test.
struct AnimPoint {
    double time = 0;
    int event = -1;       // index into AnimState::events, or -1
    int transition = -1;  // index into AnimState::transitions, or -1
};

struct AnimState {
    std::string name;
    double length = 1;
    bool loop = false;
    double speed = 1;
    std::vector<AnimSpriteFrame> frames;
    AnimTrack position, scale, rotation, alpha, color;
    std::vector<AnimEvent> events;  // sorted by time (stable)
    std::vector<AnimTransition> transitions;
    // Precomputed timelines: points repeated every loop, and points passed once (absolute clip time).
    std::vector<AnimPoint> repeating;
    std::vector<AnimPoint> once;
    bool hasTracks() const { return position || scale || rotation || alpha || color; }
};

class AnimController {
  public:
    // Validates and builds a controller; `file` names the source in errors.
    static std::shared_ptr<const AnimController> fromJson(const std::string& name, const std::string& file,
                                                          const Json& root, const Registry& registry);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const std::vector<AnimParam>& params() const { return params_; }
    const std::vector<AnimState>& states() const { return states_; }
    const std::vector<AnimTransition>& anyState() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    int eventCount() const { return eventCount_; }
    // Index of a parameter or state by name, -1 when unknown.
    int paramIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

  private:
    std::string name_, file_;
    std::vector<AnimParam> params_;
    std::map<std::string, int, std::less<>> paramByName_;
    std::vector<AnimState> states_;
    std::map<std::string, int, std::less<>> stateByName_;
    std::vector<AnimTransition> anyState_;
    int defaultState_ = 0;
    int eventCount_ = 0;

    friend class AnimControllerReader;
};

}  // namespace engine
