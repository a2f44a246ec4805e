#pragma once
// The title screen's controller (scene 0): title music, the banner hidden for an ad-free account, the
// start control, the start animation's dash effects and particles, the fade to black that loads the
// hub, and the back key quitting the application.
//
// Scene: the title object carries GameStart and the Animator whose trigger "isStart" plays the start
// animation, which calls GameStart.ParticleStart. Its horizontal scale sets the dash effects'
// direction (trunc(scale) / 2: 2 sends them at each other, below 2 leaves them standing).
//
// Data: {"type": "GameStart", "Particle": {"ref"}, "DashPro": {"template"}, "Warrior1": {"ref"},
//        "Warrior2": {"ref"}, "FadeIn": {"ref": the title's own black cover}}. Wired: the account, the
//        sound player, the ads and the input.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/presentation/SceneFade.h"

namespace engine {
class Input;
class Registry;
class Template;
}  // namespace engine

namespace game {

class AudioScript;
class GoogleAdM;
class PlayerAccount;

class GameStart : public engine::Component {
  public:
    GameStart();
    std::string_view typeName() const override { return "GameStart"; }
    void sceneStart() override;
    void fixedStep() override;

    engine::ObjectRef Particle;
    const engine::Template* DashPro = nullptr;
    engine::ObjectRef Warrior1, Warrior2;
    engine::ObjectRef FadeIn;  // the cover
    bool fadef() const { return fade_.Fadef; }

    void StartUp();
    void ParticleStart();
    engine::Routine Fade();
    void getFX(int a);

    // trunc(horizontal scale) / 2 in integers: the first dash effect's direction.
    int dashDirection() const;

    static const engine::FieldTable<GameStart>& fieldTable();

  private:
    SceneFade fade_;
    PlayerAccount* account_ = nullptr;
    AudioScript* audio_ = nullptr;
    GoogleAdM* ads_ = nullptr;
    engine::Input* input_ = nullptr;
};

void registerGameStart(engine::Registry& registry);

}  // namespace game
