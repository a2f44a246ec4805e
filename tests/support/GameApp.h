#pragma once
// The whole game headless on a fresh data folder (the four long-lived objects, every scene, the
// scenario driver with the game's fields), removed after the test. Game tests derive their fixtures from it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"
#include "game/SceneMap.h"
#include "game/account/PlayerAccount.h"

namespace game::testing {

class GameApp : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "brasswick-game-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        restart();
    }
    void TearDown() override {
        driver_.reset();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A new run of the application on the same data folder (the account comes back from the file).
    void restart() {
        driver_.reset();
        app_.reset();
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = dir_.string();
        app_ = std::make_unique<engine::Application>(options, game_);
        driver_ = std::make_unique<engine::ScenarioDriver>(*app_);  // with the game's fields
    }

    // Runs a script; every failed check is reported. False when one failed.
    bool run(const std::string& text) {
        engine::ScenarioResult r = driver_->run(engine::parseScript(text, "test"));
        for (const std::string& f : r.failures) ADD_FAILURE() << f;
        return r.ok;
    }

    engine::World& world() { return app_->world(); }
    engine::RecordingAudio& audio() { return *app_->recorder(); }
    PlayerAccount& account() { return *world().findObjectOfType<PlayerAccount>(); }
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = driver_->resolve(name, true);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    void frames(int n) { driver_->frames(n); }

    BrasswickGame game_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::ScenarioDriver> driver_;
};

}  // namespace game::testing
