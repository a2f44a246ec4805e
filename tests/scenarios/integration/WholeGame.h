#pragma once
// The whole game headless on a fresh data folder, driven through the scenario driver as a player
// drives it, with the round-end and boss fields on top of the account's.

#include <SDL2/SDL_events.h>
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
#include "game/battle/Playersc.h"
#include "game/scenario/ScenarioFields.h"
#include "support/GameApp.h"
#include "support/PlayerscProbe.h"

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

    // An SDL event as the window would deliver it, and a key going down or up.
    void push(SDL_Event e) {
        SDL_PushEvent(&e);
        app_->pumpEvents();
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        push(e);
    }

    PlayerAccount::User& user() { return world().findObjectOfType<PlayerAccount>()->SelectedUser; }
    engine::GameObject* find(const std::string& name) { return driver_->resolve(name, true); }
    bool active(const std::string& name) {
        engine::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }

    static constexpr const char* kMove = "BattleRound/Canvas/MoveButton";
    static constexpr const char* kAttack = "BattleRound/Canvas/Combat/AttackButton";
    Playersc& knight() { return *world().findObjectOfType<Playersc>(); }
    PlayerscProbe probe() { return PlayerscProbe{knight()}; }

    // Plays the road: a full charge and a dash while walking, the attack button while an enemy is in
    // front and stamina allows a strike, until the chest opens the reward panel (true) or the knight
    // falls or the time runs out (false).
    bool playToTheChest(double limitSeconds = 120) {
        for (const double start = world().time(); world().time() - start < limitSeconds;) {
            if (active("RewardPanel")) return true;
            PlayerscProbe p = probe();
            if (p.Health <= 0) return false;
            if (p.road.Status == 2 && p.road.FrontEnemy.get() && active(kAttack)) {
                if (p.stamina.Stemina >= 10 + p.AddStemina)
                    run(std::string("press ") + kAttack + "\nwait 0.25");
                else
                    frames(1);
            } else if (p.road.Status == 0 && active(kMove) && p.stamina.Stemina >= 30) {
                run(std::string("hold ") + kMove + "\nframes 24\nrelease\nwait 0.3");
            } else {
                frames(1);
            }
        }
        return false;
    }
};

}  // namespace game::testing
