// One headless frame of update work (no drawing) in a world busier than any battle round: 500 objects
// with sprites and a per-frame mover, 50 of them animated with a clip event every loop, 200 repeating
// routines that restart themselves every 0.1 s, 40 colliders and a look-ahead ray cast every fixed
// step. Goal: median well under 0.1 ms. Run alone with --benchmark_filter=Frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/anim/AnimControllers.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;

// Sways its object a little every frame, as walking enemies and effects do.
class Mover : public engine::Component {
  public:
    float phase = 0;
    std::string_view typeName() const override { return "Mover"; }
    void frame() override {
        phase += 0.01f;
        engine::Vec3 p = transform().localPosition();
        p.y = 0.1f * (phase - float(int(phase)));
        transform().setLocalPosition(p);
    }
    void Tick() { phase += 0.5f; }
};

// A step every 0.1 s, each step starting a fresh instance of itself.
class Repeater : public engine::Component {
  public:
    int steps = 0;
    std::string_view typeName() const override { return "Repeater"; }
    void sceneStart() override { startRoutine(Step()); }
    engine::Routine Step() {
        ++steps;
        co_await engine::wait(0.1);
        startRoutine(Step());
    }
};

// Casts the look-ahead ray every fixed step.
class Looker : public engine::Component {
  public:
    int hits = 0;
    std::string_view typeName() const override { return "Looker"; }
    void fixedStep() override {
        auto* physics = world().service<engine::Physics>();
        if (physics->raycast(transform().position().xy(), {1, 0}, 50)) ++hits;
    }
};

const char* kClip = R"({
  "defaultState": "walk",
  "states": [{"name": "walk", "length": 0.4, "loop": true,
              "sprites": {"fps": 10, "frames": ["enemy/human/walk_0", "enemy/human/walk_1",
                                                "enemy/human/walk_2", "enemy/human/walk_3"]},
              "events": [{"time": 0.2, "op": "Mover.Tick"}]}]
})";

class BusyWorld : public engine::GameModule {
  public:
    void registerTypes(engine::Registry& r) override {
        r.component<Mover>("Mover");
        r.op<Mover>("Mover", "Tick", &Mover::Tick);
    }
    void registerScenes(engine::Application& app) override {
        app.animControllers().add("bench/walk", "bench/walk.json", engine::Json::parse(kClip),
                                  app.registry());
        app.world().scenes().add(0, "busy", [&app](engine::World& w) {
            std::vector<engine::GameObject*> roots;
            auto clip = app.animControllers().find("bench/walk");
            auto& cam = w.create("Camera");
            cam.setTag("MainCamera");
            roots.push_back(&cam);
            for (int i = 0; i < 500; ++i) {
                auto& o = w.create("obj" + std::to_string(i));
                o.transform().setLocalPosition({float(i % 50) * 0.5f - 12, float(i / 50) - 5, 0});
                o.add<engine::SpriteRenderer>().sprite = "enemy/human/idle_0";
                o.add<Mover>();
                if (i % 10 == 0) o.add<engine::Animator>().setController(clip);
                if (i % 5 == 0) {
                    o.add<Repeater>();
                    o.add<Repeater>();
                }
                if (i % 12 == 0) o.add<engine::BoxCollider>();
                roots.push_back(&o);
            }
            roots[1]->add<Looker>();
            return roots;
        });
    }
    void start(engine::Application& app, std::optional<int>) override { app.world().scenes().loadNow(0); }
};

void BM_HeadlessFrame(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("brasswick-bench-frame-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets");
    {
        BusyWorld game;
        engine::AppOptions o;
        o.headless = true;
        o.printLog = false;
        o.dataDir = dir.string();
        o.assetDir = (dir / "assets").string();  // none of the game's data: only this world
        engine::Application app(o, game);
        app.boot(std::nullopt);
        for (int i = 0; i < 60; ++i) app.frame();  // past the start hooks and the first loops
        for (auto _ : state) app.frame();
        state.counters["objects"] = double(app.world().objects().size());
        state.counters["routines"] = double(app.world().routineCount());
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessFrame)->Name("Frame/headless_update")->Unit(benchmark::kMicrosecond);

}  // namespace
