// Start of the real game to its first frame, headless: the Application (SDL, platform, the game's
// types, templates, animation controllers, scenes, services) is built, boots the title scene (the
// catalogue builds its tables and loads the account) and runs one frame. Each iteration uses the same
// data folder, so all but the first start from an existing save, as a player's do. Goal: under
// 300 ms. Run alone with --benchmark_filter=Startup.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "game/BrasswickGame.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void BM_StartToFirstFrame(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("brasswick-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::AppOptions o;
    o.headless = true;
    o.printLog = false;
    o.dataDir = dir.string();
    for (auto _ : state) {
        std::optional<game::BrasswickGame> game;
        std::optional<engine::Application> app;
        auto t0 = Clock::now();
        game.emplace();
        app.emplace(o, *game);
        app->boot(std::nullopt);
        app->frame();
        auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        app.reset();  // shutting down is not part of the start
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_StartToFirstFrame)
    ->Name("Startup/title_first_frame")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
