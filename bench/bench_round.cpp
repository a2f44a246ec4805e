// The busiest battle round of the game: the longest road (stage 48, scene 55, ten enemies) for an
// account past the tutorial, every enemy awake and closing in on the knight, who stands his ground
// with his health refilled whenever it runs low while their blows, parry windows, damage numbers and
// shakes keep coming. Goals: a headless frame (update only) at most 3 us; the same round drawn at
// 1280 x 720 on the software path at most 0.35 ms. Run alone with --benchmark_filter=Round.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/BrasswickGame.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"
#include "support/PlayerscProbe.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLongestRoadScene = 55;

// The round set up and running, on its own data folder (removed with it).
class BusiestRound {
  public:
    BusiestRound()
        : dir_(fs::temp_directory_path() / ("brasswick-bench-round-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        engine::AppOptions o;
        o.headless = true;
        o.printLog = false;
        o.dataDir = dir_.string();
        app_ = std::make_unique<engine::Application>(o, game_);
        app_->boot(kLongestRoadScene);
        engine::World& w = app_->world();
        auto* account = w.findObjectOfType<game::PlayerAccount>();
        account->SelectedUser.Tutorialing = false;
        account->SaveUser();
        w.scenes().load(kLongestRoadScene);
        app_->frame();  // the load happens at the end of this frame
        // The look-ahead loop wakes the enemy in front; the others are woken here, and every wake
        // distance spans the road so that all ten walk up to the knight.
        for (int i = 0; i < 60 && !knight().road.FrontEnemy.get(); ++i) app_->frame();
        knight().Health = knight().MaxHealth = 1e7f;
        for (game::EnemyScript* e : w.findObjectsOfType<game::EnemyScript>()) {
            e->AwakeDistance = 1000;
            if (&e->gameObject() != knight().road.FrontEnemy.get()) e->startPlayerCheck();
        }
        // Until the last enemy has walked up and the fight is in full swing.
        for (int i = 0; i < 60 * 20; ++i) app_->frame();
    }
    ~BusiestRound() {
        app_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    engine::Application& app() { return *app_; }
    game::testing::PlayerscProbe knight() {
        return game::testing::PlayerscProbe{*app_->world().findObjectOfType<game::Playersc>()};
    }
    size_t enemies() { return app_->world().findObjectsOfType<game::EnemyScript>().size(); }

  private:
    fs::path dir_;
    game::BrasswickGame game_;
    std::unique_ptr<engine::Application> app_;
};

// Counts the knight's blows and keeps him standing: his health is refilled whenever it runs low, so the
// round stays busy however many frames the benchmark asks for.
class BlowCounter {
  public:
    explicit BlowCounter(game::testing::PlayerscProbe knight) : knight_(knight), last_(knight.Health) {}
    void afterFrame() {
        if (knight_.Health < last_) ++blows_;
        if (knight_.Health < knight_.MaxHealth / 2) knight_.Health = knight_.MaxHealth;
        last_ = knight_.Health;
    }
    // A round that got easier (fewer enemies reaching the knight) would also run faster: report it
    // as an error instead of a better time.
    void check(benchmark::State& state, double frames) {
        const double perSecond = frames > 0 ? blows_ / (frames / 60.0) : 0;
        state.counters["blows_per_s"] = perSecond;
        if (knight_.Health <= 0) state.SkipWithError("the knight fell: the round stopped being busy");
        else if (frames >= 600 && perSecond < kMinBlowsPerSecond)
            state.SkipWithError("fewer blows than the busiest round deals: the round got easier");
    }

  private:
    static constexpr double kMinBlowsPerSecond = 4.0;  // the road deals about 5.4
    game::testing::PlayerscProbe knight_;
    float last_;
    double blows_ = 0;
};

void BM_RoundHeadlessFrame(benchmark::State& state) {
    BusiestRound round;
    BlowCounter blows(round.knight());
    for (auto _ : state) {
        round.app().frame();
        blows.afterFrame();
    }
    state.counters["enemies"] = double(round.enemies());
    state.counters["objects"] = double(round.app().world().objects().size());
    state.counters["routines"] = double(round.app().world().routineCount());
    blows.check(state, double(state.iterations()));
}
BENCHMARK(BM_RoundHeadlessFrame)->Name("Round/headless_update_longest_road")->Unit(benchmark::kMicrosecond);

void BM_RoundRenderedFrame(benchmark::State& state) {
    BusiestRound round;
    BlowCounter blows(round.knight());
    engine::Renderer& r = round.app().renderer();
    r.render();  // sprites and texts loaded once, as the game's first frame does
    for (auto _ : state) {
        state.PauseTiming();
        round.app().frame();
        blows.afterFrame();
        state.ResumeTiming();
        r.render();
    }
    state.counters["enemies"] = double(round.enemies());
    blows.check(state, double(state.iterations()));
}
BENCHMARK(BM_RoundRenderedFrame)->Name("Round/software_1280x720_longest_road")->Unit(benchmark::kMillisecond);

}  // namespace
