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

#include <string>

#include "engine/core/Wiring.h"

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

// For field tables (Wiring.h): the scene's round controller, the battle one when a scene has both, and
// the boss round's controller.
inline void* wiredRoundController(engine::World& w) {
    RoundMenuState* boss = nullptr;
    for (engine::GameObject* o : w.objects()) {
        if (o->destroyed()) continue;
        for (auto& c : o->components())
            if (auto* r = dynamic_cast<RoundMenuState*>(c.get())) {
                if (!r->isBossRound()) return r;
                if (!boss) boss = r;
            }
    }
    return boss;
}
inline void* wiredBossController(engine::World& w) {
    for (engine::GameObject* o : w.objects()) {
        if (o->destroyed()) continue;
        for (auto& c : o->components())
            if (auto* r = dynamic_cast<RoundMenuState*>(c.get()); r && r->isBossRound()) return r;
    }
    return nullptr;
}

}  // namespace game
