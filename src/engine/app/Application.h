#pragma once
// The whole program around the game: platform, services, the world, the window or headless loop.
// The executable and the tests build the same Application, so tests exercise what the player runs.
//
// Window: SDL2 at 60 frames per second with vsync, the virtual canvas letterboxed into any window size,
// F11 toggles fullscreen, and the game clock and music pause while the window is hidden or unfocused.
// Headless: fixed frames of 1/60 s as fast as possible, no window, no audio device, no sleeping.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/render/ScreenMapping.h"

struct SDL_Window;

namespace engine {

class World;
class Platform;
class Renderer;
class Input;
class Physics;
class Audio;
class RecordingAudio;
class AnimControllers;
class AnimationSystem;
class DesktopRewardedVideo;
class DesktopBanner;
class DesktopControls;
class ScenarioDriver;
class ReplayRecorder;
class SpriteCheck;
class WindowMode;
class GridTrace;
class FocusNavigator;
class SettingsStore;
class Translator;
class Application;

// What the game plugs into the engine.
class GameModule {
  public:
    virtual ~GameModule() = default;
    // Component types, operations, tags and layers of the game.
    virtual void registerTypes(Registry& registry) = 0;
    // Adds the game's scenes to app.world().scenes().
    virtual void registerScenes(Application& app) = 0;
    // Boots the game: scene 0 (the title) when `scene` is empty, else a direct start of that scene.
    virtual void start(Application& app, std::optional<int> scene) = 0;
    // Account and controller fields the scenario driver can set and check.
    virtual void registerScenarioFields(ScenarioDriver&) {}
    // The files of the data folder that hold the account: a replay carries them as its run found them.
    virtual std::vector<std::string> accountFiles() const { return {}; }
};

class Application {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    // Builds everything; throws AssetError for broken data and std::runtime_error for a platform
    // failure (the executable reports either and exits non-zero).
    Application(AppOptions options, GameModule& game);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Boots the game and runs the loop the options ask for; the process exit code.
    int run();
    // Boots the game (title or direct start) without running a loop (tests, benchmarks).
    void boot(std::optional<int> scene);
    // One frame of 1/60 s; with a window, the SDL events waiting are handled first.
    void frame();
    // One frame of `dt` seconds without handling events (the window loop and replays).
    void step(double dt);
    // Called after every frame (the bot's round watcher). Empty: none.
    void setFrameObserver(std::function<void()> observe) { observer_ = std::move(observe); }
    // A headless application ends on SIGTERM and SIGINT: the handler only sets this flag, and the loop
    // (or the scenario driver) stops between frames, so no save is ever cut off.
    static bool stopSignalled();
    // Handles the SDL events waiting: window state, the mouse, fingers, keys and gamepads. The window
    // loop calls it every frame; headless, only a test that pushes SDL events does.
    void pumpEvents();
    // The window loop in passes, for a host that owns the loop (the browser calls a pass per display
    // frame): begin once after boot, then each pass handles the events and steps the time since the
    // last pass, unless the window is in the background. A pass returns false once the options'
    // frame count is reached; endWindowLoop writes the screenshot asked for (the exit code).
    void beginWindowLoop();
    bool windowPass();
    int endWindowLoop();
    // Window coordinates to screen points, for the window's current size (identity headless).
    const ScreenMapping& screenMapping() const { return mapping_; }
    SDL_Window* window() const { return window_; }
    // Desktop fullscreen or the window (F11 toggles); the mapping follows the new size at once.
    void setFullscreen(bool on);
    bool fullscreen() const;
    // The window is in the background or has lost focus: the game clock stands still.
    bool paused() const { return paused_; }
    // Off: the window's mouse, fingers, keys and pads reach the game no more (a replay plays).
    void setLiveInput(bool on) { liveInput_ = on; }

    // ---- replays ---------------------------------------------------------------------------------
    // The recorder of this run's replay (--record, or the data folder's last-run replay), else nullptr.
    ReplayRecorder* replayRecorder() const { return replayRecorder_.get(); }
    // Writes a command that changes the game outside its inputs into the replay (the scenario driver's).
    void recordCommand(std::string_view text);
    // Closes the replay with its closing line; the path, "" when the run records none.
    std::string finishReplay();
    // The code and the data this program runs: "<code>-<data>" in hexadecimal.
    std::string buildIdentity() const;
    DesktopControls& desktopControls() { return *desktop_; }
    // Keys and the gamepad tracing on a 3 x 3 grid (the boss duel), as a finger would.
    GridTrace& gridTrace() { return *gridTrace_; }
    // The focus ring that walks the screens' controls by keys and gamepad.
    FocusNavigator& focusNavigator() { return *focus_; }
    // The player's settings (settings.json in the data folder).
    SettingsStore& settings() { return *settings_; }

    const AppOptions& options() const { return options_; }
    // The folder of the game's data (scenes, templates, animations, tables): the options' asset folder,
    // else the source assets built into the program. Decided once, here.
    const std::string& assetRoot() const { return assetRoot_; }
    // Checks the sprites a data file names (scene files call it when they are read).
    SpriteCheck& spriteCheck() { return *spriteCheck_; }
    World& world() { return *world_; }
    Registry& registry() { return registry_; }
    Templates& templates() { return templates_; }
    Platform& platform() { return *platform_; }
    Renderer& renderer() { return *renderer_; }
    Input& input() { return *input_; }
    Physics& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    // The recorder when audio is recorded (headless), else nullptr.
    RecordingAudio* recorder() const;
    AnimControllers& animControllers() { return *controllers_; }
    DesktopRewardedVideo& rewardedVideo() { return *video_; }
    DesktopBanner& banner() { return *banner_; }
    GameModule& game() { return game_; }
    Translator& translator() { return *translator_; }

  private:
    int runWindow();
    void startRecording();
    int runHeadless();
    bool saveScreenshot();
    void catchStopSignals();
    void restoreStopSignals();
    void followWindowSize();
    void keepWindowSize();
    void applyVolumes();
    void chooseLanguage();

    AppOptions options_;
    std::string assetRoot_;
    GameModule& game_;
    bool sdlStarted_ = false;
    bool signalsCaught_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Platform> platform_;
    Registry registry_;
    Templates templates_;
    std::unique_ptr<SpriteCheck> spriteCheck_;
    std::unique_ptr<AnimControllers> controllers_;
    std::unique_ptr<Translator> translator_;  // before the world: its frames draw through it
    std::unique_ptr<World> world_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<DesktopControls> desktop_;
    std::unique_ptr<GridTrace> gridTrace_;
    std::unique_ptr<FocusNavigator> focus_;
    ScreenMapping mapping_;
    std::unique_ptr<WindowMode> windowMode_;
    std::unique_ptr<SettingsStore> settings_;
    std::optional<std::pair<int, int>> pendingWindowSize_;
    bool paused_ = false, liveInput_ = true;
    uint64_t windowFrames_ = 0;
    uint64_t lastPass_ = 0;
    std::function<void()> observer_;
    std::unique_ptr<ReplayRecorder> replayRecorder_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<DesktopRewardedVideo> video_;
    std::unique_ptr<DesktopBanner> banner_;
};

}  // namespace engine
