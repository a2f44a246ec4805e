#include "engine/app/Application.h"

#include <SDL.h>

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/ads/DesktopBanner.h"
#include "engine/ads/DesktopRewardedVideo.h"
#include "engine/anim/AnimControllers.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/World.h"
#include "engine/input/DesktopControls.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenMapping.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCheck.h"

// SDL before 2.0.22 (the browser's port) has no such hints; the browser build never runs headless.
#ifndef SDL_HINT_VIDEODRIVER
#define SDL_HINT_VIDEODRIVER "SDL_VIDEODRIVER"
#define SDL_HINT_AUDIODRIVER "SDL_AUDIODRIVER"
#endif

namespace engine {

namespace {
constexpr int kCanvasWidth = 1280, kCanvasHeight = 720;

volatile std::sig_atomic_t gStopSignal = 0;
struct sigaction gOldTerm {
}, gOldInt{};

void onStopSignal(int sig) {
    gStopSignal = sig;
}

}  // namespace

Application::Application(AppOptions options, GameModule& game) : options_(std::move(options)), game_(game) {
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    Input::configureSdlHints();
    Uint32 flags = options_.headless
                       ? SDL_INIT_EVENTS
                       : (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(flags) != 0) throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
    sdlStarted_ = true;
    // SDL turns these signals into a quit event, which a headless loop never reads: catch them here.
    if (options_.headless) catchStopSignals();

    PlatformOptions po;
    po.dataDir = options_.dataDir;
    po.headless = options_.headless;
    platform_ = std::make_unique<Platform>(po);
    if (!options_.assetDir.empty()) {
        std::vector<std::string> roots = platform_->resources().roots();
        roots.push_back(options_.assetDir);
        platform_->resources().setRoots(std::move(roots));
    }

    registerRender(registry_);
    registerAnim(registry_);
    registerPhysics(registry_);
    registerAudio(registry_);
    game_.registerTypes(registry_);

    assetRoot_ = options_.assetDir.empty() ? Resources::sourceRoot() : options_.assetDir;
    templates_.loadFolder(assetRoot_ + "/templates");
    // Broken art stops the start, naming the data file and place, instead of drawing a placeholder.
    spriteCheck_ = std::make_unique<SpriteCheck>(platform_->resources().resolver(".png"));
    for (const std::string& name : templates_.names()) {
        const Template* t = templates_.find(name);
        // A family is checked where it is placed, with its parameters filled in.
        if (!t->isFamily()) spriteCheck_->check(templates_.writtenOut(t->root(), t->file()), t->file());
    }
    controllers_ = std::make_unique<AnimControllers>();
    controllers_->loadFolder(assetRoot_ + "/anim", registry_,
                             [this](const Json& text, const std::string& file) { spriteCheck_->check(text, file); });

    world_ = std::make_unique<World>(registry_, templates_);
    platform_->attach(*world_);
    if (options_.seed) world_->random().seed(*options_.seed);

    RendererOptions ro;
    ro.width = kCanvasWidth;
    ro.height = kCanvasHeight;
    ro.resolver = platform_->resources().resolver(".png");
    if (!options_.headless) {
        Uint32 wflags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Brasswick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, wflags);
        if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
        ro.window = window_;
    }
    renderer_ = std::make_unique<Renderer>(ro);
    renderer_->attach(*world_);

    input_ = std::make_unique<Input>();
    input_->attach(*world_);
    desktop_ = std::make_unique<DesktopControls>(*world_, *input_);
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        mapping_ = ScreenMapping::letterbox(float(w), float(h), kCanvasWidth, kCanvasHeight);
    }
    physics_ = std::make_unique<Physics>();
    physics_->attach(*world_);

    AudioOptions ao;
    ao.headless = options_.headless;
    ao.resolver = platform_->resources().resolver(".wav");
    audio_ = Audio::create(ao, world_->log());
    audio_->attach(*world_);

    animation_ = std::make_unique<AnimationSystem>(*controllers_);
    animation_->attach(*world_);

    video_ = std::make_unique<DesktopRewardedVideo>();
    video_->attach(*world_);
    banner_ = std::make_unique<DesktopBanner>();
    banner_->attach(*world_);

    game_.registerScenes(*this);
}

Application::~Application() {
    // The world goes first: its objects' destroyed hooks may still use the services.
    world_.reset();
    banner_.reset();
    video_.reset();
    animation_.reset();
    audio_.reset();
    physics_.reset();
    desktop_.reset();
    input_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
    restoreStopSignals();
}

void Application::catchStopSignals() {
    gStopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, &gOldTerm);
    sigaction(SIGINT, &sa, &gOldInt);
    signalsCaught_ = true;
}

void Application::restoreStopSignals() {
    if (!signalsCaught_) return;
    sigaction(SIGTERM, &gOldTerm, nullptr);
    sigaction(SIGINT, &gOldInt, nullptr);
    signalsCaught_ = false;
}

bool Application::stopSignalled() {
    return gStopSignal != 0;
}

RecordingAudio* Application::recorder() const {
    return dynamic_cast<RecordingAudio*>(audio_.get());
}

void Application::boot(std::optional<int> scene) {
    game_.start(*this, scene);
}

void Application::frame() {
    if (window_) pumpEvents();  // a windowed test drives the game through real SDL events
    world_->step(kFrameTime);
}

void Application::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) world_->requestQuit();
        if (e.type == SDL_WINDOWEVENT && window_) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    paused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    paused_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    mapping_ = ScreenMapping::letterbox(float(e.window.data1), float(e.window.data2),
                                                        kCanvasWidth, kCanvasHeight);
                    break;
            }
            audio_->pauseAll(paused_);
            if (paused_) input_->cancelAll();
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat && window_) {
            fullscreen_ = !fullscreen_;
            SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        input_->handleSdlEvent(e, mapping_);
        desktop_->handleSdlEvent(e);
    }
}

bool Application::saveScreenshot() {
    if (options_.screenshot.empty()) return true;
    std::string why;
    if (renderer_->screenshot(options_.screenshot, &why)) return true;
    std::fprintf(stderr, "brasswick: could not save the screenshot: %s\n", why.c_str());
    return false;
}

int Application::run() {
    boot(options_.scene);
    return options_.headless ? runHeadless() : runWindow();
}

int Application::runHeadless() {
    uint64_t frames = options_.frames.value_or(300);
    for (uint64_t i = 0; i < frames && !world_->quitRequested() && !stopSignalled(); ++i) frame();
    if (!saveScreenshot()) return 1;
    // A sprite the code chose at run time that would not load: broken data, even if it drew.
    if (size_t n = renderer_->sprites().missing(); n > 0) {
        std::fprintf(
            stderr, "brasswick: broken game data: %zu sprite(s) could not be loaded (named in the log)\n", n);
        return 1;
    }
    return 0;
}

void Application::beginWindowLoop() {
    fullscreen_ = options_.fullscreen;
    windowFrames_ = 0;
    lastPass_ = SDL_GetPerformanceCounter();
}

bool Application::windowPass() {
    pumpEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = double(now - lastPass_) / double(SDL_GetPerformanceFrequency());
    lastPass_ = now;
    if (paused_) return true;  // the game clock stands still while the window is in the background
    // A long stall (a breakpoint, a dragged window) must not replay seconds of game time at once.
    world_->step(std::clamp(dt, 0.0, 0.1));
    ++windowFrames_;
    return !(options_.frames && windowFrames_ >= *options_.frames);
}

int Application::endWindowLoop() {
    return saveScreenshot() ? 0 : 1;
}

int Application::runWindow() {
    beginWindowLoop();
    while (!world_->quitRequested()) {
        if (!windowPass()) break;
        if (paused_) SDL_Delay(30);
    }
    return endWindowLoop();
}

}  // namespace engine
