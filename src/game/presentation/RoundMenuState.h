#pragma once
// What the round overlays (the stage banner, the round menu) need of a round controller. Playersc and
// BossScript implement it next to engine::Component:
//
//   class BossScript : public engine::Component, public game::RoundMenuState {
//       bool menuOpen() const override { return Menuing; }
//       void setMenuing(bool on) override { Menuing = on; }
//       bool isBossRound() const override { return true; }
//       engine::Animator* bossAnimator() override;  // the Animator beside BossAnimScript
//   };
//
// Playersc returns false from isBossRound and keeps the default bossAnimator (none).

namespace engine {
class Animator;
class World;
}  // namespace engine

namespace game {

class RoundMenuState {
  public:
    virtual ~RoundMenuState() = default;
    // The round menu is open (the controller's `Menuing`).
    virtual bool menuOpen() const = 0;
    virtual void setMenuing(bool on) = 0;
    virtual bool isBossRound() const { return false; }
    // The boss's duel animation (frozen at speed 0 until the banner releases it); nullptr outside boss
    // rounds.
    virtual engine::Animator* bossAnimator() { return nullptr; }
};

// The scene's battle controller, or its boss controller when it has no battle controller; nullptr
// outside rounds.
RoundMenuState* findRoundController(engine::World& world);
// The scene's boss controller, or nullptr.
RoundMenuState* findBossController(engine::World& world);

}  // namespace game
