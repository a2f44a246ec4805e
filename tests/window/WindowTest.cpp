// The game in a real window under an X server: clicks at every window size, the picture against the
// headless one, the letterbox bars.
#include "window/WindowHarness.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextFit.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "engine/text/Translator.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"
#include "game/boss/BossScript.h"
#include "engine/core/SceneManager.h"
#include "engine/input/GridTrace.h"
#include "engine/input/FocusNavigator.h"
#include "engine/render/UIButton.h"

namespace {

using namespace window_testing;

// The fixture comes up on a real X display, so the test reads what SDL actually chose rather than
// what was asked for.
TEST_F(Window, RunsOnTheX11DriverWithAnAcceleratedRenderer) {
    open({1280, 720, false});
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(app_->renderer().sdlRenderer(), &info), 0);
    // The flag is one bit of a mask, so a non-zero result is enough. The name is checked as well,
    // which rules out SDL's own software renderer.
    EXPECT_TRUE(info.flags & SDL_RENDERER_ACCELERATED) << info.name;
    EXPECT_STRNE(info.name, "software");
}

// Runs the same click test once per Size; each case opens its own window through the fixture.
class WindowSizes : public Window, public ::testing::WithParamInterface<Size> {};

TEST_P(WindowSizes, AClickOnAButtonsVisibleCentrePressesIt) {
    const Size size = GetParam();
    open(size);
    int w = 0, h = 0;
    // The size is read back from SDL because the click mapping needs the real window, and in
    // fullscreen that is the screen's size.
    SDL_GetWindowSize(app_->window(), &w, &h);
    if (size.fullscreen) {
        EXPECT_EQ(w, 1920);
        EXPECT_EQ(h, 1080);
    }
    engine::GameObject* button = app_->world().find("RoundMenuButton");
    ASSERT_NE(button, nullptr);
    engine::Rect r = button->get<engine::UIRect>()->screenRect();

    // Empty sky first: it must not reach the button (a doubly mapped point would).
    SDL_FPoint sky = shownAt(float(w), float(h), 640, 600);
    clickWindowAt(sky.x, sky.y);
    EXPECT_FALSE(menuOpen());

    // The button's rectangle is in the 1280 x 720 picture's coordinates, so its centre has to go
    // through shownAt before it can be clicked in window coordinates.
    SDL_FPoint centre = shownAt(float(w), float(h), r.x + r.w / 2, r.y + r.h / 2);
    clickWindowAt(centre.x, centre.y);
    EXPECT_TRUE(menuOpen()) << "window " << w << "x" << h;
}

// The cases are a window of the picture's own shape, a taller one that leaves bars, and a
// fullscreen one.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizes,
                         ::testing::Values(Size{1280, 720, false}, Size{1000, 900, false},
                                           Size{1920, 1080, true}),
                         [](const auto& info) {
                             // Builds the case name, such as 1000x900 or 1920x1080_fullscreen.
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.fullscreen ? "_fullscreen" : "");
                         });

TEST_F(Window, TheMenuDimMatchesTheHeadlessPictureBetweenBlackBars) {
    // The same round, the same draws, the menu opened by the driver (through the window's mapping).
    struct Sample {
        // A point in the picture's coordinates, with the headless colour there as the reference.
        int x, y;
        engine::Pixel p;
    };
    std::vector<Sample> samples;
    // Nine columns (20 to 340) by six rows (420 to 620) give 54 samples.
    for (int x = 20; x <= 360; x += 40)
        for (int y = 420; y <= 640; y += 40) samples.push_back({x, y, {}});
    // Opens the game afresh, brings the menu up and captures one frame. The colours are read back
    // from the renderer afterwards, so the surface is needed only during renderTo.
    auto shoot = [&](bool headless) {
        open({1000, 900, false}, headless);
        run("press RoundMenuButton\nwait 0.6\nexpect-active RoundMenu true");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        app_->renderer().setCaptureWindow(true);
        EXPECT_TRUE(app_->renderer().renderTo(s));
        SDL_FreeSurface(s);
    };
    shoot(true);
    // The reference colours must be copied out now, because the next shoot opens the game again
    // and app_ then shows the windowed run.
    for (Sample& s : samples) s.p = app_->renderer().pixel(s.x, s.y);
    shoot(false);
    int close = 0;
    for (const Sample& s : samples) {
        engine::Pixel q = app_->renderer().pixel(s.x, s.y);
        // The difference is that of the worst channel: (10, 20, 30) against (14, 20, 50) gives 20,
        // which is not close but still within the limit of 40.
        int d = std::max({std::abs(q.r - s.p.r), std::abs(q.g - s.p.g), std::abs(q.b - s.p.b)});
        if (d <= 8) ++close;
        EXPECT_LE(d, 40) << "at " << s.x << "," << s.y;
    }
    // At least nine samples in ten must be close, written without fractions: with 54 samples, 49
    // pass (490 >= 486) and 48 do not.
    EXPECT_GE(close * 10, int(samples.size()) * 9);

    // The bars above and below the picture are black, the picture between them is not.
    for (int x : {5, 500, 995})
        for (int y : {5, 100, 160, 740, 800, 895}) {
            // In a 1000 x 900 window the picture is scaled by 1000 / 1280 = 0.78125 to a height of
            // 562.5, leaving bars of 168.75 above and below. Rows up to 160 and from 740 on
            // therefore lie in the bars.
            engine::Pixel p = app_->renderer().windowPixel(x, y);
            EXPECT_EQ(p.r + p.g + p.b, 0) << "bar at " << x << "," << y;
        }
    engine::Pixel inside = app_->renderer().windowPixel(500, 300);
    EXPECT_GT(inside.r + inside.g + inside.b, 30);
}

// The size of the X screen to start, and whether a window manager runs on it; fullscreen has to
// work both ways.
struct Screen {
    int w, h;
    bool windowManager;
};

class FullscreenScreens : public Window, public ::testing::WithParamInterface<Screen> {};

TEST_P(FullscreenScreens, CoversTheScreenTakesClicksAndF11GoesBackAndForth) {
    const Screen sc = GetParam();
    // Replaces the fixture's server with one of the wanted size; the string reads width, height
    // and colour depth, as in 1280x720x24.
    server_ = std::make_unique<XServer>(std::to_string(sc.w) + "x" + std::to_string(sc.h) + "x24");
    ASSERT_FALSE(server_->display().empty());
    // This has to precede open(), since the X connection is made to whatever DISPLAY names at that
    // time.
    setenv("DISPLAY", server_->display().c_str(), 1);
    // The window manager is started only for the cases that want one, and a machine without one
    // skips them instead of failing.
    if (sc.windowManager && !server_->startWindowManager()) GTEST_SKIP() << "no window manager installed";

    // Both a window size and fullscreen are requested: the screen's size must win now, and 1000 x
    // 600 must come back after F11.
    open({1000, 600, true});
    settle();
    Geometry g = realGeometry();
    EXPECT_EQ(g.w, sc.w);
    EXPECT_EQ(g.h, sc.h);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    // Taken once and used again after F11, because the rectangle belongs to the picture and not to
    // the window.
    engine::Rect r = menuButton();
    clickScreenPoint(g, 640, 600);  // empty sky: nothing
    EXPECT_FALSE(menuOpen());
    clickScreenPoint(g, r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_TRUE(menuOpen()) << "fullscreen on " << sc.w << "x" << sc.h;

    pressF11();
    EXPECT_FALSE(app_->fullscreen());
    // The geometry is read again after each switch, as clicks worked out from the old one would
    // land in the wrong place.
    g = realGeometry();
    EXPECT_EQ(g.w, 1000);
    EXPECT_EQ(g.h, 600);
    // Loading the scene again closes the menu that the first click opened; otherwise the next
    // check would pass without any click.
    run("load 7\nwait 0.5");
    ASSERT_FALSE(menuOpen());
    clickScreenPoint(g, r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_TRUE(menuOpen()) << "back in a window on " << sc.w << "x" << sc.h;

    pressF11();
    EXPECT_TRUE(app_->fullscreen());
    g = realGeometry();
    EXPECT_EQ(g.w, sc.w);
    EXPECT_EQ(g.h, sc.h);
}

INSTANTIATE_TEST_SUITE_P(Screens, FullscreenScreens,
                         ::testing::Values(Screen{1280, 720, false}, Screen{1920, 1080, false},
                                           Screen{1280, 720, true}, Screen{1920, 1080, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.windowManager ? "_with_wm" : "_no_wm");
                         });

TEST_F(Window, TheFullscreenChoiceIsKeptForTheNextStart) {
    open({1000, 600, false});
    settle();
    EXPECT_FALSE(app_->fullscreen());
    // Puts the pointer over the middle of the 1000 x 600 window before the key is sent. A result
    // of 0 means xdotool succeeded.
    ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(realGeometry().x + 500) + " " +
                           std::to_string(realGeometry().y + 300)).c_str()),
              0);
    pressF11();
    EXPECT_TRUE(app_->fullscreen());

    open({1000, 600, false});  // a new start: no --fullscreen, the kept choice decides
    settle();
    EXPECT_TRUE(app_->fullscreen());
    EXPECT_EQ(realGeometry().w, 1920);
    // Switches back so that the kept choice changes a second time; the third start then has to
    // follow the newer one.
    pressF11();

    open({1000, 600, false});
    settle();
    EXPECT_FALSE(app_->fullscreen());
    EXPECT_EQ(realGeometry().w, 1000);
}

TEST_F(Window, TheVolumesReachTheMixerAtOnceAndAreKept) {
    open({1000, 600, false});
    if (app_->recorder()) GTEST_SKIP() << "no audio device (CTest sets SDL's dummy audio driver)";
    engine::Settings s = app_->settings().get();
    s.musicVolume = 40;
    s.effectsVolume = 0;
    app_->settings().set(s);
    // An argument of -1 only asks for the volume. With MIX_MAX_VOLUME at 128, 40 percent is 5120 /
    // 100, cut to 51 by integer division.
    EXPECT_EQ(Mix_VolumeMusic(-1), 40 * MIX_MAX_VOLUME / 100);
    EXPECT_FLOAT_EQ(app_->audio().effectsVolume(), 0.0f);
    // Nothing is set after this start, so the volume can only come from the kept settings.
    open({1000, 600, false});
    EXPECT_EQ(Mix_VolumeMusic(-1), 40 * MIX_MAX_VOLUME / 100);
}

// The language row of the round's settings panel, pressed as a player clicks it: the choice shows in
// the next frame and is the language of the next start, the window's own choice from then on.
TEST_F(Window, TheLanguageChoiceIsKeptForTheNextStart) {
    // Returns the text really drawn for the object at path, found by matching the recorded text's
    // source with its UIText. The result is empty if the object is missing, has no text or was not
    // drawn.
    auto shown = [&](const std::string& path) {
        engine::GameObject* o = driver_->resolve(path, true);
        const auto* text = o ? o->get<engine::UIText>() : nullptr;
        std::vector<engine::ShownText> texts;
        app_->renderer().recordTexts(&texts);
        app_->renderer().render();
        // Recording is switched off before texts goes out of scope, as the renderer was given its
        // address.
        app_->renderer().recordTexts(nullptr);
        for (const engine::ShownText& t : texts)
            if (text && t.source == text) return t.text;
        return std::string();
    };
    constexpr const char* kPanel = "BattleRound/Canvas/RoundMenu/DesktopSettings/Body";
    const std::string label = std::string(kPanel) + "/Language/Label";
    auto switchLanguage = [&] {
        run(std::string("press RoundMenuButton\nwait 1\npress SettingsButton\nwait 1\npress ") + kPanel +
            "/Language/Switch");
    };
    open({1280, 720, false});
    const std::string first = app_->translator().language();  // the system's, on a first start
    // Always differs from first: English turns to Korean, and whatever else the system has turns
    // to English.
    const std::string other = first == "en" ? "ko" : "en";
    switchLanguage();
    EXPECT_EQ(app_->translator().language(), other);
    EXPECT_EQ(shown(label), other == "en" ? "Language" : "언어");

    open({1280, 720, false});  // a new start on the same data folder
    EXPECT_EQ(app_->translator().language(), other);
    run("press RoundMenuButton\nwait 1\npress SettingsButton\nwait 1");
    EXPECT_EQ(shown(label), other == "en" ? "Language" : "언어");
    // One press on the second start must lead back to the first language, and the third start
    // shows that this newer choice replaced the older one.
    run(std::string("press ") + kPanel + "/Language/Switch");
    EXPECT_EQ(app_->translator().language(), first);

    open({1280, 720, false});
    EXPECT_EQ(app_->translator().language(), first);
}

TEST_F(Window, TheBossDuelIsWonWithTheKeysAlone) {
    open({1280, 720, false});
    run("load 11\nwait 0.5");
    auto* boss = app_->world().findObjectOfType<game::BossScript>();
    ASSERT_NE(boss, nullptr);
    Geometry g = realGeometry();
    // Parks the pointer just inside the window's corner, so that the duel is played by keys only.
    ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(g.x + 5) + " " + std::to_string(g.y + 5)).c_str()), 0);
    // The frame limit turns a pattern that never comes into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 1500 && boss->duel.Patterning != 1; ++i) app_->frame();
    ASSERT_EQ(boss->duel.Patterning, 1) << "the first pattern was shown";
    // A copy, so the order being traced stays fixed while further frames run.
    const std::vector<int32_t> pattern = boss->duel.Lineorder;
    traceOnKeypad(pattern);
    bool matched = false;
    // Stops at the first frame that reports success, so the result is held even if the flag is
    // cleared later. The delays give the keys at least 600 ms to take effect.
    for (int i = 0; i < 60 && !matched; ++i) {
        SDL_Delay(10);
        app_->frame();
        matched = boss->duel.PatternStageSuccess;
    }
    EXPECT_TRUE(matched) << "pattern of " << pattern.size() << " cubes traced by the keypad";
}

TEST_F(Window, TheHubIsWalkedWithArrowsAndEnterOpensTheShop) {
    open({1280, 720, false});
    run("load 1\nwait 1");
    Geometry g = realGeometry();
    ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(g.x + 5) + " " + std::to_string(g.y + 5)).c_str()), 0);
    settle(2);
    engine::FocusNavigator& nav = app_->focusNavigator();
    xkey("key", "Down");
    settle(2);
    ASSERT_TRUE(nav.ringShown()) << "the first arrow shows the ring";
    // Works out the way anew from wherever the focus landed, for at most 12 steps. Losing the
    // focus ends the loop too, and the checks below report it.
    for (int i = 0; i < 12 && nav.focused() && nav.focused()->gameObject().name() != "ShopButton"; ++i) {
        engine::Rect f = nav.focused()->gameObject().get<engine::UIRect>()->screenRect();
        engine::Rect t = app_->world().find("ShopButton")->get<engine::UIRect>()->screenRect();
        const float dx = t.x - f.x, dy = t.y - f.y;
        // Moves along the axis with the larger gap; y grows upwards here, so a positive dy means
        // Up. With dx = -300 and dy = 120 the key is Left; equal gaps go vertical.
        xkey("key", std::abs(dx) > std::abs(dy) ? (dx > 0 ? "Right" : "Left") : (dy > 0 ? "Up" : "Down"));
        settle(2);
    }
    ASSERT_NE(nav.focused(), nullptr);
    ASSERT_EQ(nav.focused()->gameObject().name(), "ShopButton");
    xkey("key", "Return");
    bool shop = false;
    // The scene change takes some frames, so it is polled for up to 200 of them, at least a second
    // in all.
    for (int i = 0; i < 200 && !shop; ++i) {
        SDL_Delay(5);
        app_->frame();
        shop = app_->world().scenes().current() == 2;
    }
    EXPECT_TRUE(shop);
}

}  // namespace
