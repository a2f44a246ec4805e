#pragma once
// The whole game headless on a fresh data folder, driven through the scenario driver as a player
// drives it, with the round-end and boss fields on top of the account's.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"
#include "game/account/PlayerAccount.h"
#include "game/rewards/RoundEndFields.h"

namespace game::testing {

class WholeGame : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "brasswick-whole-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        restart();
    }
    // A new run of the program on the same data folder: the account comes back from the save file.
    void restart() {
        driver_.reset();
        app_.reset();
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = dir_.string();
        app_ = std::make_unique<engine::Application>(options, game_);
        driver_ = std::make_unique<engine::ScenarioDriver>(*app_);
        game_.registerScenarioFields(*driver_);
        addRoundEndFields(*driver_, app_->world());
    }
    void TearDown() override {
        driver_.reset();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs a script; every failed check is reported. False when one failed.
    bool run(const std::string& text) {
        engine::ScenarioResult r = driver_->run(engine::parseScript(text, "whole-game"));
        for (const std::string& f : r.failures) ADD_FAILURE() << f;
        return r.ok;
    }
    void frames(int n) { driver_->frames(n); }
    // Runs frames until `done` holds; false when it did not within `limit` frames.
    bool until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    engine::World& world() { return app_->world(); }
    PlayerAccount::User& user() { return world().findObjectOfType<PlayerAccount>()->SelectedUser; }
    engine::GameObject* find(const std::string& name) { return driver_->resolve(name, true); }
    bool active(const std::string& name) {
        engine::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }

    BrasswickGame game_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::ScenarioDriver> driver_;
};

}  // namespace game::testing
