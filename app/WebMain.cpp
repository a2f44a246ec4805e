// Brasswick in a browser page. The page owns the loop: each display frame calls one pass of the game's
// window loop. The save folder lives in the page's persistent storage (IndexedDB), read in before the
// game starts and written back after every save. A page has no command line (the data folder is the
// page's own, the size is the page's) and cannot close itself: a quit request is taken back.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/core/AssetError.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "engine/text/Translator.h"
#include "game/BrasswickGame.h"

namespace {

constexpr const char* kSaveFolder = "/save";

// On the heap: main returns to the browser while the game goes on.
std::unique_ptr<game::BrasswickGame> gGame;
std::unique_ptr<engine::Application> gApp;
std::unique_ptr<engine::ScenarioDriver> gDriver;
bool gFirstFrame = true;

void stopWith(const std::string& message) {
    std::fprintf(stderr, "brasswick: %s\n", message.c_str());
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.brasswickFailed) Module.brasswickFailed(UTF8ToString($0)); }, message.c_str());
}

// Runs `step`; a failure stops the page with the reason, and the answer is false.
template <class Step>
bool guarded(Step&& step) {
    try {
        step();
        return true;
    } catch (const engine::AssetError& e) {
        stopWith(std::string("broken game data: ") + e.what());
    } catch (const std::exception& e) {
        stopWith(e.what());
    }
    return false;
}

void pass() {
    if (!guarded([] { gApp->windowPass(); })) return;
    engine::World& world = gApp->world();
    if (world.quitRequested()) {
        // The back key on the hub or the title: the game has saved; the page stays where it is.
        world.cancelQuit();
        world.log().write("web: a page cannot close itself; the game stays open");
    }
    if (gFirstFrame) {
        gFirstFrame = false;
        EM_ASM({ Module.brasswickFirstFrame = performance.now(); });
    }
}

}  // namespace

extern "C" {

// Called by the loader once the save folder is read in; `persistent` is 0 when the browser gave no
// persistent storage (then saves last as long as the page).
EMSCRIPTEN_KEEPALIVE void brasswick_web_start(int persistent) {
    const bool built = guarded([persistent] {
        engine::AppOptions options;
        options.dataDir = kSaveFolder;
        double w = 1280, h = 720;
        emscripten_get_element_css_size("#canvas", &w, &h);
        options.width = w >= 64 ? int(w) : 1280;
        options.height = h >= 64 ? int(h) : 720;
        options.sizeGiven = true;  // the page's size, not one kept from an earlier visit
        options.windowed = true;   // a page may enter fullscreen only on a gesture
        gGame = std::make_unique<game::BrasswickGame>();
        gApp = std::make_unique<engine::Application>(options, *gGame);
        if (!persistent)
            gApp->world().log().write("web: this browser keeps no storage for the page; progress lasts until it closes");
        gApp->boot(std::nullopt);
        gApp->beginWindowLoop();
        EM_ASM({ Module.brasswickBuilt = performance.now(); });
    });
    if (!built) return;
    emscripten_set_main_loop(pass, 0, 0);
}

// The page's test hook (the browser tests drive the game with real input and look with this):
//   "field NAME"   a scenario field's text ("account.GameGold")
//   "shown NAME"   the text of an object's UIText as the player sees it, in the language chosen
//   "point NAME"   the screen point of an object, "x y" (screen points, origin bottom-left)
//   "run LINES"    scenario lines, run now (checks, set); "ok" or the failures, one a line
// An unknown request or object answers "".
EMSCRIPTEN_KEEPALIVE const char* brasswick_web_query(const char* request) {
    static std::string answer;
    answer.clear();
    if (!gApp || !request) return answer.c_str();
    try {
        if (!gDriver) gDriver = std::make_unique<engine::ScenarioDriver>(*gApp);
        const std::string r = request;
        const size_t space = r.find(' ');
        const std::string verb = r.substr(0, space), rest = space == std::string::npos ? "" : r.substr(space + 1);
        if (verb == "field") {
            answer = gDriver->read(rest).value_or("");
        } else if (verb == "shown") {
            if (engine::GameObject* obj = gDriver->resolve(rest))
                if (const auto* text = obj->get<engine::UIText>())
                    answer = gApp->translator().shown(text->text, text->pieces());
        } else if (verb == "point") {
            if (engine::GameObject* obj = gDriver->resolve(rest))
                if (auto p = gDriver->screenPointOf(*obj)) answer = std::to_string(p->x) + " " + std::to_string(p->y);
        } else if (verb == "run") {
            engine::ScenarioResult result = gDriver->run(engine::parseScript(rest, "page"));
            if (result.ok) answer = "ok";
            for (const std::string& f : result.failures) answer += f + "\n";
        }
    } catch (const std::exception& e) {
        answer = std::string("error: ") + e.what();
    }
    return answer.c_str();
}

}  // extern "C"

int main() {
    // The save folder from the page's storage (tools/web/page.js), then the game.
    EM_ASM(
        {
            Module.brasswickMain = performance.now();
            Module.brasswickMountSaves(UTF8ToString($0), function(persistent) {
                Module.ccall('brasswick_web_start', null, ['number'], [persistent]);
            });
        },
        kSaveFolder);
    return 0;
}
