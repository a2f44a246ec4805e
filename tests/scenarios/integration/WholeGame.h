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
#include "game/scenario/ScenarioFields.h"
#include "support/GameApp.h"

namespace game::testing {

class WholeGame : public GameApp {
  protected:
    // Runs frames until `done` holds; false when it did not within `limit` frames.
    bool until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    PlayerAccount::User& user() { return world().findObjectOfType<PlayerAccount>()->SelectedUser; }
    engine::GameObject* find(const std::string& name) { return driver_->resolve(name, true); }
    bool active(const std::string& name) {
        engine::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }
};

}  // namespace game::testing
