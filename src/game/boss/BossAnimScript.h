#pragma once
// Relays of the boss's duel animation: its events call these, they call the scene's BossScript and answer
// with the trigger that picks the animation's next branch ("PW"/"EW", "PC"/"PE", "PL"/"PD").
//
// Besides the round's relays, the duel drives the two fighters' bodies (their own animators) and counts
// the boss's falls in its int parameter "Falls", so that the third "PE" can end the round.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class AnimationSystem;
}  // namespace engine

namespace game {

class AudioScript;
class BossScript;
class PlayerAccount;

class BossAnimScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "BossAnimScript"; }

    // Scene: the bodies the duel moves, and the knight's animation controller per unit code.
    engine::Animator* KnightBody = nullptr;  // the animations of the data's "KnightBody" and "BossBody"
    engine::Animator* BossBody = nullptr;
    std::vector<std::string> KnightLooks;

    void getPattern();
    // Also tells the duel the pattern's length (int "Cubes"), which picks a tracing time that fits it.
    void getLine();
    void getPEW();
    void getPEC();
    void getPDE();
    void getTomb();
    void GetReward();
    void getFX(int a);
    void getTutoNext();

    // The knight's look for a unit code (its animation controller KnightLooks[unit]).
    void KnightLook(int unit);
    // A trigger on the knight's or the boss's body animation ("Attack", "Hit", "Death").
    void KnightAct(std::string trigger);
    void BossAct(std::string trigger);

    engine::Animator* animator() const;
    static const engine::FieldTable<BossAnimScript>& fieldTable();

  private:
    BossScript* boss() const { return boss_; }
    BossScript* boss_ = nullptr;
    PlayerAccount* account_ = nullptr;
    AudioScript* audio_ = nullptr;
    engine::AnimationSystem* animations_ = nullptr;
    engine::Animator* animator_ = nullptr;  // the duel animation beside it
    static void act(engine::Animator& body, const std::string& trigger);
};

}  // namespace game
