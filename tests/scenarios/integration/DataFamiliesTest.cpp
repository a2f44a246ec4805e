// The game's families of data, written out, are the controllers and panels the game was built with.
#include <gtest/gtest.h>

#include "engine/anim/AnimControllers.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

class DataFamilies : public GameApp {};

TEST_F(DataFamilies, EachKnightAndBossAnimatesItsOwnSprites) {
    struct Row {
        const char* controller;
        const char* state;   // a state the game asks for by name
        const char* sprite;  // that state's first frame
    } rows[] = {
        {"knight_u0", "male_attackArmed_1", "knight/u0/attack1_0"},
        {"knight_u1", "male_attackArmed_3", "knight/u1/attack3_0"},
        {"knight_u2", "male_attackWeapon_1", "knight/u2/attack1_0"},
        {"knight_u3", "male_attackWeapon_2", "knight/u3/attack2_0"},
        {"knight_u4", "male_attackWeapon1", "knight/u4/attack1_0"},
        {"knight_u5", "male_attackWeapon3", "knight/u5/attack3_0"},
        {"boss_knight_u5", "death", "knight/u5/death_0"},
        {"boss_body_b9", "idle", "boss/b9/idle_0"},
        {"screens/unit_u4", "idle", "knight/u4/idle_0"},
        {"title/warrior_u3", "idle", "knight/u3/idle_0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.controller);
        auto c = app_->animControllers().find(r.controller);
        ASSERT_NE(c, nullptr);
        const int s = c->stateIndex(r.state);
        ASSERT_GE(s, 0);
        ASSERT_FALSE(c->states()[s].frames.empty());
        EXPECT_EQ(c->states()[s].frames[0].sprite, r.sprite);
    }
    for (const char* family : {"knight", "boss_knight", "boss_body", "screens/unit", "title/warrior"})
        EXPECT_EQ(app_->animControllers().find(family), nullptr) << family << " is a family, not a controller";
}

}  // namespace
}  // namespace game::testing
