/*
 * Builds the engine's services around one World, drives that world frame by frame, and takes it
 * all down again. The constructor starts SDL, loads and checks the game data, creates the services
 * in dependency order and connects them through callbacks. boot() then starts the game, and frames
 * run either at a fixed step without a window or at the measured pace of a window loop. SDL events
 * pass through pumpEvents, which handles the window itself first and then offers input to the
 * focus navigator and the key bindings. The kept settings are the link between player choices and
 * the window, sound and language, and an optional recorder notes commands, frame times and inputs
 * for a replay.
 */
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
#include "engine/input/FocusNavigator.h"
#include "engine/input/GridTrace.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIRect.h"
#include "engine/render/UITree.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenMapping.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/text/Translator.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WindowMode.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCheck.h"
#include "engine/replay/BuildIdentity.h"
#include "engine/replay/ReplayRecorder.h"

// SDL before 2.0.22 (the browser's port) has no such hints; the browser build never runs headless.
#ifndef SDL_HINT_VIDEODRIVER
#define SDL_HINT_VIDEODRIVER "SDL_VIDEODRIVER"
#define SDL_HINT_AUDIODRIVER "SDL_AUDIODRIVER"
#endif

namespace engine {

namespace {
// The renderer and the mapping from window to canvas both use this size. They have to agree, or
// touches would land beside what is drawn.
constexpr int kCanvasWidth = 1280, kCanvasHeight = 720;

// volatile sig_atomic_t is the type a signal handler may write while the main code reads it.
volatile std::sig_atomic_t gStopSignal = 0;
struct sigaction gOldTerm {
}, gOldInt{};

// Only stores the signal's number, because very little else is allowed inside a handler.
// runHeadless looks at it between frames, so the frame in progress finishes and the normal
// shutdown follows.
void onStopSignal(int sig) {
    gStopSignal = sig;
}

}  // namespace

Application::Application(AppOptions options, GameModule& game) : options_(std::move(options)), game_(game) {
    // The drivers are chosen while SDL starts, so these hints and the input ones below must be set
    // before SDL_Init.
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
    po.printLog = options_.printLog;
    po.flushSaves = options_.flushSaves;
    platform_ = std::make_unique<Platform>(po);
    if (!options_.assetDir.empty()) {
        std::vector<std::string> roots = platform_->resources().roots();
        roots.push_back(options_.assetDir);
        platform_->resources().setRoots(std::move(roots));
    }

    // The component types come first: the controllers below are loaded against this registry and
    // the world is created with it.
    registerRender(registry_);
    registerInput(registry_);
    registerAnim(registry_);
    registerPhysics(registry_);
    registerAudio(registry_);
    game_.registerTypes(registry_);

    // Also the folder that buildIdentity() is computed from, so a replay is tied to the assets
    // this run really loaded.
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
    // The settings come before the window and the language, since both may start from what the
    // player kept.
    settings_ = std::make_unique<SettingsStore>(platform_->dataDir(), world_->log(), platform_->ownsDataDir());
    settings_->attach(*world_);
    translator_ = std::make_unique<Translator>(Resources::generatedRoot() + "/locale", &world_->log());
    translator_->attach(*world_);
    // The same optional seed goes into the replay's header, so a playback can start from the same
    // random source.
    if (options_.seed) world_->random().seed(*options_.seed);

    RendererOptions ro;
    ro.width = kCanvasWidth;
    ro.height = kCanvasHeight;
    ro.resolver = platform_->resources().resolver(".png");
    if (!options_.headless) {
        Uint32 wflags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        // The size given on the command line, else the one the player left the window at.
        int w = options_.width, h = options_.height;
        // For example, with a kept window of 1600x900 and no --size the window opens at 1600x900;
        // with --size 800x600 it opens at 800x600; with neither it gets the default 1280x720.
        if (!options_.sizeGiven && settings_->foundAtStart()) {
            w = settings_->get().windowWidth;
            h = settings_->get().windowHeight;
        }
        window_ = SDL_CreateWindow("Brasswick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, wflags);
        if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
        ro.window = window_;
    }
    renderer_ = std::make_unique<Renderer>(ro);
    renderer_->attach(*world_);
    // Needs window_ to be decided already, because runs with and without a window choose
    // differently.
    chooseLanguage();
    if (window_) {
        // Opened as a window first (and after the renderer, which may remake the window for its own
        // context), so leaving fullscreen has a place and size to return to.
        windowMode_ = std::make_unique<WindowMode>(window_);
        // --fullscreen gives true, --windowed gives false, and with neither the kept choice
        // decides.
        bool full = options_.fullscreen || (!options_.windowed && settings_->get().fullscreen);
        if (full) windowMode_->setFullscreen(true);
        // The result is kept as the player's choice. The change listener is not installed until
        // further down, which is why the window is switched directly above.
        if (full != settings_->get().fullscreen) {
            Settings s = settings_->get();
            s.fullscreen = full;
            settings_->set(s);
        }
    }

    input_ = std::make_unique<Input>();
    input_->attach(*world_);
    desktop_ = std::make_unique<DesktopControls>(*world_, *input_);
    if (window_) desktop_->showHintsOn(*renderer_);
    gridTrace_ = std::make_unique<GridTrace>();
    gridTrace_->attach(*world_, *input_, renderer_.get());
    focus_ = std::make_unique<FocusNavigator>();
    focus_->attach(*world_, *input_, renderer_.get());
    // The keys play a round while its own keyed buttons can be touched, and trace while the duel reads.
    focus_->setStandAside([this] {
        if (gridTrace_->reading()) return true;
        for (const DesktopControls::Binding& b : desktop_->bindings()) {
            if (b.keys.empty()) continue;
            GameObject* o = world_->find(b.button);
            UIButton* button = o ? o->get<UIButton>() : nullptr;
            UIRect* rect = o ? o->get<UIRect>() : nullptr;
            if (!button || !rect) continue;
            const Rect r = rect->screenRect();
            // Testing the middle of the button tells whether a touch would reach it. A rect at x
            // 100 and 80 wide is tested at x 140; if a panel lies over that point, the hit is
            // something else and the button does not count.
            if (ui::hitTest(*world_, {r.x + r.w / 2, r.y + r.h / 2}) == button) return true;
        }
        return false;
    });
    // Gives mapping_ its first value, before any event is translated with it.
    followWindowSize();
    physics_ = std::make_unique<Physics>();
    physics_->attach(*world_);

    AudioOptions ao;
    ao.headless = options_.headless;
    ao.resolver = platform_->resources().resolver(std::vector<std::string>{".ogg", ".wav"});
    audio_ = Audio::create(ao, world_->log());
    audio_->attach(*world_);
    // The listener below reacts only to changes, so the volumes kept from earlier have to be
    // applied once here.
    applyVolumes();
    // A desktop has no vibrator: where the game vibrates, the gamepads rumble if the player wants it.
    audio_->setVibrationListener([this] {
        if (settings_->get().rumble) desktop_->rumble();
    });
    // The one place where changed settings reach the running services. Each part compares old and
    // new values, so changing the music volume does not touch the window or the language.
    settings_->onChange([this](const Settings& now, const Settings& before) {
        if (now.language != before.language) translator_->setLanguage(now.language);
        if (now.musicVolume != before.musicVolume || now.effectsVolume != before.effectsVolume) applyVolumes();
        if (now.fullscreen != before.fullscreen && windowMode_) {
            windowMode_->setFullscreen(now.fullscreen);
            followWindowSize();
        }
        if ((now.windowWidth != before.windowWidth || now.windowHeight != before.windowHeight) && window_ &&
            !fullscreen()) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // The window is asked for its real size first, so a size that came from the window
            // itself is not set on it again.
            if (w != now.windowWidth || h != now.windowHeight) {
                SDL_SetWindowSize(window_, now.windowWidth, now.windowHeight);
                followWindowSize();
            }
        }
    });

    animation_ = std::make_unique<AnimationSystem>(*controllers_);
    animation_->attach(*world_);

    video_ = std::make_unique<DesktopRewardedVideo>();
    video_->attach(*world_);
    // While the video shows it takes every touch: Enter, Space and A are a press on its one control.
    focus_->setPressInstead(
        video_.get(),
        [this]() -> std::optional<Vec2> {
            // video_ can be null here: the destructor resets it before focus_, which holds this
            // callback.
            if (!video_ || !video_->showing()) return std::nullopt;
            const Rect r = video_->controlRect();
            return Vec2{r.x + r.w / 2, r.y + r.h / 2};
        },
        1);
    focus_->setCoveredWhile([this] { return video_ && video_->showing(); });
    desktop_->addPressGlyph([this]() -> std::optional<Rect> {
        return video_ && video_->showing() ? std::optional<Rect>(video_->controlRect()) : std::nullopt;
    });
    banner_ = std::make_unique<DesktopBanner>();
    banner_->attach(*world_);

    // The game registers its scenes once the services exist, since it is handed the whole
    // Application.
    game_.registerScenes(*this);
    // An explicit --record takes precedence over the automatic replay. A run that does not own its
    // data folder keeps none, so it cannot overwrite the replay of the run that does.
    if (options_.record.empty() && options_.keepLastRun && platform_->ownsDataDir()) {
        options_.record = platform_->dataDir() + "/" + AppOptions::kLastRunReplay;
        options_.recordQuietly = true;
    }
    // Recording starts before boot(), so the start command is part of the replay and the account
    // files are copied as they were before the game ran.
    if (!options_.record.empty()) startRecording();
}

// Collects what a playback needs to begin from the same point: build identity, seed, run arguments
// and the contents of the account files. If this fails, a recording the player asked for stops the
// start with the exception, while a quiet one is only logged and the game goes on without a
// recorder.
void Application::startRecording() {
    try {
        replay::Header h;
        h.build = buildIdentity();
        h.seed = options_.seed;
        h.args = options_.recordArgs;
        for (const std::string& name : game_.accountFiles()) {
            const std::filesystem::path file = std::filesystem::path(platform_->dataDir()) / name;
            std::error_code ec;
            // An account file that does not exist yet is normal for a new player and is simply
            // left out of the header.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            if (std::filesystem::file_size(file, ec) > replay::kMaxAccountFileBytes)
                throw std::runtime_error("cannot record the replay: " + file.string() + " is too large for it");
            std::FILE* f = std::fopen(file.c_str(), "rb");
            if (!f) throw std::runtime_error("cannot record the replay: " + file.string() + " cannot be read");
            std::string bytes;
            char buf[65536];
            // Reads in blocks until fread returns 0. A file of 100000 bytes arrives as 65536, then
            // 34464, then 0.
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
            std::fclose(f);
            h.files.push_back({name, bytes});
        }
        replayRecorder_ = std::make_unique<ReplayRecorder>(options_.record, h);
    } catch (const std::runtime_error& e) {
        // replayRecorder_ is still null at this point, and the methods that use it check for that,
        // so a quiet failure needs no other handling.
        if (!options_.recordQuietly) throw;
        world_->log().write(std::string("replay: ") + e.what());
        return;
    }
    ReplayRecorder* r = replayRecorder_.get();
    r->setNotice([this](const std::string& text) { world_->log().write(text); });
    // The callback keeps a plain pointer to the recorder, so it must be removed from input_ before
    // the recorder is destroyed; the destructor does this.
    input_->setRecorder([r](const std::vector<InputEvent>& inputs) { r->frame(inputs); });
    r->installCrashHandler();
}

void Application::recordCommand(std::string_view text) {
    if (replayRecorder_) replayRecorder_->command(text);
}

// Finishes the replay and returns its path, or an empty string when this run has no recording.
std::string Application::finishReplay() {
    if (!replayRecorder_) return "";
    replayRecorder_->finish();
    return replayRecorder_->path();
}

std::string Application::buildIdentity() const {
    return replay::buildIdentity(assetRoot_);
}

// The order matters. Settings are written first, while the window and audio their change listener
// uses still exist. The recorder goes next, then the world, then the services, roughly in reverse
// order of creation. The window and SDL go only after the renderer, input and audio that depend on
// them. Settings, translator and platform are not reset here and are destroyed afterwards as
// members.
Application::~Application() {
    if (settings_) {
        // The last size seen by keepWindowSize reaches the settings only here, just before the
        // flush.
        if (pendingWindowSize_) {
            Settings s = settings_->get();
            s.windowWidth = pendingWindowSize_->first;
            s.windowHeight = pendingWindowSize_->second;
            settings_->set(s);
        }
        settings_->flush();
    }
    if (replayRecorder_) {
        // An empty callback replaces the one that points at the recorder destroyed on the next
        // line.
        input_->setRecorder({});
        replayRecorder_.reset();
    }
    // The world goes first: its objects' destroyed hooks may still use the services.
    world_.reset();
    banner_.reset();
    video_.reset();
    animation_.reset();
    audio_.reset();
    physics_.reset();
    focus_.reset();
    gridTrace_.reset();
    desktop_.reset();
    input_.reset();
    renderer_.reset();
    windowMode_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
    restoreStopSignals();
}

void Application::catchStopSignals() {
    // Clears a signal left from an earlier Application in the same process, which would otherwise
    // end this run before its first frame.
    gStopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // The handlers in place until now are saved, so restoreStopSignals can put them back.
    sigaction(SIGTERM, &sa, &gOldTerm);
    sigaction(SIGINT, &sa, &gOldInt);
    signalsCaught_ = true;
}

void Application::restoreStopSignals() {
    // Without this check a windowed run would install the zeroed structures, which were never
    // filled, over the handlers in force.
    if (!signalsCaught_) return;
    sigaction(SIGTERM, &gOldTerm, nullptr);
    sigaction(SIGINT, &gOldInt, nullptr);
    signalsCaught_ = false;
}

bool Application::stopSignalled() {
    return gStopSignal != 0;
}

// Null when the audio in use is not the recording kind; callers have to check.
RecordingAudio* Application::recorder() const {
    return dynamic_cast<RecordingAudio*>(audio_.get());
}

void Application::boot(std::optional<int> scene) {
    // Recorded before the game starts, so a playback meets the command ahead of the first frame.
    // Scene 7 is written as "start 7", no scene as "boot".
    recordCommand(scene ? "start " + std::to_string(*scene) : std::string("boot"));
    game_.start(*this, scene);
}

// Advances by the fixed kFrameTime however long the work took, so the same inputs meet the same
// frame times on a fast or a slow machine.
void Application::frame() {
    if (window_) pumpEvents();  // a windowed test drives the game through real SDL events
    step(kFrameTime);
}

// Both ways of running end up here. The recorder gets dt before the world moves, so the frame is
// open when its inputs arrive; the observer is called after the step and sees its result.
void Application::step(double dt) {
    if (replayRecorder_) replayRecorder_->beginFrame(dt);
    world_->step(dt);
    if (observer_) observer_();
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
                    followWindowSize();
                    keepWindowSize();
                    break;
            }
            // Runs after each window event, also one that left paused_ as it was, so the sound
            // always gets the current state.
            audio_->pauseAll(paused_);
            // Presses held when the window goes to the background are cancelled, because their
            // release may go to another window and they would stay down.
            if (paused_ && liveInput_) input_->cancelAll();
        }
        // Key repeat is ignored, or holding F11 would flip the window back and forth.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat && window_)
            setFullscreen(!fullscreen());
        // With live input off, quitting, window events and F11 still work, but the player's keys
        // and touches do not reach the game.
        if (!liveInput_) continue;
        input_->handleSdlEvent(e, mapping_);
        // A key the focus took is not also a binding's; a release always reaches the bindings, so a key
        // held in a round and let go over a panel still lets go of its button.
        const bool release = e.type == SDL_KEYUP || e.type == SDL_CONTROLLERBUTTONUP;
        desktop_->noteInput(e);
        if (focus_->handleSdlEvent(e) && !release) continue;
        desktop_->handleSdlEvent(e);
        gridTrace_->handleSdlEvent(e);
    }
}

// Having no screenshot to save counts as success, so callers can turn the result straight into an
// exit code.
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
    // Without --frames a headless run ends after 300 frames, so it cannot go on forever. A quit
    // request or a stop signal ends it sooner, and the screenshot is still saved.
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

// Stores the choice, then makes sure the window follows. If the change listener has already
// switched it, the test below finds nothing left to do. Without a window the call does nothing,
// and the setting stays as it was.
void Application::setFullscreen(bool on) {
    if (!windowMode_) return;
    Settings s = settings_->get();
    s.fullscreen = on;
    settings_->set(s);
    // Also when the kept choice already says so but the window is not there yet.
    if (windowMode_->fullscreen() != on) {
        windowMode_->setFullscreen(on);
        followWindowSize();
    }
}

void Application::keepWindowSize() {
    if (!window_ || fullscreen()) return;
    // Only the size of an ordinary window is remembered. Keeping a maximized one would leave the
    // player without the smaller size to come back to.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Sizes below the minimum the settings accept are dropped, and the last good size stays
    // pending.
    if (w < Settings::kMinWindowWidth || h < Settings::kMinWindowHeight) return;
    // Kept in memory now and written when the game ends, not once per step of a dragged border.
    pendingWindowSize_ = {w, h};
}

// Takes the first language it finds: the one in the options, then, with a window, the kept one,
// then the best match among the system's preferred ones, and finally Korean.
void Application::chooseLanguage() {
    // Runs without a window show Korean unless told otherwise, so no check depends on the machine.
    std::string language = options_.language;
    if (language.empty() && window_) {
        language = settings_->get().language;
        if (language.empty()) {
            std::vector<std::string> preferred;
            if (SDL_Locale* list = SDL_GetPreferredLocales()) {
                // SDL ends the list with an entry whose language is null, and the whole list is
                // one allocation, freed by a single SDL_free.
                for (SDL_Locale* l = list; l->language; ++l) preferred.emplace_back(l->language);
                SDL_free(list);
            }
            language = Translator::fromPreferred(preferred);
        }
    }
    if (language.empty()) language = Translator::kKorean;
    translator_->setLanguage(language);
    // A headless run that merely fell back to Korean does not write it to the settings, so it
    // cannot change the language the player chose.
    if ((window_ || !options_.language.empty()) && settings_->get().language != language) {
        Settings s = settings_->get();
        s.language = language;
        settings_->set(s);
    }
}

void Application::applyVolumes() {
    // Settings hold percentages and the audio takes fractions: 80 becomes 0.8.
    audio_->setVolumes(float(settings_->get().musicVolume) / 100.0f, float(settings_->get().effectsVolume) / 100.0f);
}

bool Application::fullscreen() const {
    return windowMode_ && windowMode_->fullscreen();
}

void Application::followWindowSize() {
    if (!window_) return;
    int w = 0, h = 0;
    // Uses the window size and not the size in pixels, because SDL reports mouse positions in
    // window units and the two differ on high-density displays.
    SDL_GetWindowSize(window_, &w, &h);
    mapping_ = ScreenMapping::letterbox(float(w), float(h), kCanvasWidth, kCanvasHeight);
}

// Must run after boot() and before the first windowPass(). Taking the clock here keeps the loading
// time out of the first frame.
void Application::beginWindowLoop() {
    windowFrames_ = 0;
    lastPass_ = SDL_GetPerformanceCounter();
}

// One turn of the window loop: events, then a step by the real time since the last turn. Returns
// false once the --frames limit is reached; quitting is left for the caller to check.
bool Application::windowPass() {
    pumpEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = double(now - lastPass_) / double(SDL_GetPerformanceFrequency());
    // Updated before the pause check, so time spent in the background is not handed to the game on
    // return. Paused turns do not count towards --frames either.
    lastPass_ = now;
    if (paused_) return true;  // the game clock stands still while the window is in the background
    // A long stall (a breakpoint, a dragged window) must not replay seconds of game time at once.
    step(std::clamp(dt, 0.0, 0.1));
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
        // No frame is drawn while paused, so the wait keeps the loop from using a whole processor
        // core, yet it still looks for events about 33 times a second.
        if (paused_) SDL_Delay(30);
    }
    return endWindowLoop();
}

}  // namespace engine
