/*
 * Feeds a parsed replay to the application one frame at a time. next() works through the steps
 * until a Frames step fills left_, then plays one frame of that run per call. playAll() calls it
 * without waiting, playInWindow() as the clock demands. The replay is held by reference and must
 * outlive the player; live input is switched off by the constructor and on again by the
 * destructor.
 */
#include "engine/scenario/ReplayPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scenario/ScenarioDriver.h"

namespace engine {

ReplayPlayer::ReplayPlayer(Application& app, ScenarioDriver& driver, const replay::Replay& replay)
    : app_(app), driver_(driver), replay_(replay) {
    app_.setLiveInput(false);
}

ReplayPlayer::~ReplayPlayer() {
    app_.setLiveInput(true);
}

void ReplayPlayer::runCommand(const std::string& text) {
    if (text == "boot") {
        app_.boot(std::nullopt);
    } else if (text.rfind("start ", 0) == 0) {
        int scene = -1;
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data() + 6, end, scene);
        // The number must fill the rest of the text, so "start 3x" is refused, as is "start -1".
        if (ec != std::errc() || p != end || scene < 0)
            throw std::runtime_error("the replay's command \"" + text + "\" names no scene");
        app_.boot(scene);
    } else {
        driver_.runRecorded(text);
    }
}

bool ReplayPlayer::next() {
    // Commands and inputs play no frame themselves, so the loop goes on until a run gives left_ a
    // count.
    while (left_ == 0) {
        if (step_ >= replay_.steps.size()) return false;
        const replay::Step& s = replay_.steps[step_++];
        switch (s.kind) {
            case replay::Step::Kind::Command: runCommand(replay_.commands[s.command]); break;
            case replay::Step::Kind::Input: app_.input().feedRecorded(s.input); break;
            case replay::Step::Kind::Frames:
                left_ = s.count;
                dt_ = s.dt;
                break;
        }
    }
    --left_;
    app_.step(dt_);
    ++played_;
    // The commands after the last frame belong to the run too.
    if (left_ == 0 && step_ < replay_.steps.size()) {
        // If another run follows, its commands wait for the next call, so that they run right
        // before their frame. Otherwise the rest is used up now, inputs skipped, and done()
        // becomes true.
        bool framesFollow = false;
        for (size_t i = step_; i < replay_.steps.size() && !framesFollow; ++i)
            framesFollow = replay_.steps[i].kind == replay::Step::Kind::Frames;
        if (!framesFollow)
            for (; step_ < replay_.steps.size(); ++step_)
                if (replay_.steps[step_].kind == replay::Step::Kind::Command)
                    runCommand(replay_.commands[replay_.steps[step_].command]);
    }
    return true;
}

void ReplayPlayer::playAll() {
    while (!Application::stopSignalled() && next()) {
    }
}

void ReplayPlayer::playInWindow(double speed) {
    speed = std::clamp(speed, 1.0 / 16, 16.0);
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double ahead = 0;  // recorded seconds owed to the clock
    while (!app_.world().quitRequested() && !done()) {
        app_.pumpEvents();
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall counts as at most 0.1 s, so it does not turn into a long burst of frames.
        const double real = std::clamp(double(now - last) / freq, 0.0, 0.1);
        last = now;
        if (app_.paused()) {
            SDL_Delay(30);
            continue;
        }
        ahead += real * speed;
        // Frames owed to the clock, at most a few per pass; only the last of them is drawn.
        const double frame = dt_ > 0 ? dt_ : Application::kFrameTime;
        // With frames of 1/60 s at speed 2, a pass of 0.055 s owes 0.11 s: 6 whole frames are due
        // and about 0.01 s stays in ahead.
        const int owed = std::clamp(static_cast<int>(ahead / frame), 0, 16);
        if (owed == 0) {
            SDL_Delay(2);
            continue;
        }
        for (int i = 0; i < owed && !done(); ++i) {
            app_.renderer().setSkipFrames(i + 1 < owed);
            if (!next()) break;
            // next() may have entered a run with another dt_, so the length of the frame just
            // played is taken off.
            ahead -= dt_;
        }
        app_.renderer().setSkipFrames(false);
        if (owed == 16) ahead = 0;  // the machine cannot keep up: no debt piles up
    }
}

}  // namespace engine
