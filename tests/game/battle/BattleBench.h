#pragma once
// The battle round of scenes/battle.json for the enemy-side tests (the knight's holder starts at x 0,
// the knight's body on it, tagged "Player"), with the test's own road in place of the stage's: the
// enemies or markers the test places with `build`, in the scene's own build, and the road's chest.

#include <gtest/gtest.h>
#include <stdlib.h>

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
#include "engine/render/SpriteRenderer.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/BrasswickGame.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/BattleRoundScene.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/GameInfo.h"
#include "support/GameApp.h"
#include "support/PlayerscProbe.h"

namespace game::testing {

// An enemy of `kind` (template enemy/<kind>) with its holder at x, of the holder scale given.
inline engine::GameObject& enemyAt(engine::LoadContext& ctx, std::vector<engine::GameObject*>& roots,
                                   const std::string& kind, float x, float scale = 1) {
    engine::GameObject& holder = placeAt(ctx, roots, "enemy/" + kind, x);
    holder.transform().setLocalScale({scale, scale, 1});
    return holder;
}

class BattleBench : public GameApp {
  protected:
    using Build = engine::ObjectBuilder::More;

    // Starts scene `scene` (stage scene - 7 is the selected stage) with the test's objects and the
    // road's chest at `chestX` (0: the test's build places a whole road, chest included); `item` is the
    // equipped item (-1 none), the account is out of the tutorial.
    void start(int scene, Build build = {}, int item = -1, float chestX = kFarChest) {
        addBattleRound(*app_, assetPath("scenes/battle.json"), scene,
                       [item](PlayerAccount::User& u) { u.EquippedItem = item; },
                       [build = std::move(build), chestX](engine::LoadContext& ctx, std::vector<engine::GameObject*>& roots) {
                           if (build) build(ctx, roots);
                           if (chestX != 0) placeAt(ctx, roots, "world/Chest", chestX);
                       });
        app_->boot(scene);
    }

    EnemyScript& enemy(int i = 0) { return *world().findObjectsOfType<EnemyScript>().at(size_t(i)); }
    Playersc& knight() { return *world().findObjectOfType<Playersc>(); }
    PlayerscProbe probe() { return PlayerscProbe{knight()}; }
    PlayerAccount::User& user() { return world().findObjectOfType<PlayerAccount>()->SelectedUser; }
    engine::GameObject& body() { return *world().findWithTag("Player"); }
    int recorded(engine::RecordingAudio::Kind kind, const std::string& clip = "") {
        int n = 0;
        for (auto& e : app_->recorder()->events(kind)) n += clip.empty() || e.clip == clip;
        return n;
    }
};

}  // namespace game::testing
