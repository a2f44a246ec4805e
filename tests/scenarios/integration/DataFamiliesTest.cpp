// The game's families of data, written out, are the controllers and panels the game was built with.
#include <gtest/gtest.h>

#include "engine/anim/AnimControllers.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

class DataFamilies : public GameApp {};

// Guards against a family member that was written out with another member's sprites: each row
// looks up one controller and compares the first frame of one of its states.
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
        // The assertions down to the frame check are fatal because each one guards the access that
        // follows it: the pointer, then the state index, then the first frame.
        ASSERT_NE(c, nullptr);
        const int s = c->stateIndex(r.state);
        ASSERT_GE(s, 0);
        ASSERT_FALSE(c->states()[s].frames.empty());
        EXPECT_EQ(c->states()[s].frames[0].sprite, r.sprite);
    }
    // These are the stems of the names above, such as "knight" for "knight_u0". Looking one up
    // must give null, so that a family cannot be used as if it were a controller.
    for (const char* family : {"knight", "boss_knight", "boss_body", "screens/unit", "title/warrior"})
        EXPECT_EQ(app_->animControllers().find(family), nullptr) << family << " is a family, not a controller";
}

TEST_F(DataFamilies, TheShopsUnitPanelsShowTheirOwnUnit) {
    // The wait lets the scene run for a moment before its panels are read.
    ASSERT_TRUE(run("start 2\nwait 0.1"));
    struct Row {
        const char* panel;
        const char* portrait;
        const char* number;
        const char* price;
        const char* currency;  // "" when the unit is not sold
        const char* need;      // "" without a lock; a new account owns unit 0, so unit 1 is for sale
    } rows[] = {
        {"Unit0", "ui/portrait_u0", "No.1", "기본 유닛", "", ""},
        {"Unit1", "ui/portrait_u1", "No.2", "800", "ui/icon_gold", "구매 가능"},
        {"Unit3", "ui/portrait_u3", "No.4", "7000", "ui/icon_gold", "이전 유닛 필요"},
        {"Unit4", "ui/portrait_u4", "No.5", "500", "ui/icon_diamond", "다이아 구매"},
        {"Unit5", "ui/portrait_u5", "No.6", "비매품", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.panel);
        // Gives paths such as "Canvas/Unit0/Portrait", so each lookup stays inside one unit's
        // panel.
        const std::string at = std::string("Canvas/") + r.panel + "/";
        EXPECT_EQ(object(at + "Portrait").get<engine::UIImage>()->sprite, r.portrait);
        EXPECT_EQ(object(at + "Number").get<engine::UIText>()->text, r.number);
        EXPECT_EQ(object(at + "Price").get<engine::UIText>()->text, r.price);
        // Currency and lock may be absent, so they are resolved to a pointer that can be null, and
        // null is compared as "". That checks both ways: Unit0 must show no currency icon, and
        // Unit4 must show the diamond.
        engine::GameObject* currency = driver_->resolve(at + "Currency", true);
        EXPECT_EQ(currency ? currency->get<engine::UIImage>()->sprite : "", r.currency);
        // The same rule holds for the lock's text: Unit0 and Unit5 expect none, while Unit3 must
        // ask for the unit before it.
        engine::GameObject* need = driver_->resolve(at + "Lock/Need", true);
        EXPECT_EQ(need ? need->get<engine::UIText>()->text : "", r.need);
    }
}

}  // namespace
}  // namespace game::testing
