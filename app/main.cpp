// Brasswick: entry point. The application itself lives in the library so tests run the same code.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/core/AssetError.h"
#include "engine/platform/Platform.h"
#include "engine/replay/ReplayRecorder.h"
#include "engine/platform/Resources.h"
#include "engine/replay/BuildIdentity.h"
#include "engine/replay/ReplayFile.h"
#include "engine/scenario/ReplayPlayer.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"
#include "game/autoplay/Autoplay.h"

namespace {

// Runs a script that main has already parsed, on an application that is built but not yet started
// by anyone else. The driver only borrows the app, so the replay can still be finished after the
// run. The answer is the process exit code: 0 when the result is ok, else 1, with the failures on
// stderr one to a line.
int runScript(engine::Application& app, const engine::Script& script) {
    const std::string& file = script.name;
    engine::ScenarioDriver driver(app);
    engine::ScenarioResult result = driver.run(script);
    for (const std::string& f : result.failures) std::fprintf(stderr, "%s\n", f.c_str());
    std::fprintf(stderr, "%s: %d lines, %s\n", file.c_str(), result.linesRun,
                 result.ok ? "all checks passed" : "FAILED");
    // finishReplay is called here only after a failed run, so that there is a path to name. An
    // empty answer prints nothing.
    if (!result.ok)
        if (const std::string replay = app.finishReplay(); !replay.empty())
            std::fprintf(stderr, "the replay of this run: %s\n", replay.c_str());
    return result.ok ? 0 : 1;
}

// The data folder a replay plays in: the one asked for, which must hold no account of its own (a
// replay brings its own), else a new one in the temporary folder.
std::string replayFolder(const std::string& asked, const std::vector<std::string>& accountFiles) {
    namespace fs = std::filesystem;
    if (asked.empty()) {
        // mkdtemp replaces the six X characters in place and creates the folder. It needs a
        // writable buffer, hence data() on a non-const string; the length stays the same, so tmpl
        // then holds the finished path.
        std::string tmpl = (fs::temp_directory_path() / "brasswick-replay-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a data folder for the replay");
        return tmpl;
    }
    fs::create_directories(asked);
    // Only the account's own file names are looked for, so a folder with other files in it passes.
    // The check has to come before playReplay writes the recorded files, as those are opened with
    // trunc and would replace what is there.
    for (const std::string& name : accountFiles)
        if (fs::exists(fs::path(asked) / name))
            throw std::runtime_error(asked + " holds an account, which the replay would replace; give it an "
                                            "empty data folder (or none, for a new one)");
    return asked;
}

// Plays a recorded run again. Everything that can refuse the replay (loading, build, settings)
// comes before the data folder is touched; then the account is written, and only then is the
// application built on it. A refusal returns 1, other failures are thrown to main. The options are
// a copy, since the folder and the seed are filled in here.
int playReplay(engine::AppOptions options) {
    auto loaded = engine::replay::load(options.replay);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "brasswick: cannot play the replay: %s\n", error->c_str());
        return 1;
    }
    // A reference into `loaded`, which therefore has to live as long as the player that is given
    // it.
    const engine::replay::Replay& replay = std::get<engine::replay::Replay>(loaded);
    const std::string build = engine::replay::buildIdentity(
        options.assetDir.empty() ? engine::Resources::sourceRoot() : options.assetDir);
    if (replay.header.build != build) {
        const std::string code = engine::replay::codeIdentity();
        // rfind with position 0 can match only at the start, so this asks whether the recorded
        // build begins with this program's code identity and a dash.
        const bool sameCode = replay.header.build.rfind(code + "-", 0) == 0;
        // Compares the last 17 characters of the two builds. The recorded string comes from a
        // file, so its length is checked first: for a shorter one, size() - 17 would wrap round to
        // a huge position.
        const bool sameData = replay.header.build.size() >= 17 &&
                              build.compare(build.size() - 17, 17, replay.header.build, replay.header.build.size() - 17, 17) == 0;
        const char* what = sameCode ? "its game data differs" : sameData ? "its code differs" : "its code and game data differ";
        if (!options.forceReplay) {
            std::fprintf(stderr,
                         "brasswick: %s was recorded by another build of the game (%s, this is %s: %s); "
                         "--force-replay plays it anyway, and it may go its own way\n",
                         options.replay.c_str(), replay.header.build.c_str(), build.c_str(), what);
            return 1;
        }
        std::fprintf(stderr, "brasswick: playing a replay of another build (%s), as asked\n", what);
    }
    // A copy, because takeOptions removes the settings it knows from the list. Whatever is left
    // over belongs to no option of the bot, and the replay is refused rather than played with a
    // setting ignored.
    std::vector<std::string> settings = replay.header.args;
    auto bot = game::autoplay::takeOptions(settings);
    if (std::holds_alternative<std::string>(bot) || !settings.empty()) {
        std::fprintf(stderr, "brasswick: cannot play the replay: %s: its settings are not this game's\n",
                     options.replay.c_str());
        return 1;
    }
    // Built before the application, which is given it by reference, and needed already here for
    // the names of the account files. Locals are destroyed in reverse order, so player, driver and
    // app go before the game.
    game::BrasswickGame game;
    options.dataDir = replayFolder(options.dataDir, game.accountFiles());
    for (const engine::replay::AccountFile& f : replay.header.files) {
        // The bytes go out unchanged (binary), before the application exists, so that it starts on
        // the recorded account.
        std::ofstream out(std::filesystem::path(options.dataDir) / f.name, std::ios::binary | std::ios::trunc);
        out.write(f.bytes.data(), std::streamsize(f.bytes.size()));
        // One test covers both failures: a write to a stream that did not open also leaves it in a
        // failed state.
        if (!out) throw std::runtime_error("cannot write the replay's account into " + options.dataDir);
    }
    options.seed = replay.header.seed;
    if (!replay.complete)
        std::fprintf(stderr,
                     "brasswick: the replay has no closing line (its run crashed or was stopped): it plays the "
                     "%llu frames it holds\n",
                     static_cast<unsigned long long>(replay.frames));
    engine::Application app(options, game);
    engine::ScenarioDriver driver(app);
    engine::ReplayPlayer player(app, driver, replay);
    // Nothing plays yet. The bot's branch hands this to watch, the other calls it directly, so
    // both share the choice between playing headless and playing in a window at the asked speed.
    auto play = [&] { options.headless ? player.playAll() : player.playInWindow(options.replaySpeed); };
    if (std::get<game::autoplay::Options>(bot).enabled) {
        const game::autoplay::Summary s = game::autoplay::watch(app, driver, play, stdout);
        if (const std::string perStage = game::autoplay::roundsPerStage(s); !perStage.empty())
            std::printf("rounds per stage: %s\n", perStage.c_str());
    } else {
        play();
    }
    // Printed and answered with 0 even when the two counts differ; the counts are what tells a
    // shortened playback from a whole one.
    std::printf("replay: %llu of %llu frames played; the account is in %s\n",
                static_cast<unsigned long long>(player.framesPlayed()),
                static_cast<unsigned long long>(replay.frames), options.dataDir.c_str());
    return 0;
}

}  // namespace

// Sorts out the command line, then hands over to one way of running. Exit code 2 means the
// arguments were refused, 1 that the run failed or could not start; otherwise the chosen way of
// running decides.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string help = engine::usage() + game::autoplay::usage();
    // The bot's options are taken out of args first, so that parseOptions sees only the engine's
    // own.
    auto autoplay = game::autoplay::takeOptions(args);
    if (auto* error = std::get_if<std::string>(&autoplay)) {
        std::fprintf(stderr, "brasswick: %s\n\n%s", error->c_str(), help.c_str());
        return 2;
    }
    const game::autoplay::Options bot = std::get<game::autoplay::Options>(autoplay);
    auto parsed = engine::parseOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "brasswick: %s\n\n%s", error->c_str(), help.c_str());
        return 2;
    }
    engine::AppOptions options = std::get<engine::AppOptions>(parsed);
    if (options.help) {
        std::fputs(help.c_str(), stdout);
        return 0;
    }
    // Handled before keepLastRun and recordArgs are set, so a playback starts without either.
    if (!options.replay.empty()) {
        if (bot.enabled) {
            std::fprintf(stderr, "brasswick: --replay plays the bot's run itself; --autoplay does not go with it\n");
            return 2;
        }
        try {
            // Handlers are tried in order, so broken game data gets its own wording before the
            // general one. Both fall through to the return of 1 below.
            return playReplay(options);
        } catch (const engine::AssetError& e) {
            std::fprintf(stderr, "brasswick: broken game data: %s\n", e.what());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "brasswick: replay: %s\n", e.what());
        }
        return 1;
    }
    options.keepLastRun = true;
    // The bot's options as arguments again, the form in which playReplay hands a replay's settings
    // to takeOptions.
    options.recordArgs = game::autoplay::replayArgs(bot);
    if (bot.enabled) {
        // The bot plays headless: whole frames as fast as they run.
        if (!options.script.empty() || options.scene || options.frames || !options.screenshot.empty()) {
            std::fprintf(
                stderr, "brasswick: --autoplay takes none of --script, --scene, --frames, --screenshot\n\n%s",
                help.c_str());
            return 2;
        }
        options.headless = true;
        // A bot saves a thousand times a run: atomically, but flushed to disk only at its end.
        options.flushSaves = false;
    }
    std::string replay;  // where this run's replay is, for a report of what went wrong
    try {
        // A script that cannot be read fails before the game is built or its data folder touched.
        std::optional<engine::Script> script;
        if (!options.script.empty()) script = engine::loadScript(options.script);
        game::BrasswickGame game;
        engine::Application app(options, game);
        if (options.headless && app.platform().dataDirInUse()) {
            // Nobody would see a notice: stop before anything could touch the other game's save.
            std::fprintf(stderr, "brasswick: %s; a headless run needs its own data folder\n",
                         app.platform().dataDirLockError().c_str());
            return 1;
        }
        // Noted now because the application is already destroyed when a handler below runs; the
        // string outside the try block outlives it.
        if (app.replayRecorder()) replay = app.replayRecorder()->path();
        // At most one of script and bot is left here: the two together were refused above with
        // exit code 2.
        if (script) return runScript(app, *script);
        if (bot.enabled) return game::autoplay::main(app, bot);
        return app.run();
    } catch (const engine::AssetError& e) {
        std::fprintf(stderr, "brasswick: broken game data: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brasswick: %s\n", e.what());
    }
    // Still empty when the failure came before the application was built, or when it has no
    // recorder; then the reason stands alone.
    if (!replay.empty()) std::fprintf(stderr, "the replay of this run: %s\n", replay.c_str());
    return 1;
}
