// The bot's pace headless: rounds per second of wall time (the first stage won and retried over and
// over), and the whole run from a fresh account, its tutorial first, to the first boss. The full game's run
// must take minutes, not hours. Run alone with --benchmark_filter=Autoplay.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/BrasswickGame.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Bot.h"
#include "game/autoplay/Policy.h"

namespace {

namespace fs = std::filesystem;

// A headless game on its own data folder (removed with it).
class Game {
  public:
    // The process id keeps two benchmark runs apart. Within one process the same name gives the
    // same folder, so it is emptied first and each Game begins without a save. The driver is made
    // last, as it needs the application.
    explicit Game(const std::string& name)
        : dir_(fs::temp_directory_path() / ("brasswick-bench-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::AppOptions o;
        o.headless = true;
        o.printLog = false;
        o.flushSaves = false;  // as `--autoplay` saves
        o.dataDir = dir_.string();
        o.seed = 7;
        app_ = std::make_unique<engine::Application>(o, game_);
        driver_ = std::make_unique<engine::ScenarioDriver>(*app_);
    }
    // The driver refers to the application, so it goes first, and both go before their folder is
    // deleted. The error_code form of remove_all keeps a failed deletion from throwing out of the
    // destructor.
    ~Game() {
        driver_.reset();
        app_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    engine::Application& app() { return *app_; }
    engine::ScenarioDriver& driver() { return *driver_; }

  private:
    fs::path dir_;
    game::BrasswickGame game_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::ScenarioDriver> driver_;
};

// Boots and enters the round once, outside the timed loop. One iteration is then one round played
// plus the retry that opens the next.
void BM_AutoplayRounds(benchmark::State& state) {
    Game g("autoplay-rounds");
    game::autoplay::Bot bot(g.app(), g.driver());
    game::autoplay::StageOrderPolicy policy;
    g.app().boot(std::nullopt);
    std::string why;
    if (!policy.enterRound(bot, 0, why)) return state.SkipWithError(why.c_str());
    int won = 0;
    double seconds = 0;
    for (auto _ : state) {
        const game::autoplay::RoundOutcome r = bot.playRound();
        won += r.result == game::autoplay::RoundResult::Won;
        seconds += r.gameSeconds;
        // The next iteration plays the round this opens, so without a retry the measurement has to
        // stop.
        if (!bot.leaveRound(game::autoplay::Exit::Retry)) return state.SkipWithError("no retry offered");
    }
    // kIsRate divides the count by the measured time, which UseRealTime makes wall time: 40 rounds
    // in 2 seconds show as 20.
    state.counters["rounds_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // The share of rounds won: 9 of 10 gives 0.9.
    state.counters["won"] = double(won) / double(state.iterations());
    state.counters["game_s_per_round"] = seconds / double(state.iterations());
}
BENCHMARK(BM_AutoplayRounds)
    ->Name("Autoplay/round_stage_1-1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Each iteration plays a whole run on a new Game. Building it, reading the results and tearing it
// down happen with the timer paused, so only the call to run is measured.
void BM_AutoplayFirstFiveStages(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>("autoplay-run");
        game::autoplay::StageOrderPolicy policy;
        game::autoplay::Options o;
        o.enabled = true;
        o.stages = 5;
        // Takes the run's output; a tmpfile deletes itself when closed.
        std::FILE* sink = std::tmpfile();
        state.ResumeTiming();
        const game::autoplay::Summary s = game::autoplay::run(g->app(), g->driver(), policy, o, sink);
        state.PauseTiming();
        std::fclose(sink);
        // Set anew in each iteration, so the counters describe the last run, not a sum.
        state.counters["rounds"] = double(s.rounds.size());
        state.counters["game_s"] = s.gameSeconds + s.tutorialSeconds;
        if (!s.targetWon) state.SkipWithError(s.stopped.c_str());
        g.reset();
        state.ResumeTiming();
    }
}
// A fixed count, so the library does not repeat the long run until its time estimate settles.
BENCHMARK(BM_AutoplayFirstFiveStages)
    ->Name("Autoplay/run_to_stage_1-5")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
