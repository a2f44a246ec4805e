// The game in a real window under an X server: clicks at every window size, the picture against the
// headless one, the letterbox bars.
#include <SDL.h>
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
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIRect.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"

namespace {

// An Xvfb of our own on a display it picks itself (-displayfd), so parallel tests never collide.
class XServer {
  public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Size {
    int w, h;
    bool fullscreen;
};

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = std::make_unique<XServer>();
        if (server_->display().empty()) GTEST_SKIP() << "Xvfb cannot start here";
        setenv("DISPLAY", server_->display().c_str(), 1);
        std::string tmpl = (std::filesystem::temp_directory_path() / "brasswick-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        driver_.reset();
        app_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // The first battle stage with the tutorial done, in a window of the given size (or headless).
    void open(Size size, bool headless = false) {
        driver_.reset();
        app_.reset();
        setenv("SDL_VIDEODRIVER", headless ? "dummy" : "x11", 1);
        engine::AppOptions o;
        o.headless = headless;
        o.dataDir = dir_.string();
        o.width = size.w;
        o.height = size.h;
        o.fullscreen = size.fullscreen;
        o.seed = 7;
        app_ = std::make_unique<engine::Application>(o, game_);
        driver_ = std::make_unique<engine::ScenarioDriver>(*app_);
        run("start 7\nset account.Tutorialing false\nload 7\nwait 0.5");
    }
    void run(const std::string& text) {
        engine::ScenarioResult r = driver_->run(engine::parseScript(text, "window"));
        for (const std::string& f : r.failures) ADD_FAILURE() << f;
    }
    bool menuOpen() { return app_->world().find("RoundMenu") != nullptr; }

    // A real click of the X server's pointer at a point of the window, and the frames it takes to arrive.
    void clickWindowAt(float x, float y) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(app_->window(), &wx, &wy);
        std::string cmd = "xdotool mousemove " + std::to_string(wx + int(std::lround(x))) + " " +
                          std::to_string(wy + int(std::lround(y))) + " click 1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        for (int i = 0; i < 10; ++i) {
            SDL_Delay(10);
            app_->frame();
        }
    }
    // Where a screen point shows in a window of w x h: the canvas scaled to fit and centred.
    static SDL_FPoint shownAt(float w, float h, float sx, float sy) {
        float k = std::min(w / 1280.0f, h / 720.0f);
        return {(w - 1280 * k) / 2 + sx * k, (h - 720 * k) / 2 + (720 - sy) * k};
    }

    game::BrasswickGame game_;
    std::unique_ptr<XServer> server_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::ScenarioDriver> driver_;
};

TEST_F(Window, RunsOnTheX11DriverWithAnAcceleratedRenderer) {
    open({1280, 720, false});
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(app_->renderer().sdlRenderer(), &info), 0);
    EXPECT_TRUE(info.flags & SDL_RENDERER_ACCELERATED) << info.name;
    EXPECT_STRNE(info.name, "software");
}

class WindowSizes : public Window, public ::testing::WithParamInterface<Size> {};

TEST_P(WindowSizes, AClickOnAButtonsVisibleCentrePressesIt) {
    const Size size = GetParam();
    open(size);
    int w = 0, h = 0;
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

    SDL_FPoint centre = shownAt(float(w), float(h), r.x + r.w / 2, r.y + r.h / 2);
    clickWindowAt(centre.x, centre.y);
    EXPECT_TRUE(menuOpen()) << "window " << w << "x" << h;
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizes,
                         ::testing::Values(Size{1280, 720, false}, Size{1000, 900, false},
                                           Size{1920, 1080, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.fullscreen ? "_fullscreen" : "");
                         });

TEST_F(Window, TheMenuDimMatchesTheHeadlessPictureBetweenBlackBars) {
    // The same round, the same draws, the menu opened by the driver (through the window's mapping).
    struct Sample {
        int x, y;
        engine::Pixel p;
    };
    std::vector<Sample> samples;
    for (int x = 20; x <= 360; x += 40)
        for (int y = 420; y <= 640; y += 40) samples.push_back({x, y, {}});
    auto shoot = [&](bool headless) {
        open({1000, 900, false}, headless);
        run("press RoundMenuButton\nwait 0.6\nexpect-active RoundMenu true");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        app_->renderer().setCaptureWindow(true);
        EXPECT_TRUE(app_->renderer().renderTo(s));
        SDL_FreeSurface(s);
    };
    shoot(true);
    for (Sample& s : samples) s.p = app_->renderer().pixel(s.x, s.y);
    shoot(false);
    int close = 0;
    for (const Sample& s : samples) {
        engine::Pixel q = app_->renderer().pixel(s.x, s.y);
        int d = std::max({std::abs(q.r - s.p.r), std::abs(q.g - s.p.g), std::abs(q.b - s.p.b)});
        if (d <= 8) ++close;
        EXPECT_LE(d, 40) << "at " << s.x << "," << s.y;
    }
    EXPECT_GE(close * 10, int(samples.size()) * 9);

    // The bars above and below the picture are black, the picture between them is not.
    for (int x : {5, 500, 995})
        for (int y : {5, 100, 160, 740, 800, 895}) {
            engine::Pixel p = app_->renderer().windowPixel(x, y);
            EXPECT_EQ(p.r + p.g + p.b, 0) << "bar at " << x << "," << y;
        }
    engine::Pixel inside = app_->renderer().windowPixel(500, 300);
    EXPECT_GT(inside.r + inside.g + inside.b, 30);
}

}  // namespace
