#pragma once
// The battle round of scenes/battle.json registered as scene `scene`, for the round's tests: the
// round as the player gets it, with the test's own road in place of the stage's. `account` adjusts the
// account (out of the tutorial) before the round is built; `road` places the test's objects in the
// scene's own build, as a stage's road is placed, so that they are wired with it.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/account/PlayerAccount.h"

namespace game::testing {

// Where a test's road puts the chest that every round has when the test has no use for it: far past
// anything the test does, so that the knight never reaches it.
constexpr float kFarChest = 100;

inline void addBattleRound(engine::Application& app, const std::string& file, int scene,
                           std::function<void(PlayerAccount::User&)> account, engine::ObjectBuilder::More road) {
    engine::Json json = engine::readJsonFile(file);
    app.world().scenes().add(scene, "battle round test",
                             [&app, json = std::move(json), file, account, road](engine::World& w) {
                                 if (auto* pa = w.findObjectOfType<PlayerAccount>()) {
                                     pa->SelectedUser.Tutorialing = false;
                                     if (account) account(pa->SelectedUser);
                                 }
                                 return engine::ObjectBuilder::buildScene(w, app.registry(), app.templates(),
                                                                          json, file, road);
                             });
}

// The template `name` placed in the build at x, on the road's line.
inline engine::GameObject& placeAt(engine::LoadContext& ctx, std::vector<engine::GameObject*>& roots,
                                   const std::string& name, float x) {
    const engine::Template* t = ctx.templates().find(name);
    if (!t) throw std::runtime_error("no template " + name);
    engine::GameObject& o = engine::ObjectBuilder::buildTemplate(ctx, *t, nullptr);
    o.transform().setLocalPosition({x, -0.123f, 0});
    roots.push_back(&o);
    return o;
}

}  // namespace game::testing
