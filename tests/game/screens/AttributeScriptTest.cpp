// Attribute training: the cost rule, the maximum (also above it, as an edited save can hold), the
// filled-in description, the level and cost rows shown only once there is a selection, training with the points spent and saved at once, the count-ups and the back key.
#include <gtest/gtest.h>

#include <limits>

#include "game/catalogue/GameInfo.h"
#include "game/screens/TrainingRules.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

// Checks the rules as plain functions on the catalogue's attributes, with no application or screen
// running.
class TrainingRules : public ::testing::Test {
  protected:
    void SetUp() override { account_.setUp(info_); }
    PlayerAccount account_;
    GameInfo info_;
    // Refers into info_, so a test that wants to alter an attribute must copy it first.
    const GameInfo::Attribute& attr(int c) { return info_.attributes[c]; }
};

TEST_F(TrainingRules, CostsAndTheMaximum) {
    // The cost is that of going from the given level to the next. Attribute 3 starts at 2500 and
    // rises by 1000 a level, giving 4500 at level 2.
    struct Case {
        int attribute, level, cost;
    } cases[] = {{3, 0, 2500}, {3, 2, 4500}, {0, 3, 115}, {9, 0, 20}, {9, 9, 245}};
    for (const Case& c : cases)
        EXPECT_EQ(training::nextLevelCost(attr(c.attribute), c.level), c.cost)
            << c.attribute << " at " << c.level;
    // Attribute 9 starts at 20 and rises by 25 a level: ten levels cost 10 * 20 + 25 * 45 = 1325.
    int total = 0;
    for (int level = 0; level < 10; ++level) total += training::nextLevelCost(attr(9), level);
    EXPECT_EQ(total, 1325);
    EXPECT_FALSE(training::maxed(attr(3), 2));
    EXPECT_TRUE(training::maxed(attr(3), 3));
    EXPECT_TRUE(training::maxed(attr(3), 7)) << "a level above the maximum counts as maxed";
    // The level picks the trigger: at or above the maximum isEquipped, in between isOwned, at 0
    // isUnowned.
    EXPECT_STREQ(training::buttonTrigger(attr(3), 7, false), "isEquipped");
    EXPECT_STREQ(training::buttonTrigger(attr(3), 1, false), "isOwned");
    EXPECT_STREQ(training::buttonTrigger(attr(3), 0, false), "isUnowned");
    // The flag chooses the spaced form, as in the selected attribute's level row; the list entries
    // use the tight one.
    EXPECT_EQ(training::levelText(attr(0), 3, true), "3 / 30");
    EXPECT_EQ(training::levelText(attr(0), 3, false), "3/30");
}

TEST_F(TrainingRules, TheDescriptionShowsTheCurrentTotal) {
    // The total in brackets is level times the step in the text: 3 * 10 % = 30 %.
    EXPECT_EQ(training::description(attr(0), 3),
              "<#S04040>공격력<#FFFFFF>을 <#008000>특성 레벨*10%<#4040S0>(30%)<#FFFFFF>만큼 상승시킵니다.");
    // Attribute 5 shows 30 % although its parry bonus at level 2 is 5.
    EXPECT_EQ(
        training::description(attr(5), 2),
        "<#S04040>패링 공격력<#FFFFFF>이 <#008000>특성 레벨*15%<#4040S0>(30%)<#FFFFFF>만큼 증가합니다.");
    // Where the level phrase is not followed by the white tag, only Value1 is filled in.
    GameInfo::Attribute plain = attr(3);
    // Works on a copy. Every Value1 in the text must be replaced, not just the first.
    plain.Description = "Value1 그리고 Value1";
    EXPECT_EQ(training::description(plain, 2), "1 그리고 1");
}

class Training : public GameApp {};

// The account is edited and scene 3 loaded again, so the screen starts from the new points.
// Spending 2500 leaves 0 while the next level costs 3500, so the label turns red and the second
// press must change nothing. The waits let the count-ups finish before their final numbers are
// read.
TEST_F(Training, SpendingExactlyTheCostTrainsAndSavesAtOnce) {
    EXPECT_TRUE(run(R"(
start 3
set account.GameAttribute 2500
load 3
wait 0.5
expect-music sound/music_3
expect-text Canvas/AttributePlayer 2500
expect-text Canvas/Attribute3/Level 0/3
expect-active Canvas/AttributeLevel false
expect-active Canvas/LevelLabel false
expect-active Canvas/AttributePoint false
press Canvas/Attribute3
expect-text Canvas/AttributeName/Text "죽음의 일격"
expect-active Canvas/AttributeLevel true
expect-active Canvas/LevelLabel true
expect-active Canvas/CostLabel true
expect-active Canvas/AttributePoint true
expect-text Canvas/AttributeLevel "0 / 3"
expect-text Canvas/LevelUpButton/Label "Level Up"
expect-color Canvas/LevelUpButton/Label 1 1 1 1
wait 0.3
expect-text Canvas/AttributePoint 2500
press Canvas/LevelUpButton
expect account.GameAttribute == 0
expect account.AttributeLevel[3] == 1
expect training.PlayerAP == 0
expect-text Canvas/Attribute3/Level 1/3
expect-text Canvas/AttributeLevel "1 / 3"
expect-color Canvas/LevelUpButton/Label 1 0.25 0.25 1
wait 0.3
expect-text Canvas/AttributePoint 3500
expect-text Canvas/AttributePlayer 0
press Canvas/LevelUpButton
expect account.AttributeLevel[3] == 1
press Canvas/Attribute0
expect-state Canvas/Attribute3 isOwned
)"));
    // The application ends on the screen: the file already holds the level and the points.
    restart();
    // Only boots, with no values set, so what it finds can come only from the save.
    EXPECT_TRUE(run("boot\nexpect account.AttributeLevel[3] == 1\nexpect account.GameAttribute == 0"));
}

TEST_F(Training, AtOrAboveTheMaximumNothingIsTrained) {
    // 3 is the maximum itself and 5 lies above it. With 99999 points, a shortage cannot be the
    // reason for the refusal.
    for (int level : {3, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_TRUE(run("start 3\nset account.GameAttribute 99999\nset account.AttributeLevel[3] " +
                        std::to_string(level) + R"(
load 3
wait 0.5
expect-state Canvas/Attribute3 isEquipped
press Canvas/Attribute3
expect-text Canvas/LevelUpButton/Label "Level Max"
expect-color Canvas/LevelUpButton/Label 1 1 1 1
press Canvas/LevelUpButton
expect account.GameAttribute == 99999
expect account.AttributeLevel[3] == )" +
                        std::to_string(level)));
    }
}

// At the lowest level the cost formula would leave the int32 range. A negative cost would pass a
// plain "enough points" comparison, and subtracting it would add points, so such a level must be
// refused whatever the balance.
TEST_F(Training, LevelsAndPointsAtTheLimitsOfAnEditedSaveNeverWrap) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        // Points and level before the press, then both after it.
        int32_t points, level;
        int32_t pointsAfter, levelAfter;
    } cases[] = {
        // The cost of the next level saturates far below zero: nothing is trained, nothing paid out.
        {kMin, kMin, kMin, kMin},
        {kMax, kMin, kMax, kMin},
        {kMax, 2, kMax - 4500, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " points, level " << c.level);
        // The values go through the script as decimal text, so the setters must take both ends of
        // the range too.
        EXPECT_TRUE(run("start 3\nset account.GameAttribute " + std::to_string(c.points) +
                        "\nset account.AttributeLevel[3] " + std::to_string(c.level) +
                        "\nload 3\nwait 0.5\npress Canvas/Attribute3\npress Canvas/LevelUpButton\n"
                        "expect account.GameAttribute == " + std::to_string(c.pointsAfter) +
                        "\nexpect account.AttributeLevel[3] == " + std::to_string(c.levelAfter)));
    }
}

// Training from level 2 costs exactly the 4500 given. Selecting another attribute afterwards takes
// the selection off attribute 3, so that its resting state, isEquipped, can be seen.
TEST_F(Training, ReachingTheMaximumMarksTheButton) {
    EXPECT_TRUE(run(R"(
start 3
set account.GameAttribute 4500
set account.AttributeLevel[3] 2
load 3
wait 0.5
press Canvas/Attribute3
press Canvas/LevelUpButton
expect account.AttributeLevel[3] == 3
expect-text Canvas/LevelUpButton/Label "Level Max"
press Canvas/Attribute1
expect-state Canvas/Attribute3 isEquipped
expect-state Canvas/Attribute1 isSelected
)"));
}

// Each step goes half the remaining way, rounded down, and the fifth jumps to the end. The first
// step shows right after the press and the rest come three frames apart: nine frames reach 2343,
// three more 2500. The sounds are cleared before the back key so that the press on the attribute
// cannot count as its click.
TEST_F(Training, TheCostCountsUpToItsValueOnTheFifthStep) {
    // 2500 from 0: 1250, 1875, 2187, 2343, then 2500.
    EXPECT_TRUE(run(R"(
start 3
wait 0.5
press Canvas/Attribute3
expect-text Canvas/AttributePoint 1250
frames 9
expect-text Canvas/AttributePoint 2343
frames 3
expect-text Canvas/AttributePoint 2500
clear-sound
back
waitfor-scene 1 3
expect-effect sound/fx_01 0
)"));
}

}  // namespace
}  // namespace game::testing
