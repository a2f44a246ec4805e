#pragma once
// The battle round as the player gets it (the round of scenes/battle.json), on a fresh account that is
// out of the tutorial, with the test's own road: one enemy of the given kind at a distance from the
// knight, and the chest. The account can be adjusted before the round starts.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"
#include "game/SceneMap.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/BattleRoundScene.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"
#include "support/GameApp.h"
#include "support/PlayerscProbe.h"

namespace game::testing {

struct TestRoad {
    std::string kind = "Human";  // enemy template under enemy/; "" places no enemy
    float enemyX = 20;           // the enemy holder's x; the knight's holder starts at 0
    float chestX = kFarChest;    // the road's chest
    std::function<void(PlayerAccount::User&)> account = {};  // adjusts the account before the round
};

class PlayerscRound : public GameApp {
  protected:
    static constexpr int kScene = 7;  // stage 0

    // Boots straight into the round (scene `scene`) with the given road; one frame has run.
    void start(TestRoad road = {}, int scene = kScene) {
        addBattleRound(*app_, assetPath("scenes/battle.json"), scene, road.account,
                       [road](engine::LoadContext& ctx, std::vector<engine::GameObject*>& roots) {
                           if (!road.kind.empty()) placeAt(ctx, roots, "enemy/" + road.kind, road.enemyX);
                           placeAt(ctx, roots, "world/Chest", road.chestX);
                       });
        app_->boot(scene);
        frames(1);
    }

    // Runs frames until `done` holds (at most `limit`); false when it never did.
    bool until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    engine::Random& rnd() { return world().random(); }
    engine::RecordingAudio& audio() { return *app_->recorder(); }
    bool played(const std::string& clip) {
        for (const auto& e : audio().events(engine::RecordingAudio::Kind::Effect))
            if (e.clip == clip) return true;
        return false;
    }
    Playersc& round() { return *world().findObjectOfType<Playersc>(); }
    PlayerscProbe probe() { return PlayerscProbe{round()}; }
    PlayerAccount::User& user() { return world().findObjectOfType<PlayerAccount>()->SelectedUser; }
    EnemyScript* enemy() { return world().findObjectOfType<EnemyScript>(); }
    engine::GameObject& holder() { return *probe().Character.get(); }
    engine::GameObject& body() { return *probe().Player.get(); }
    engine::Animator& knightAnim() { return *body().get<engine::Animator>(); }
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = driver_->resolve(name, true);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Makes the enemy the one in front at `distance`, as the look-ahead loop would.
    void front(float distance) {
        probe().road.FrontEnemy = enemy()->gameObject().ref();
        probe().road.ExEnemy = probe().road.FrontEnemy;
        probe().road.EnemyDistance = distance;
    }
};

}  // namespace game::testing
