// One rendered 1280 x 720 frame on the headless software path, of a screen as full as a battle round:
// four background layers, the knight, 30 enemies, a chest and a line in the world, and a canvas with
// gauges, a panel, six buttons and ten texts (colour tags and Hangul). Goal: under 4 ms.
// Run alone with --benchmark_filter=Render.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Describes a world object with a single SpriteRenderer, in the JSON form that buildScene reads.
// Without a size the key is left out altogether instead of being written as null.
Json sprite(const std::string& name, const std::string& path, float x, float y, int order,
            std::optional<Json> size = {}) {
    Json c = {{"type", "SpriteRenderer"}, {"sprite", path}, {"sortingOrder", order}};
    if (size) c["size"] = *size;
    Json comps = Json::array();
    comps.push_back(c);
    return {{"name", name}, {"position", {x, y, 0}}, {"components", comps}};
}

// Describes a UI object: its UIRect first, then the components in `more`. Anchors and pivot are
// all zero, so x and y place the lower-left corner, counted from the parent's. HPFrame at 40, 640
// with size 400 x 40 thus spans 40 to 440 across and 640 to 680 up.
Json element(const std::string& name, float x, float y, float w, float h, std::vector<Json> more) {
    Json rect = {{"type", "UIRect"}, {"anchorMin", {0, 0}},        {"anchorMax", {0, 0}},
                 {"pivot", {0, 0}},  {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
    Json comps = Json::array();
    comps.push_back(rect);
    for (auto& c : more) comps.push_back(c);
    return {{"name", name}, {"components", comps}};
}

// Builds the whole scene as one JSON value: camera, background, figures and line as world objects,
// then a canvas with the UI as its children. Nothing is random, so the same layer count gives the
// same screen.
Json busyScene(int backgroundLayers) {
    Json objects = Json::array();
    Json camera = {{"name", "Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}}};
    camera["components"] = Json::array();
    camera["components"].push_back(Json{{"type", "Camera"}, {"size", 5}});
    objects.push_back(camera);
    // Listed from back to front. Their sorting orders, -40 to -10, stay below those of the chest
    // (3), the enemies (4) and the knight (5).
    const Json layers[] = {sprite("Sky", "world/bg_sky", 0, 0, -40, Json{18, 10}),
                           sprite("Hills", "world/bg_hills", 0, -1, -30, Json{18, 6}),
                           sprite("Trees", "world/bg_trees", 0, -2, -20, Json{18, 4}),
                           sprite("Ground", "world/ground", 0, -4.5f, -10, Json{18, 1})};
    // Takes layers from the sky onwards. The second condition keeps the index inside the array for
    // a count above 4; a count of 0 adds none.
    for (int i = 0; i < backgroundLayers && i < 4; ++i) objects.push_back(layers[i]);
    objects.push_back(sprite("Knight", "knight/u0/idle_0", -5, -3, 5));
    const char* kinds[] = {"animal", "human", "archer", "mage", "bomber"};
    // Three rows of ten, since i / 10 is an integer division. Enemy 23 is a mage (23 % 5 = 3) with
    // the sprite walk_3, at x = -3 + 3 * 1.2 = 0.6 and y = -3 + 2 = -1.
    for (int i = 0; i < 30; ++i)
        objects.push_back(sprite("Enemy" + std::to_string(i),
                                 std::string("enemy/") + kinds[i % 5] + "/walk_" + std::to_string(i % 4),
                                 -3 + float(i % 10) * 1.2f, -3 + float(i / 10), 4));
    objects.push_back(sprite("Chest", "world/chest_closed", 7, -3, 3));
    Json line = {{"name", "Line"}};
    line["components"] = Json::array();
    line["components"].push_back(Json{{"type", "LineRenderer"},
                                      {"positions", Json::parse("[[-6, 2], [-2, 3], [2, 2], [6, 3]]")},
                                      {"startColor", "#FFFFFF"},
                                      {"endColor", "#FF404080"},
                                      {"startWidth", 0.15},
                                      {"endWidth", 0.05}});
    objects.push_back(line);

    Json ui = Json::array();
    ui.push_back(
        element("HPFrame", 40, 640, 400, 40, {Json{{"type", "UIImage"}, {"sprite", "ui/bar_frame"}}}));
    // Inset by 4 on each side: 44 to 436 lies within the frame's 40 to 440, and 644 to 676 within
    // 640 to 680. The stamina-style pair below does the same with 3.
    ui.push_back(element("HPFill", 44, 644, 392, 32,
                         {Json{{"type", "UIImage"}, {"sprite", "ui/bar_fill"}, {"fillAmount", 0.7}}}));
    ui.push_back(
        element("StFrame", 40, 590, 300, 30, {Json{{"type", "UIImage"}, {"sprite", "ui/bar_frame"}}}));
    ui.push_back(element(
        "StFill", 43, 593, 294, 24,
        {Json{{"type", "UIImage"}, {"sprite", "ui/bar_fill"}, {"color", "#40C0FF"}, {"fillAmount", 0.4}}}));
    ui.push_back(
        element("Portrait", 460, 610, 96, 96, {Json{{"type", "UIImage"}, {"sprite", "ui/portrait_u0"}}}));
    ui.push_back(element("Panel", 880, 420, 360, 260, {Json{{"type", "UIImage"}, {"sprite", "ui/panel"}}}));
    // 180 wide at a step of 200 leaves gaps of 20, and the sixth button ends at 1040 + 180 = 1220,
    // still inside 1280. Image and text sit on the same object.
    for (int i = 0; i < 6; ++i)
        ui.push_back(
            element("Button" + std::to_string(i), 40 + float(i) * 200, 30, 180, 90,
                    {Json{{"type", "UIImage"}, {"sprite", "ui/button"}},
                     Json{{"type", "UIText"}, {"text", "버튼 " + std::to_string(i)}, {"fontSize", 36}}}));
    // A mix for the text path: colour tags closed and left open, plain Latin and Hangul, and
    // <BOSS>, which has the brackets but not the # of the colour tags. The loop below reads ten
    // entries, so the two must change together.
    const char* texts[] = {"<#FFD700>+150</> 골드",
                           "공격력 <#FF4040>+15",
                           "STAGE 12",
                           "<#S04040>BOSS</>",
                           "스테미나",
                           "1234567",
                           "<BOSS> 등장",
                           "체력 70%",
                           "<#40FF40>회복",
                           "Parring!"};
    // Rows 22 high and 22 apart, from y = 640 down to 640 - 198 = 442. They span 900 to 1220
    // across, so all of them lie over the panel (880 to 1240, 420 to 680).
    for (int i = 0; i < 10; ++i)
        ui.push_back(
            element("Text" + std::to_string(i), 900, 640 - float(i) * 22, 320, 22,
                    {Json{{"type", "UIText"}, {"text", texts[i]}, {"fontSize", 20}, {"align", "left"}}}));
    Json canvas = {{"name", "Canvas"}, {"children", ui}};
    canvas["components"] = Json::array();
    canvas["components"].push_back(Json{{"type", "Canvas"}});
    objects.push_back(canvas);
    Json scene = Json::object();
    scene["objects"] = objects;
    return scene;
}

// A game module with just this one scene. It registers no types, as the scene names only engine
// components. The scene is not built at registration but in the callback, when start loads scene
// 0; the callback keeps `this`, so the module must outlive the application.
class BusyScreen : public engine::GameModule {
  public:
    explicit BusyScreen(int backgroundLayers) : layers_(backgroundLayers) {}
    void registerTypes(engine::Registry&) override {}
    void registerScenes(engine::Application& app) override {
        app.world().scenes().add(0, "busy", [&app, this](engine::World& w) {
            return engine::ObjectBuilder::buildScene(w, app.registry(), app.templates(), busyScene(layers_),
                                                     "bench");
        });
    }
    void start(engine::Application& app, std::optional<int>) override { app.world().scenes().loadNow(0); }

  private:
    int layers_;
};

// Times drawing alone. The world is updated once before the loop and not again, so each iteration
// draws the same state.
void BM_RenderedFrame(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("brasswick-bench-render-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets");
    {
        // The block ends the application before its folder is deleted below, and the game,
        // declared first, is destroyed after the application that refers to it.
        BusyScreen game(int(state.range(0)));
        engine::AppOptions o;
        o.headless = true;
        o.printLog = false;
        o.dataDir = dir.string();
        // Created just above and left empty, so the benchmark does not depend on the game's own
        // data.
        o.assetDir = (dir / "assets").string();
        engine::Application app(o, game);
        app.boot(std::nullopt);
        app.frame();
        app.renderer().render();  // sprites and texts loaded once, as the game's first frame does
        for (auto _ : state) app.renderer().render();
    }
    std::error_code ec;
    // With an error_code, a folder that cannot be deleted does not throw and spoil a finished
    // measurement.
    fs::remove_all(dir, ec);
}
// The full screen, and the same without its four full-width background layers (what they cost).
BENCHMARK(BM_RenderedFrame)
    ->Name("Render/software_1280x720")
    ->ArgName("bg_layers")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
