#pragma once
// Plays an AnimController on its object: parameters, the current state, its clip time, events and
// transitions. Updated by the AnimationSystem in the animation phase of each frame.
//
// Data: {"type": "Animator", "controller": "knight/u0", "speed": 1}
//
// Playback speed: the frame time is multiplied by speed() and by the state's own speed. At speed 0 the
// animator is frozen: no time passes, no event fires and no transition is taken (triggers set meanwhile
// wait), so a duel frozen behind a banner starts only when its speed is set back. Negative or NaN speeds
// count as 0.
//
// Names passed at run time that the controller does not have (or of the wrong type) are ignored; each
// is logged once per animator. A trigger stays set until a transition consumes it or it is reset.
// normalizedTime() counts loops in its integer part (2.5: half-way through the third loop).
//
// Tracks on UI elements: "color" and "alpha" drive the object's SpriteRenderer, or, without one, its
// UIImage and UIText (both, when it has both); "position" offsets a UIRect's anchoredPosition (canvas
// pixels) instead of the transform; "scale" is the transform's, which UI layout and text follow.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AnimationSystem;
class SpriteRenderer;
class UIImage;
class UIText;

class Animator : public Component {
  public:
    Animator() = default;
    ~Animator() override;
    std::string_view typeName() const override { return "Animator"; }

    // Replaces the controller: parameters back to their defaults, the default state entered.
    void setController(std::shared_ptr<const AnimController> c);
    const AnimController* controller() const { return ctrl_.get(); }

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;
    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int v);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;

    float speed() const { return speed_; }
    void setSpeed(float s);

    // Name of the current state ("" without a controller).
    const std::string& currentStateName() const;
    bool isInState(std::string_view name) const;
    // Clip time of the current state over its length; counts loops.
    double normalizedTime() const;
    // Enters the state now, at time 0 (its time-0 events fire in the next update).
    void play(std::string_view stateName);

    // Advances by `dt` seconds of frame time (called by the AnimationSystem).
    void advance(double dt);

    void created() override;
    void destroyed() override;

  private:
    friend class AnimationSystem;
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    // What a pass over a stretch of the timeline ended with.
    enum class Sweep { Done, Switched, Stop };

    int param(std::string_view name, AnimParamType want, const char* what) const;
    void reportOnce(const std::string& what) const;
    bool conditionsHold(const AnimTransition& t) const;
    void take(const AnimTransition& t);
    void enter(int state);
    const AnimTransition* readyNow() const;
    Sweep sweep(double t1, double& switchedAt);
    bool fire(const AnimEvent& e);
    bool running() const;
    void applyVisuals();
    void takeRest();

    std::shared_ptr<const AnimController> ctrl_;
    std::vector<Value> values_;
    std::vector<unsigned char> eventReported_;
    mutable std::vector<std::string> reported_;
    int state_ = -1;
    double t_ = 0;        // clip seconds since the state was entered (not wrapped)
    bool fresh_ = false;  // the state's time-0 points are still due
    unsigned stateGen_ = 0;
    float speed_ = 1;
    int shownFrame_ = -1;
    bool restTaken_ = false;
    Vec3 restPos_{};
    Vec2 restAnchored_{};
    SpriteRenderer* sprite_ = nullptr;
    UIImage* image_ = nullptr;
    UIText* text_ = nullptr;
    AnimationSystem* system_ = nullptr;
};

}  // namespace engine
