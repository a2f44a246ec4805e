// Brasswick: entry point. The application itself lives in the library so tests run the same code.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/core/AssetError.h"
#include "engine/platform/Platform.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"
#include "game/autoplay/Autoplay.h"

namespace {

int runScript(engine::Application& app, const engine::Script& script) {
    const std::string& file = script.name;
    engine::ScenarioDriver driver(app);
    engine::ScenarioResult result = driver.run(script);
    for (const std::string& f : result.failures) std::fprintf(stderr, "%s\n", f.c_str());
    std::fprintf(stderr, "%s: %d lines, %s\n", file.c_str(), result.linesRun,
                 result.ok ? "all checks passed" : "FAILED");
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string help = engine::usage() + game::autoplay::usage();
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
    if (bot.enabled) {
        // The bot plays headless: whole frames as fast as they run.
        if (!options.script.empty() || options.scene || options.frames || !options.screenshot.empty()) {
            std::fprintf(
                stderr, "brasswick: --autoplay takes none of --script, --scene, --frames, --screenshot\n\n%s",
                help.c_str());
            return 2;
        }
        options.headless = true;
    }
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
        if (script) return runScript(app, *script);
        if (bot.enabled) return game::autoplay::main(app, bot);
        return app.run();
    } catch (const engine::AssetError& e) {
        std::fprintf(stderr, "brasswick: broken game data: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brasswick: %s\n", e.what());
    }
    return 1;
}
