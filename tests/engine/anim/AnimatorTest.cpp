/*
 * Checks how an animator moves between states, fires events and applies tracks. Most tests share
 * one controller: they set parameters, step the world by chosen frame times and compare the state,
 * the normalized time or the recorded calls. Within a frame, a transition on conditions is taken
 * before time advances, so the new state already plays in that frame, while an exit-time
 * transition follows the events the frame has crossed. Later tests use small controllers of their
 * own for destruction during events and for sprites, colours and positions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestSupport.h"
#include "engine/core/AssetError.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

using namespace animtest;
using engine::Animator;

namespace {

// idle (loop 1 s) -> attack on "go"; attack (0.5 s) back to idle at its end; run while "run"; run
// leaves for attack on "go" only half-way through a loop; dead from anywhere on "die".
const char* kController = R"({
  "parameters": {"go": "trigger", "die": "trigger", "run": "bool", "phase": "int",
                 "blend": {"type": "float", "default": 0.5}},
  "defaultState": "idle",
  "states": [
    {"name": "idle", "length": 1, "loop": true,
     "events": [{"time": 0.5, "op": "Probe.Mark", "arg": "idle.5"}, {"time": 0, "op": "Probe.Mark", "arg": "idle0"}],
     "transitions": [{"to": "attack", "when": [{"trigger": "go"}]},
                     {"to": "run", "when": [{"bool": "run", "is": true}]},
                     {"to": "fast", "when": [{"int": "phase", "op": ">=", "value": 2}]},
                     {"to": "dead", "when": [{"float": "blend", "op": "<", "value": 0.25}]}]},
    {"name": "attack", "length": 0.5,
     "events": [{"time": 0, "op": "Probe.Mark", "arg": "atk0"}, {"time": 0.25, "op": "Probe.Count", "arg": 7},
                {"time": 0.5, "op": "Probe.Mark", "arg": "atkEnd"}],
     "transitions": [{"to": "idle", "exitTime": 1, "duration": 0}]},
    {"name": "run", "length": 1, "loop": true,
     "transitions": [{"to": "idle", "when": [{"bool": "run", "is": false}]},
                     {"to": "attack", "when": [{"trigger": "go"}], "exitTime": 0.5}]},
    {"name": "fast", "length": 1, "speed": 2},
    {"name": "dead", "length": 1}
  ],
  "anyState": [{"to": "dead", "when": [{"trigger": "die"}], "toSelf": false}]
})";

// Starts in idle at time 0 with nothing recorded; the first step fires idle's time-0 event. The
// world owns the animator, so the pointer is valid as long as its object exists.
struct AnimFixture : Fixture {
    Animator* a = nullptr;
    AnimFixture() {
        load("test", kController);
        a = &spawn("test");
    }
};

}  // namespace

TEST(Animator, TransitionsFollowTheirConditions) {
    // The fresh fixture for each case starts in idle; run changes parameters and steps, and state
    // is where the animator has to end up.
    struct Case {
        const char* name;
        std::function<void(AnimFixture&)> run;
        const char* state;
    } cases[] = {
        {"trigger leads to attack", [](AnimFixture& f) { f.a->setTrigger("go"), f.step(0.1); }, "attack"},
        {"reset trigger is not taken",
         [](AnimFixture& f) { f.a->setTrigger("go"), f.a->resetTrigger("go"), f.step(0.1); }, "idle"},
        {"bool true leads to run", [](AnimFixture& f) { f.a->setBool("run", true), f.step(0.1); }, "run"},
        {"bool false leads back",
         [](AnimFixture& f) {
             f.a->setBool("run", true), f.step(0.1), f.a->setBool("run", false), f.step(0.1);
         },
         "idle"},
        {"int below the bound stays", [](AnimFixture& f) { f.a->setInteger("phase", 1), f.step(0.1); },
         "idle"},
        {"int at the bound moves", [](AnimFixture& f) { f.a->setInteger("phase", 2), f.step(0.1); }, "fast"},
        {"float default holds", [](AnimFixture& f) { f.step(0.1); }, "idle"},
        {"float below the bound moves", [](AnimFixture& f) { f.a->setFloat("blend", 0.2f), f.step(0.1); },
         "dead"},
        {"any state from run",
         [](AnimFixture& f) { f.a->setBool("run", true), f.step(0.1), f.a->setTrigger("die"), f.step(0.1); },
         "dead"},
        // The frame that takes a transition already plays the new state: after three frames attack is at
        // 0.375.
        {"attack still running before its end",
         [](AnimFixture& f) { f.a->setTrigger("go"), f.step(0.125, 3); }, "attack"},
        {"attack returns at its exit time", [](AnimFixture& f) { f.a->setTrigger("go"), f.step(0.125, 4); },
         "idle"},
        {"exit-time transition waits for the crossing",
         [](AnimFixture& f) {
             // Run is at 0.1 after its first frame and at 0.4 after three more. The trigger is set
             // but the exit time of 0.5 has not been reached, so it waits.
             f.a->setBool("run", true), f.step(0.1), f.a->setTrigger("go"), f.step(0.1, 3);
         },
         "run"},
        {"exit-time transition taken at the crossing",
         [](AnimFixture& f) {
             // Three more frames than above take run past 0.5, where the waiting trigger is
             // accepted. Attack has then played for less than its 0.5 s and has not returned to
             // idle.
             f.a->setBool("run", true), f.step(0.1), f.a->setTrigger("go"), f.step(0.1, 6);
         },
         "attack"},
        {"play jumps", [](AnimFixture& f) { f.a->play("fast"), f.step(0.1); }, "fast"},
    };
    for (auto& c : cases) {
        AnimFixture f;
        c.run(f);
        EXPECT_EQ(f.a->currentStateName(), c.state) << c.name;
        EXPECT_TRUE(f.a->isInState(c.state)) << c.name;
    }
}

TEST(Animator, TriggerStaysSetUntilATransitionConsumesIt) {
    AnimFixture f;
    f.a->setTrigger("die");
    f.step(0.1);
    ASSERT_TRUE(f.a->isInState("dead"));
    EXPECT_FALSE(f.a->getTrigger("die")) << "consumed by the transition";
    f.a->setTrigger("go");   // dead has no way out: nothing consumes it
    f.a->setTrigger("die");  // the any-state transition does not restart dead (toSelf false)
    // Thirty frames of 0.1 s add 3.0 to the 0.1 already played. Dead does not loop, yet its
    // normalized time goes on past 1, so a restart would show as a smaller value.
    f.step(0.1, 30);
    EXPECT_TRUE(f.a->getTrigger("go"));
    EXPECT_TRUE(f.a->getTrigger("die"));
    EXPECT_NEAR(f.a->normalizedTime(), 3.1, 1e-9) << "dead was not restarted";
    // Both triggers are still set here. Idle could leave for attack on go, but the any-state
    // transition is tested first and consumes die alone.
    f.a->play("idle");
    f.step(0.1);
    EXPECT_TRUE(f.a->isInState("dead")) << "any state comes first and takes the old trigger";
    EXPECT_FALSE(f.a->getTrigger("die"));
    EXPECT_TRUE(f.a->getTrigger("go"));
}

TEST(Animator, SpeedScalesTimeAndZeroFreezesEverything) {
    AnimFixture f;
    f.step(0.25);
    EXPECT_DOUBLE_EQ(f.a->normalizedTime(), 0.25);
    f.a->setSpeed(2);
    // At speed 2 this frame counts as 0.5 s, which takes idle from 0.25 to 0.75.
    f.step(0.25);
    EXPECT_DOUBLE_EQ(f.a->normalizedTime(), 0.75);

    f.a->setSpeed(0);
    f.calls.clear();
    f.a->setTrigger("go");
    // These 5 s would cross several idle events and take the waiting trigger if frozen frames were
    // evaluated.
    f.step(0.25, 20);
    EXPECT_DOUBLE_EQ(f.a->normalizedTime(), 0.75) << "no time passes";
    EXPECT_TRUE(f.a->isInState("idle")) << "no transition";
    EXPECT_TRUE(f.a->getTrigger("go"));
    EXPECT_TRUE(f.calls.empty()) << "no event";
    f.a->setSpeed(1);
    // The trigger set during the freeze is taken in the first moving frame. Its single call shows
    // that the frozen time is not made up for.
    f.step(0.1);
    EXPECT_TRUE(f.a->isInState("attack"));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"atk0"}));

    f.a->setSpeed(-1);
    EXPECT_EQ(f.a->speed(), 0) << "a negative speed freezes";

    // The state's own multiplier stacks on the animator's.
    f.a->setSpeed(1);
    f.a->play("fast");
    // 0.125 s times the animator's 1 times the state's 2 gives 0.25.
    f.step(0.125);
    EXPECT_DOUBLE_EQ(f.a->normalizedTime(), 0.25);
}

TEST(Animator, EventsFireOncePerCrossing) {
    // An event fires when the played time reaches it, including a frame that ends exactly on it.
    // Eight quarter frames therefore give five calls, at 0, 0.5, 1, 1.5 and 2. A frame of 2.6 s
    // catches up on six calls, in time order although the controller lists idle.5 first.
    struct Case {
        const char* name;
        std::vector<double> frames;  // frame times; a value <= 0 sets the speed to -value instead
        std::vector<std::string> calls;
    } cases[] = {
        {"entry fires the time-0 event", {0.1}, {"idle0"}},
        {"quarter frames over two loops",
         {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
         {"idle0", "idle.5", "idle0", "idle.5", "idle0"}},
        {"one frame crossing several loops",
         {2.6},
         {"idle0", "idle.5", "idle0", "idle.5", "idle0", "idle.5"}},
        {"a frame ending on the event", {0.5, 0.5}, {"idle0", "idle.5", "idle0"}},
        {"speed raised before the crossing", {0.25, -4, 0.1}, {"idle0", "idle.5"}},
        {"frozen at the event", {0.25, -0, 0.5, 0.5}, {"idle0"}},
    };
    for (auto& c : cases) {
        AnimFixture f;
        // Zero goes to the speed branch, so -0 in the table freezes the animator. The entry -4
        // sets speed 4, and the 0.1 s after it count as 0.4 and carry idle from 0.25 to 0.65, past
        // its event.
        for (double dt : c.frames)
            if (dt > 0)
                f.step(dt);
            else
                f.a->setSpeed(static_cast<float>(-dt));
        EXPECT_EQ(f.calls, c.calls) << c.name;
    }

    // Sixty frames a second for almost two loops: each event twice, never doubled on a boundary.
    AnimFixture f;
    // 119 frames end at about 1.983 s, just short of the third idle0 at 2 s. Since 1/60 is not
    // exact in binary, this also tests that rounding near 0.5 and 1 neither repeats nor drops an
    // event.
    f.step(1.0 / 60, 119);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"idle0", "idle.5", "idle0", "idle.5"}));
}

TEST(Animator, EventsCallTheOperationWithItsArgumentBeforeTheExitTransition) {
    AnimFixture f;
    f.step(0.1);
    f.calls.clear();
    f.a->setTrigger("go");
    f.step(0.1, 6);  // attack ends with the fifth frame; the sixth runs in idle
    // atkEnd lies at 0.5, the very time at which attack exits, so the exit has to wait until the
    // event has fired.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"atk0", "Count 7", "atkEnd", "idle0"}));
    EXPECT_TRUE(f.a->isInState("idle"));
    // Idle began at 0 when attack ended and has played just the sixth frame.
    EXPECT_NEAR(f.a->normalizedTime(), 0.1, 1e-9);
}

TEST(Animator, EventOnAnObjectWithoutTheClassIsLoggedOnce) {
    AnimFixture f;
    // This object has an animator but no probe, so the operations in its events have nothing to
    // run on.
    auto& bare = f.world.create("bare");
    auto& b = bare.add<Animator>();
    b.setController(f.controllers.find("test"));
    f.world.flushPending();
    // Two seconds cross idle0 three times and idle.5 twice on the bare object, enough for repeated
    // log lines to show up.
    f.step(0.25, 8);
    int lines = 0;
    for (auto& l : f.world.log().lines()) lines += l.find("no Probe component") != std::string::npos;
    EXPECT_EQ(lines, 2) << "one line per event, not per crossing";
}

TEST(Animator, UnknownNamesAtRunTimeAreIgnoredAndLoggedOnce) {
    AnimFixture f;
    // Three rounds, because a repeated mistake must not fill the log frame after frame.
    for (int i = 0; i < 3; ++i) {
        f.a->setTrigger("nope");
        f.a->setBool("go", true);  // a trigger, not a bool
        f.a->play("nowhere");
    }
    // An unknown bool reads as false. It gets a log line of its own although setTrigger has
    // already reported the same name.
    EXPECT_FALSE(f.a->getBool("nope"));
    f.step(0.1);
    // Had setBool set the trigger go, this step would have led to attack.
    EXPECT_TRUE(f.a->isInState("idle"));
    int lines = 0;
    for (auto& l : f.world.log().lines()) lines += l.find("ignored") != std::string::npos;
    EXPECT_EQ(lines, 4);  // setTrigger, setBool, play, getBool
}

namespace {

// Both events are due at 0.2. The first destroys the object, so "after" must not be recorded.
const char* kKiller = R"({
  "defaultState": "s",
  "states": [{"name": "s", "length": 1, "loop": true,
              "events": [{"time": 0.2, "op": "Probe.Kill"}, {"time": 0.2, "op": "Probe.Mark", "arg": "after"}]}]
})";
// Its event destroys another object, which the test makes one whose animator comes later in the
// same pass.
const char* kSmasher = R"({
  "defaultState": "s",
  "states": [{"name": "s", "length": 1, "loop": true, "events": [{"time": 0.2, "op": "Probe.Smash"}]}]
})";
// A loop of 0.1 s ticks in nearly every step, so an animator that survives its destruction would
// soon be noticed.
const char* kTicker = R"({
  "defaultState": "s",
  "states": [{"name": "s", "length": 0.1, "loop": true, "events": [{"time": 0, "op": "Probe.Mark", "arg": "tick"}]}]
})";

}  // namespace

// The spawn order matters: the animators run in that order, and the victim has to come after the
// smasher for its tick to be still ahead when it is destroyed.
TEST(Animator, EventsThatDestroyAnimatorsStopThemAtOnce) {
    Fixture f;
    f.load("killer", kKiller);
    f.load("smasher", kSmasher);
    f.load("ticker", kTicker);
    f.spawn("killer", "k");
    Animator& smasher = f.spawn("smasher", "s");
    Animator& victim = f.spawn("ticker", "v");
    smasher.gameObject().get<Probe>()->victim = victim.gameObject().ref();
    // Stops short of 0.2, so nothing has been destroyed yet; the ticks so far are cleared below.
    f.step(0.15);
    f.calls.clear();
    f.step(0.1);  // k kills itself, s smashes v (later in order), v must not tick in this pass
    EXPECT_EQ(f.calls, (std::vector<std::string>{"Kill", "Smash"}));
    // The smasher is the one left; the destroyed animators have also gone from the system's count.
    EXPECT_EQ(f.system.animatorCount(), 1u);
    f.calls.clear();
    // Takes the smasher from 0.25 to 1.25, past its event at 1.2 once. The victim is gone, so the
    // call has nothing to destroy.
    f.step(1);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"Smash"})) << "the smasher goes on alone";
}

TEST(Animator, SpriteFramesAndTracksApplyToTheObject) {
    Fixture f;
    f.load("walk", R"({
      "defaultState": "walk",
      "states": [{"name": "walk", "length": 0.4, "loop": true,
                  "sprites": {"fps": 10, "frames": ["w0", "w1", "w2", "w3"]},
                  "tracks": {"position": [{"t": 0, "v": [0, 0]}, {"t": 0.4, "v": [0, 1]}],
                             "alpha": [{"t": 0, "v": 1}, {"t": 0.2, "v": 0}]}}]
    })");
    auto& o = f.world.create("w");
    // The position track is an offset from this place and does not replace it.
    o.transform().setLocalPosition({2, 3, 0});
    auto& sr = o.add<engine::SpriteRenderer>();
    o.add<Animator>().setController(f.controllers.find("walk"));
    f.world.flushPending();
    // At 10 frames a second a picture lasts 0.1 s, so 0.05 s still shows the first.
    f.step(0.05);
    EXPECT_EQ(sr.sprite, "w0");
    f.step(0.1);  // 0.15
    EXPECT_EQ(sr.sprite, "w1");
    // The alpha falls from 1 to 0 over 0.2 s: 1 - 0.15 / 0.2 = 0.25.
    EXPECT_FLOAT_EQ(sr.color.a, 0.25f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 2);
    // The track has risen 0.15 / 0.4 = 0.375 above the starting 3.
    EXPECT_NEAR(o.transform().localPosition().y, 3.375f, 1e-6);
    // 0.45 s is 0.05 s into the second loop, so the pictures start again.
    f.step(0.3);  // 0.45: second loop
    EXPECT_EQ(sr.sprite, "w0");
}

TEST(Animator, BuiltFromDataWithSpeedAndBadControllerNameIsAnError) {
    Fixture f;
    f.load("test", kController);
    f.templates.add("thing", "thing.json", engine::Json::parse(R"({"name": "thing", "components": [
                        {"type": "Probe"}, {"type": "Animator", "controller": "test", "speed": 0.5}]})"));
    f.templates.add(
        "broken", "broken.json",
        engine::Json::parse(R"({"name": "b", "components": [{"type": "Animator", "controller": "nope"}]})"));
    auto& o = f.world.instantiate("thing");
    // Data cannot supply this pointer; it is set before the first step, in which idle0 fires.
    o.get<Probe>()->calls = &f.calls;
    f.world.flushPending();
    f.step(0.5);
    Animator* a = o.get<Animator>();
    ASSERT_NE(a, nullptr);
    // The speed from the data halves the 0.5 s step, so idle.5 is not reached.
    EXPECT_DOUBLE_EQ(a->normalizedTime(), 0.25);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"idle0"}));
    try {
        f.world.instantiate("broken");
        FAIL() << "expected an AssetError";
    } catch (const engine::AssetError& e) {
        // The error names the template with the bad reference and the path of the field in it, not
        // a controller file.
        EXPECT_EQ(e.file(), "broken.json");
        EXPECT_EQ(e.where(), "/components/0/controller");
    }
}

TEST(Animator, ColourTracksDriveTheSpriteOrElseTheUIImageAndText) {
    // The first three flags choose the components on the object, the last two tell which UI parts
    // the track has to colour. With a sprite present, image and text keep their own colour.
    struct Case {
        const char* name;
        bool sprite, image, text;
        bool imagePainted, textPainted;
    } cases[] = {
        {"image", false, true, false, true, false},
        {"text", false, false, true, false, true},
        {"image and text", false, true, true, true, true},
        {"a sprite takes it alone", true, true, true, false, false},
    };
    // Differs from the values the track gives, so an untouched component can be told from a
    // painted one.
    const engine::Color kept{0.2f, 0.3f, 0.4f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Colour ramps from red to green over 0.2 s; the alpha, applied after it, halves at 0.1 s.
        f.load("flash", R"({
          "defaultState": "flash",
          "states": [{"name": "flash", "length": 0.4,
                      "tracks": {"color": [{"t": 0, "v": [1, 0, 0, 1]}, {"t": 0.2, "v": "#00FF00"}],
                                 "alpha": [{"t": 0, "v": 1}, {"t": 0.2, "v": 0}]}}]
        })");
        auto& o = f.world.create("o");
        o.add<engine::UIRect>();
        engine::SpriteRenderer* sr = c.sprite ? &o.add<engine::SpriteRenderer>() : nullptr;
        engine::UIImage* img = c.image ? &o.add<engine::UIImage>() : nullptr;
        engine::UIText* txt = c.text ? &o.add<engine::UIText>() : nullptr;
        if (img) img->color = kept;
        if (txt) txt->color = kept;
        o.add<Animator>().setController(f.controllers.find("flash"));
        f.world.flushPending();
        f.step(0.1);
        // Half-way from red to green is 0.5, 0.5, 0. The colour keys both have alpha 1, so the 0.5
        // comes from the alpha track; the component's earlier colour is replaced and not
        // multiplied in.
        const engine::Color mid{0.5f, 0.5f, 0, 0.5f};
        auto expectNear = [](engine::Color got, engine::Color want, const char* what) {
            EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
            EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
            EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
            EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
        };
        if (sr) expectNear(sr->color, mid, "sprite");
        if (img) expectNear(img->color, c.imagePainted ? mid : kept, "image");
        if (txt) expectNear(txt->color, c.textPainted ? mid : kept, "text");
        // 0.3 s is past the last key at 0.2 but still inside the clip of 0.4 s.
        f.step(0.2);  // held at the last key
        if (img && c.imagePainted) expectNear(img->color, {0, 1, 0, 0}, "image at the end");
        if (txt && c.textPainted) expectNear(txt->color, {0, 1, 0, 0}, "text at the end");
    }
}

TEST(Animator, PositionTracksOnUIOffsetTheAnchoredPosition) {
    Fixture f;
    f.load("slide", R"({
      "defaultState": "slide",
      "states": [{"name": "slide", "length": 0.2,
                  "tracks": {"position": [{"t": 0, "v": [0, -40]}, {"t": 0.2, "v": [10, 0]}]}}]
    })");
    auto& o = f.world.create("ui");
    auto& r = o.add<engine::UIRect>();
    // The starting point for the track's offsets, chosen apart from the transform's position so
    // that the two cannot be confused.
    r.anchoredPosition = {100, 50};
    o.transform().setLocalPosition({1, 2, 0});
    o.add<Animator>().setController(f.controllers.find("slide"));
    f.world.flushPending();
    f.step(0.1);
    // Half-way through, the offset is (5, -20), which gives (105, 30).
    EXPECT_NEAR(r.anchoredPosition.x, 105, 1e-4f);
    EXPECT_NEAR(r.anchoredPosition.y, 30, 1e-4f);
    // The time is now past the end of the 0.2 s clip, which does not loop, so the last offset (10,
    // 0) holds.
    f.step(0.2);
    EXPECT_NEAR(r.anchoredPosition.x, 110, 1e-4f);
    EXPECT_NEAR(r.anchoredPosition.y, 50, 1e-4f);
    EXPECT_EQ(o.transform().localPosition(), (engine::Vec3{1, 2, 0})) << "the transform stays where it was";
}
