// The enemy side of a whole battle round: the stage's road in the battle scene, an enemy waking,
// walking up, attacking through its animation and dying.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/BrasswickGame.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/ArrowScript.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/GameInfo.h"
#include "support/GameApp.h"
#include "support/PlayerscProbe.h"

namespace game::testing {
namespace {

// Plays real stage scenes frame by frame and watches the enemies through their scripts and
// animators, and the knight through PlayerscProbe. enter() loads the stage, a test sets the
// knight's Character a little to the left of an enemy, and until() then steps frames until the
// awaited state shows. An enemy's script sits on a child object while its place on the road is
// that of the parent, so positions are read from the parent and removal is watched there too.
// Walking up means moving towards smaller x.
class EnemyRound : public GameApp {
  protected:
    // Stage `stage` for an account out of the tutorial.
    void enter(int stage) {
        // The account and the stage choice are looked up in the booted world and set before the
        // battle scene loads, so that the scene starts with them.
        app_->boot(1);
        world().findObjectOfType<PlayerAccount>()->SelectedUser.Tutorialing = false;
        world().findObjectOfType<GameInfo>()->SelectedStage = stage;
        // Battle scenes follow one another from index 7: stage 0 is scene 7 and stage 5 is scene
        // 12.
        world().scenes().loadNow(7 + stage);
        driver_->frames(1);
    }
    // Runs frames until `pred` holds; false after `limit` frames.
    template <class Pred>
    bool until(Pred pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            driver_->frames(1);
        }
        // One more check after the last frame, so a condition that this frame brought about still
        // counts.
        return pred();
    }
    Playersc& knight() { return *world().findObjectOfType<Playersc>(); }
    PlayerscProbe probe() { return PlayerscProbe{knight()}; }
};

TEST_F(EnemyRound, TheFirstEnemyWakesWalksUpOpensTheParryWindowLandsItsBlowAndClosesIt) {
    enter(0);
    auto enemies = world().findObjectsOfType<EnemyScript>();
    ASSERT_EQ(enemies.size(), 2u) << "stage 0's road";
    EnemyScript& first = *enemies[0];
    engine::GameObject& holder = *first.gameObject().parent();
    // Bring the knight within waking distance of the first enemy.
    engine::GameObject& character = *probe().Character.get();
    // Kept from before any walking, as the later check compares the moved holder with it.
    const float start = holder.transform().position().x;
    character.transform().setPosition({start - 1.2f, character.transform().position().y, 0});
    ASSERT_TRUE(until([&] { return probe().road.FrontEnemy.get() == &first.gameObject(); }, 30))
        << "not seen ahead";
    ASSERT_TRUE(until([&] { return probe().parry.ParringTiming; }, 300)) << "no attack began";
    EXPECT_LT(holder.transform().position().x, start) << "it walked up";
    EXPECT_EQ(probe().road.Status, 2);
    const float health = probe().Health;
    // A strike taken mid-attack waits for the attack to end: the window it opened closes.
    auto& anim = *first.gameObject().get<engine::Animator>();
    // Fixes the next integer drawn, so it has to be queued before the strike that may use it.
    world().random().queueInt(99);
    first.Hitted2(1);
    // The wait ends on whichever comes first, the window closing or the attack state ending. The
    // two checks below tell which: the window must be shut while the attack still plays.
    ASSERT_TRUE(
        until([&] { return !probe().parry.ParringTiming || anim.currentStateName() != "attack"; }, 300));
    EXPECT_FALSE(probe().parry.ParringTiming) << "the parry window stayed open";
    EXPECT_EQ(anim.currentStateName(), "attack");
    EXPECT_LT(probe().Health, health) << "the blow landed";

    // Killed, it plays its death once and the whole enemy goes.
    engine::ObjectRef gone = holder.ref();
    // The blow equals all the health left. The holder is then watched through a weak handle,
    // because the plain reference must not be used once the object is destroyed.
    first.BloodHitted2(first.Health);
    EXPECT_TRUE(until([&] { return !gone.alive(); }, 120));
    EXPECT_FALSE(probe().parry.ParringTiming);
    for (const std::string& line : world().log().lines())
        EXPECT_EQ(line.find("ignored"), std::string::npos) << line;
}

TEST_F(EnemyRound, AnEnemyWhoseNextBlowWouldKillStopsAttacking) {
    enter(0);
    EnemyScript& first = *world().findObjectsOfType<EnemyScript>()[0];
    engine::GameObject& character = *probe().Character.get();
    character.transform().setPosition({first.gameObject().parent()->transform().position().x - 1.2f,
                                       character.transform().position().y, 0});
    probe().Health = 12;
    // Sets the attack to the knight's health plus the whole part of the defence: with a DEF of 3.7
    // it would be 12 + 3 = 15.
    first.ATK = 12 + engine::truncToInt(probe().DEF);
    // The opening is awaited first, since the window is also shut before the attack and a wait for
    // the closing alone would end at once.
    ASSERT_TRUE(until([&] { return probe().parry.ParringTiming; }, 300));
    ASSERT_TRUE(until([&] { return !probe().parry.ParringTiming; }, 300));
    EXPECT_FALSE(first.PosAttack);
    auto& anim = *first.gameObject().get<engine::Animator>();
    EXPECT_FALSE(anim.getTrigger("isAttack2"));
    // The running attack has to leave its state first, or the next wait would take it for a second
    // one. That wait is meant to fail, so it runs its full 240 frames.
    ASSERT_TRUE(until([&] { return anim.currentStateName() != "attack"; }, 120));
    EXPECT_FALSE(until([&] { return anim.currentStateName() == "attack"; }, 240)) << "it attacked again";
}

TEST_F(EnemyRound, AStunnedEnemyNeitherWalksNorAttacksUntilTheStunEnds) {
    enter(0);
    EnemyScript& first = *world().findObjectsOfType<EnemyScript>()[0];
    engine::GameObject& holder = *first.gameObject().parent();
    engine::GameObject& character = *probe().Character.get();
    const float start = holder.transform().position().x;
    // Stunned before the knight comes near and before another frame runs, so the enemy gets no
    // chance to start walking.
    first.getStun();
    character.transform().setPosition({start - 1.2f, character.transform().position().y, 0});
    // The stun must still hold after 110 frames, and the wait below gives the enemy 30 more to
    // move, so it has to be walking by frame 140.
    driver_->frames(110);
    EXPECT_TRUE(first.status.Stunning);
    EXPECT_FLOAT_EQ(holder.transform().position().x, start);
    EXPECT_FALSE(probe().parry.ParringTiming);
    EXPECT_TRUE(until([&] { return holder.transform().position().x < start; }, 30))
        << "it walks once the stun ends";
}

TEST_F(EnemyRound, AnArcherShootsFromItsBattleDistanceAndItsArrowLandsTheBlow) {
    enter(5);
    EnemyScript* archer = nullptr;
    // If several enemies bear the name, the last one found is kept.
    for (EnemyScript* e : world().findObjectsOfType<EnemyScript>())
        if (e->gameObject().name() == "Archer") archer = e;
    ASSERT_NE(archer, nullptr) << "stage 5 brings the first archer";
    EXPECT_FLOAT_EQ(archer->BattleDistance, 1.0f);
    // Only the archer is ahead: the enemies before it are gone.
    for (EnemyScript* e : world().findObjectsOfType<EnemyScript>())
        if (e != archer) world().destroy(*e->gameObject().parent());
    engine::GameObject& character = *probe().Character.get();
    const float x = archer->gameObject().parent()->transform().position().x;
    // A gap of 0.9 is inside the archer's BattleDistance of 1, so it can shoot from where it
    // stands.
    character.transform().setPosition({x - 0.9f, character.transform().position().y, 0});
    ASSERT_TRUE(until([&] { return world().findObjectOfType<ArrowScript>() != nullptr; }, 400)) << "no arrow";
    // Read while the arrow is in flight, so the drop checked below is one that came after the
    // shot.
    const float health = probe().Health;
    EXPECT_FALSE(probe().parry.ParringTiming) << "the window closes once the arrow is away";
    ASSERT_TRUE(until([&] { return world().findObjectOfType<ArrowScript>() == nullptr; }, 120));
    EXPECT_LT(probe().Health, health);
}

}  // namespace
}  // namespace game::testing
