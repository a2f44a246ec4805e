#pragma once
// A small battle scene for the enemy-side tests: the game's long-lived objects, a camera and a canvas,
// the knight's holder with its body (tagged "Player"), and whatever the test places with `build`.
// With a round controller the scene also gets a Playersc (no knight template: the body is the test's
// own) beside a RoundEnd.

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
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIText.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/BrasswickGame.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/BladeScript.h"
#include "game/battle/CameraShake.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/GameInfo.h"
#include "game/rewards/RoundEnd.h"
#include "support/GameApp.h"
#include "support/PlayerscProbe.h"

namespace game::testing {

// An enemy of `kind` (template enemy/<kind>) with its holder at x, of the holder scale given.
inline engine::GameObject& enemyAt(engine::World& w, std::vector<engine::GameObject*>& roots,
                                   const std::string& kind, float x, float scale = 1) {
    engine::GameObject& holder = engine::ObjectBuilder::buildTemplate(
        w, w.registry(), w.templates(), *w.templates().find("enemy/" + kind), nullptr);
    holder.transform().setLocalPosition({x, -0.123f, 0});
    holder.transform().setLocalScale({scale, scale, 1});
    roots.push_back(&holder);
    return holder;
}

class BattleBench : public GameApp {
  protected:
    using Build = std::function<void(engine::World&, std::vector<engine::GameObject*>&)>;

    // Starts scene `scene` (stage scene - 7 is the selected stage) with the bench's objects and the
    // test's; `item` is the equipped item (-1 none), the account is out of the tutorial.
    void start(int scene, Build build, bool withController = false, int item = -1) {
        app_->world().scenes().add(scene, "bench", [build, withController, item](engine::World& w) {
            if (auto* pa = w.findObjectOfType<PlayerAccount>()) {
                pa->SelectedUser.Tutorialing = false;
                pa->SelectedUser.EquippedItem = item;
            }
            std::vector<engine::GameObject*> roots;
            engine::GameObject& cam = w.create("Main Camera");
            cam.setTag("MainCamera");
            cam.add<engine::Camera>().size = 2;
            cam.transform().setLocalPosition({0, 0, -10});
            engine::GameObject& canvas = w.create("Canvas");
            canvas.setTag("Canvas");
            canvas.add<engine::Canvas>();
            engine::GameObject& holder = w.create("Character");
            holder.transform().setLocalPosition({0, -0.123f, 0});
            engine::GameObject& body = w.create("Knight", &holder);
            body.setTag("Player");
            body.add<engine::SpriteRenderer>();
            roots = {&cam, &canvas, &holder};
            if (withController) {
                engine::GameObject& round = w.create("Round");
                round.transform().setLocalScale({2, 2, 1});
                auto& p = round.add<Playersc>();
                PlayerscProbe{p}.Character = holder.ref();
                PlayerscProbe{p}.Player = body.ref();
                round.add<RoundEnd>();
                roots.push_back(&round);
                // What the controller is wired to beside the bench's own objects: the panels, the
                // HUD's tagged labels, and the camera shake and swipe blade kept inactive.
                w.instantiate("rewards/RewardPanel", &canvas);
                w.instantiate("rewards/RoundMenu", &canvas);
                for (const char* tag : {"ParringText", "MinimapPortrait", "HPPortrait"})
                    w.create(tag, &canvas).setTag(tag);
                w.findWithTag("ParringText")->add<engine::UIText>();
                engine::GameObject& idle = w.create("Bench Idle");
                idle.add<CameraShake>();
                idle.add<BladeScript>();
                idle.setActive(false);
                roots.push_back(&idle);
            }
            if (build) build(w, roots);
            return roots;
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
