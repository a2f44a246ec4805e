/*
 * Feeds hand-made SDL events into the engine's input and checks the touches, the back key and the
 * button operations that result. Small helpers build one event each, with finger positions as
 * fractions of the window and mouse positions in window pixels, both with y growing downwards. A
 * ScreenMapping turns them into positions on the 1280 x 720 screen, where y grows upwards. The
 * tests send their events first, run a frame and then look at the outcome.
 */
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include <ostream>

#include "InputTestSupport.h"
#include "engine/render/ScreenMapping.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIRect.h"

namespace {

using engine::ScreenMapping;
using engine::TouchPhase;
using engine::Vec2;

// SDL reports fingers from 0 to 1 across the window: (0.25, 0.5) in a 1280 x 720 window becomes
// the screen position (320, 360).
SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// The value of which tells a real mouse, 0 in these tests, from SDL_TOUCH_MOUSEID, which marks
// mouse events that SDL makes out of fingers.
SDL_Event mouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Set repeat for the extra key-down events that come while a key is held; these must not count as
// new presses.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct SeenTouch {
    int id;
    Vec2 position;
    TouchPhase phase;
    friend bool operator==(const SeenTouch&, const SeenTouch&) = default;
    // Lets gtest print both lists in readable form when they differ.
    friend std::ostream& operator<<(std::ostream& os, const SeenTouch& t) {
        return os << "{id " << t.id << " at " << t.position.x << "," << t.position.y << " phase "
                  << int(t.phase) << "}";
    }
};

struct SdlCase {
    // Becomes part of the test's name, so gtest needs it to be unique and made of letters, digits
    // and underscores.
    const char* name;
    ScreenMapping mapping;
    std::vector<SDL_Event> events;
    std::vector<SeenTouch> touches;  // the frame view after one frame
};

// gtest finds this through the namespace of SdlCase, so the two must stay together.
void PrintTo(const SdlCase& c, std::ostream* os) {
    *os << c.name;
}

// The window has the size of the screen, so the scale is 1 and only y flips: window y 20 is screen
// y 700.
const ScreenMapping kPlain = ScreenMapping::letterbox(1280, 720);
// 1920 x 1200 fits 1280 x 720 at 1.5 with bars of 60 pixels above and below.
const ScreenMapping kTall = ScreenMapping::letterbox(1920, 1200);
// Must differ from SDL_MOUSE_TOUCHID, or the fingers would pass for copies of the mouse, and from
// the 8 that serves as a second device below.
constexpr SDL_TouchID kScreen = 7;

class SdlTouches : public ::testing::TestWithParam<SdlCase> {};

TEST_P(SdlTouches, FingersAndTheMouseBecomeTouchesCountedOnce) {
    const SdlCase& c = GetParam();
    inputtest::Fixture fx;
    // All events of a case arrive before a single frame, so a finger that goes down and up again
    // shows as one touch, already Ended.
    for (const SDL_Event& e : c.events) fx.input.handleSdlEvent(e, c.mapping);
    fx.frames(1);
    std::vector<SeenTouch> seen;
    for (const engine::Touch& t : fx.input.touches()) seen.push_back({t.id, t.position, t.phase});
    EXPECT_EQ(seen, c.touches);
}

// A lifted finger frees its id within the frame: finger 100 gets 0, finger 200 gets 1, and after
// 100 lifts, the finger on device 8 gets 0 again, so 0 is listed twice. In the tall window, y 60
// is the lower edge of the top bar and maps to 720. A finger at 0.025 of 1200 is at pixel 30,
// inside the bar, and maps to 740: positions in the bars are kept, beyond the screen's range.
INSTANTIATE_TEST_SUITE_P(
    Events, SdlTouches,
    ::testing::Values(
        SdlCase{"FingerWithTheMouseCopySdlMakes",
                kPlain,
                {finger(SDL_FINGERDOWN, kScreen, 41, 0.5f, 0.5f),
                 mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 640, 360),
                 finger(SDL_FINGERUP, kScreen, 41, 0.5f, 0.5f),
                 mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 640, 360)},
                {{0, {640, 360}, TouchPhase::Ended}}},
        SdlCase{"MouseWithTheFingerCopySdlMakes",
                kPlain,
                {mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 0, 0),
                 finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0, 0), mouseMotion(0, 10, 20),
                 finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f)},
                {{engine::Input::kMouseId, {10, 700}, TouchPhase::Began}}},
        SdlCase{
            "OtherButtonsAndBareMotionAreNoTouch",
            kPlain,
            {mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 5, 5), mouseMotion(0, 10, 10),
             mouseButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 5, 5),
             finger(SDL_FINGERMOTION, kScreen, 3, 0.2f, 0.2f), finger(SDL_FINGERUP, kScreen, 3, 0.2f, 0.2f)},
            {}},
        SdlCase{"FingersTakeTheLowestFreeId",
                kPlain,
                {finger(SDL_FINGERDOWN, kScreen, 100, 0, 0), finger(SDL_FINGERDOWN, kScreen, 200, 1, 1),
                 finger(SDL_FINGERUP, kScreen, 100, 0, 0), finger(SDL_FINGERDOWN, 8, 100, 0.25f, 0.5f)},
                {{0, {0, 720}, TouchPhase::Ended},
                 {1, {1280, 0}, TouchPhase::Began},
                 {0, {320, 360}, TouchPhase::Began}}},
        SdlCase{
            "LetterboxedWindow",
            kTall,
            {mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 960, 60),
             finger(SDL_FINGERDOWN, kScreen, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, kScreen, 2, 0, 0.025f)},
            {{engine::Input::kMouseId, {640, 720}, TouchPhase::Began},
             {0, {640, 360}, TouchPhase::Began},
             {1, {0, 740}, TouchPhase::Began}}}),
    [](const ::testing::TestParamInfo<SdlCase>& info) { return std::string(info.param.name); });

TEST(ScreenMapping, NonPositiveWindowSizesMapOneToOne) {
    // Such sizes give no usable scale, so the mapping falls back to 1 and just flips y: 720 - 100
    // = 620.
    for (auto [w, h] : {std::pair{0.0f, 720.0f}, std::pair{1280.0f, -1.0f}}) {
        ScreenMapping m = ScreenMapping::letterbox(w, h);
        EXPECT_EQ(m.windowToScreen(100, 100), (Vec2{100, 620}));
    }
}

TEST(SdlBackKey, EscapeAndTheAndroidBackKeyPressBackOnce) {
    struct Row {
        SDL_Event e;
        bool back;
    };
    for (const Row& r : {Row{key(SDL_KEYDOWN, SDLK_ESCAPE), true}, Row{key(SDL_KEYDOWN, SDLK_AC_BACK), true},
                         Row{key(SDL_KEYDOWN, SDLK_ESCAPE, true), false},
                         Row{key(SDL_KEYUP, SDLK_ESCAPE), false}, Row{key(SDL_KEYDOWN, SDLK_a), false}}) {
        // A new fixture for each row, so that a press from one row cannot show up in the next.
        inputtest::Fixture fx;
        fx.input.handleSdlEvent(r.e, kPlain);
        fx.frames(1);
        EXPECT_EQ(fx.input.backPressed(), r.back) << "key " << r.e.key.keysym.sym << " event " << r.e.type;
        fx.frames(1);
        EXPECT_FALSE(fx.input.backPressed());
    }
}

struct Said : engine::Component {
    std::vector<std::string>* out = nullptr;
    std::string_view typeName() const override { return "Said"; }
    // Writes through out without a null check, so out must be set before an operation is invoked.
    void Say(std::string s) { out->push_back(s); }
};

TEST(SdlFocus, LosingTheWindowEndsHeldTouchesWithoutAClick) {
    // Both ways of leaving must act alike: the window losing focus, and the app going to the
    // background, which is an event type of its own without window data.
    SDL_Event away[2] = {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), SDL_Event{}};
    away[1].type = SDL_APP_WILLENTERBACKGROUND;
    for (const SDL_Event& leave : away) {
        inputtest::Fixture fx;
        std::vector<std::string> said;
        fx.registry.op<Said>("Said", "Say", &Said::Say);
        auto& canvas = fx.world.create("Canvas");
        canvas.add<engine::Canvas>();
        auto& o = fx.world.create("Button", &canvas);
        auto& r = o.add<engine::UIRect>();
        // Puts the button in the bottom left corner of the canvas, where the finger lands below:
        // (0.01, 0.99) maps to about (12.8, 7.2).
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        o.add<Said>().out = &said;
        auto& b = o.add<engine::UIButton>();
        b.onUp = {fx.registry.bind("Said.Say", std::string("up"))};
        b.onClick = {fx.registry.bind("Said.Say", std::string("click"))};
        fx.world.flushPending();

        fx.input.handleSdlEvent(finger(SDL_FINGERDOWN, kScreen, 5, 0.01f, 0.99f), kPlain);
        // A second held touch, well away from the button, so the loss has to end the mouse as well
        // as the finger.
        fx.input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 1000, 100), kPlain);
        fx.frames(1);
        ASSERT_TRUE(b.pressed());
        fx.input.handleSdlEvent(leave, kPlain);
        fx.frames(1);
        // The button gets its up operation, so it does not stay pressed, but leaving the window
        // must not count as a click.
        EXPECT_EQ(said, (std::vector<std::string>{"up"}));
        EXPECT_TRUE(fx.input.pointerReleased());
        // Ended touches stay listed for the frame in which they end, so both are still counted
        // here.
        EXPECT_EQ(fx.input.touchCount(), 2);
        for (const engine::Touch& t : fx.input.touches()) EXPECT_TRUE(t.released);

        // The ends of the lost touches arrive later and are no second release.
        fx.input.handleSdlEvent(finger(SDL_FINGERUP, kScreen, 5, 0.01f, 0.99f), kPlain);
        fx.input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 1000, 100), kPlain);
        fx.frames(1);
        EXPECT_FALSE(fx.input.pointerReleased());
        EXPECT_EQ(fx.input.touchCount(), 0);

        fx.input.handleSdlEvent(finger(SDL_FINGERDOWN, kScreen, 5, 0.5f, 0.5f), kPlain);
        fx.frames(1);
        ASSERT_EQ(fx.input.touchCount(), 1);
        // The same SDL finger comes back as a new press with id 0, which shows that the loss and
        // the late finger-up left no id taken.
        EXPECT_EQ(fx.input.touch(0).id, 0);
        EXPECT_TRUE(fx.input.pointerWentDown());
    }
}

}  // namespace
