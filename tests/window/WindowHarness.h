#pragma once
// The game in a real window under an X server of its own: the server, the application on it, real
// clicks and keys through xdotool, and the window's geometry as the X server has it.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/GridTrace.h"
#include "engine/render/UIRect.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"

namespace window_testing {

// An Xvfb of our own on a display it picks itself (-displayfd), so parallel tests never collide.
class XServer {
  public:
    explicit XServer(const std::string& screen = "1920x1080x24") {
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
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset", "-nolisten",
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
        if (wm_ > 0) {
            kill(wm_, SIGTERM);
            waitpid(wm_, nullptr, 0);
        }
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

    // Starts a light window manager on this server; false when none is installed.
    bool startWindowManager() {
        if (std::system("command -v openbox >/dev/null 2>&1") != 0) return false;
        wm_ = fork();
        if (wm_ == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            setenv("DISPLAY", display_.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        // The manager is up once it has claimed the root window's check property.
        for (int i = 0; i < 100; ++i) {
            std::string cmd = "DISPLAY=" + display_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window";
            if (std::system(cmd.c_str()) == 0) {
                SDL_Delay(1000);  // it claims the property early in its start; let it finish that
                return true;
            }
            SDL_Delay(50);
        }
        return false;
    }

  private:
    pid_t wm_ = -1;
    pid_t pid_ = -1;
    std::string display_;
};

// A real key of the X server (xdotool sends it to the window under the pointer).
inline void xkey(const std::string& action, const std::string& key) {
    ASSERT_EQ(std::system(("xdotool " + action + " " + key).c_str()), 0) << key;
}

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
        o.sizeGiven = true;
        o.fullscreen = size.fullscreen;
        o.seed = 7;
        // A loaded machine may be slow to let the fresh server's first client in: try a few times.
        for (int attempt = 0;; ++attempt) {
            try {
                app_ = std::make_unique<engine::Application>(o, game_);
                break;
            } catch (const std::runtime_error& e) {
                if (attempt == 4 || std::string(e.what()).find("x11 not available") == std::string::npos) throw;
                SDL_Delay(200);
            }
        }
        driver_ = std::make_unique<engine::ScenarioDriver>(*app_);
        run("start 7\nset account.Tutorialing false\nload 7\nwait 0.5");
    }
    void run(const std::string& text) {
        engine::ScenarioResult r = driver_->run(engine::parseScript(text, "window"));
        for (const std::string& f : r.failures) ADD_FAILURE() << f;
    }
    bool menuOpen() { return app_->world().find("RoundMenu") != nullptr; }

    // Frames with a little real time between them, for the X server and a window manager to answer.
    void settle(int frames = 40) {
        for (int i = 0; i < frames; ++i) {
            SDL_Delay(10);
            app_->frame();
        }
    }
    // A pattern traced on the numeric keypad as a player does: each key goes down before the one
    // before it comes up, so the finger moves straight from cube to cube.
    void traceOnKeypad(const std::vector<int32_t>& pattern) {
        std::string held;
        for (int32_t cube : pattern) {
            const std::string key = std::string("KP_") + engine::GridTrace::keypadLabel(cube);
            xkey("keydown", key);
            settle(2);
            if (!held.empty()) xkey("keyup", held);
            held = key;
            settle(engine::GridTrace::kFramesPerCell * 2);
        }
        xkey("keyup", held);
    }
    // The window as the X server has it (not as SDL believes it is): absolute place and size.
    struct Geometry {
        int x = -1, y = -1, w = -1, h = -1;
    };
    Geometry realGeometry() {
        Geometry g;
        std::string cmd = "xwininfo -name Brasswick 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return g;
        char line[256];
        while (fgets(line, sizeof line, p)) {
            std::sscanf(line, " Absolute upper-left X: %d", &g.x);
            std::sscanf(line, " Absolute upper-left Y: %d", &g.y);
            std::sscanf(line, " Width: %d", &g.w);
            std::sscanf(line, " Height: %d", &g.h);
        }
        pclose(p);
        return g;
    }
    // A real click at a screen point of the game, placed from the window's real geometry.
    void clickScreenPoint(const Geometry& g, float sx, float sy) {
        SDL_FPoint at = shownAt(float(g.w), float(g.h), sx, sy);
        std::string cmd = "xdotool mousemove " + std::to_string(g.x + int(std::lround(at.x))) + " " +
                          std::to_string(g.y + int(std::lround(at.y))) + " click 1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        settle(10);
    }
    void pressF11() {
        ASSERT_EQ(std::system("xdotool key F11"), 0);
        settle();
    }
    engine::Rect menuButton() {
        engine::GameObject* button = app_->world().find("RoundMenuButton");
        EXPECT_NE(button, nullptr);
        return button ? button->get<engine::UIRect>()->screenRect() : engine::Rect{};
    }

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


}  // namespace window_testing
