// The round's state as the scenario driver reads it: the knight, the enemies in road order and in
// front, the roulettes, the services' checks (draws left, quit, banner, rewarded-video readiness), and
// the frame in which a sound is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

// Stage 0 out of the tutorial, two frames in; the script's own lines are numbered from 7.
const std::string kFirstStage =
    "start 1\nset account.Tutorialing false\nset game.SelectedStage 0\nload 7\nframes 2\n";

// A wrong expect is collected and the script goes on, while a script error ends it. Several tests
// include one wrong expect on purpose: its message shows the value that was really read and the
// line it was read on.
class ScenarioFields : public GameApp {
  protected:
    // The failures of a script, which must run to its end.
    std::vector<std::string> failures(const std::string& text) {
        // The name given here is the prefix of each message, as in "t.script:21: ".
        const engine::Script script = engine::parseScript(text, "t.script");
        engine::ScenarioResult r = driver_->run(script);
        // Tells a failed expect from a script error, which would stop the run early and leave
        // fewer lines run than parsed.
        EXPECT_EQ(r.linesRun, int(script.lines.size())) << "the script ran to its end";
        return r.failures;
    }
};

TEST_F(ScenarioFields, TheKnightsRoundFieldsReadAndTheSettableOnesSet) {
    EXPECT_EQ(failures(R"S(
expect knight.Status == "(no knight)"
start 1
set account.Tutorialing false
set game.SelectedStage 0
load 7
frames 2
expect knight.Status == 0
expect knight.AttackRange ~= 0.25
expect knight.HealStemSpeed == 10
expect knight.ParringCount > 0
expect knight.MaxStemina > 0
expect knight.CriPro == 10
expect knight.CriQuan == 200
expect knight.stats.GGBG == 0
expect knight.item == -1
set knight.ATK 999
expect knight.ATK == 999
set knight.Health 5
expect knight.Health == 5
expect knight.Status == 2
)S"),
              (std::vector<std::string>{"t.script:21: knight.Status: expected == 2, got 0"}));
}

// Each case runs lines that make the object, then one bad line. The values sit just past a bound,
// as 6 for 0 to 5, or are far too large, infinite or not a number, and the message must name the
// field and its range.
TEST_F(ScenarioFields, ValuesOutsideTheirRangeAreScriptErrorsNamingTheLine) {
    const std::string hub = "start 1\n", shop = "start 2\n", training = "start 3\n", inventory = "start 4\n";
    struct Case {
        // Refers to one of the shared openings, since a field or call can only be reached once its
        // scene is loaded.
        const std::string& before;  // the lines that make the field's object
        const char* line;
        const char* error;
    } cases[] = {
        {hub, "set game.SelectedStage 2147483647",
         "\"2147483647\" is not a valid value for game.SelectedStage: expected 0 to 49"},
        {hub, "set game.SelectedStage -1", "\"-1\" is not a valid value for game.SelectedStage: expected 0 to 49"},
        {hub, "set account.Equipped 6", "\"6\" is not a valid value for account.Equipped: expected 0 to 5"},
        {hub, "set account.EquippedItem -2",
         "\"-2\" is not a valid value for account.EquippedItem: expected -1 to 49"},
        {hub, "set account.ExCal 50", "\"50\" is not a valid value for account.ExCal: expected -1 to 49"},
        {hub, "set account.UnlockedStage 0",
         "\"0\" is not a valid value for account.UnlockedStage: expected 1 to 51"},
        {hub, "set account.LastPlayedStage 50",
         "\"50\" is not a valid value for account.LastPlayedStage: expected 0 to 49"},
        {hub, "set account.TutorialTextIndex 2147483647",
         "\"2147483647\" is not a valid value for account.TutorialTextIndex: expected -1 to 2147483646"},
        {kFirstStage, "set knight.Health -1", "\"-1\" is not a valid value for knight.Health: expected 0 to 1000000"},
        {kFirstStage, "set knight.ATK 3e9", "\"3e9\" is not a valid value for knight.ATK: expected 0 to 1000000"},
        {kFirstStage, "set knight.Stemina nan",
         "\"nan\" is not a valid value for knight.Stemina: expected 0 to 1000000"},
        {kFirstStage, "set enemy[0].ATK inf",
         "\"inf\" is not a valid value for enemy[0].ATK: expected 0 to 1000000"},
        {hub, "call StageSelectScript StageSelectScript.getStage 2147483647",
         "the argument of StageSelectScript.getStage is out of range: expected 0 to 49"},
        {hub, "call StageSelectScript StageSelectScript.SetStage 11",
         "the argument of StageSelectScript.SetStage is out of range: expected 1 to 10"},
        {hub, "call StageSelectScript StageSelectScript.SelectStage 0",
         "the argument of StageSelectScript.SelectStage is out of range: expected 1 to 5"},
        {shop, "call ShopScript ShopScript.Clicked 6",
         "the argument of ShopScript.Clicked is out of range: expected 0 to 5"},
        {training, "call AttributeScript AttributeScript.SelectAttribute -1",
         "the argument of AttributeScript.SelectAttribute is out of range: expected 0 to 11"},
        {inventory, "call InventoryScript InventoryScript.SelectItem 5",
         "the argument of InventoryScript.SelectItem is out of range: expected 0 to 4"},
        {inventory, "call InventoryScript InventoryScript.SetStage 11",
         "the argument of InventoryScript.SetStage is out of range: expected 1 to 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line follows the opening, so its number is the count of line breaks plus one: 2
        // after "start 1\n" and 6 after the five lines of kFirstStage.
        const int at = int(std::count(c.before.begin(), c.before.end(), '\n')) + 1;
        // The load after the bad line is there to be skipped; if the script went on, the count of
        // lines run would show it.
        const engine::ScenarioResult r =
            driver_->run(engine::parseScript(c.before + c.line + "\nload 7\n", "t.script"));
        EXPECT_EQ(r.failures,
                  std::vector<std::string>{"t.script:" + std::to_string(at) + ": " + std::string(c.error)});
        EXPECT_EQ(r.linesRun, at - 1);
    }
    // The bounds themselves are values.
    EXPECT_EQ(failures(kFirstStage + "set knight.Health 1000000\nset account.UnlockedStage 51\n"
                                     "set account.EquippedItem -1\nexpect knight.Health == 1000000\n"),
              std::vector<std::string>{});
}

// An index past the last enemy reads as "(no enemy)", so a script can ask for enemy[9] on a short
// road. The wrong expect of 41 shows that the first enemy starts with 40 health.
TEST_F(ScenarioFields, EnemiesInRoadOrderAndTheOneInFront) {
    EXPECT_EQ(failures(kFirstStage + R"S(
expect enemies > 1
expect enemy[0].Kind != "(no enemy)"
expect enemy[0].Health == 41
expect enemy[9].Kind == "(no enemy)"
set enemy[0].Health 3
expect enemy[0].Health == 3
expect enemy[0].DEF == 0
expect enemy[0].Stunning == false
expect enemy[0].BloodDur == 0
expect enemy[0].SizeClass >= 0
)S"),
              (std::vector<std::string>{"t.script:9: enemy[0].Health: expected == 41, got 40"}));
    // These reads go straight to the driver after the script has ended, so they see the world as
    // its last line left it.
    EXPECT_EQ(driver_->read("enemy[front].X"), driver_->read("enemy[0].X")) << "the nearest is in front";
    // Road order: nearest the knight first, every enemy of the road once.
    const int count = std::stoi(*driver_->read("enemies"));
    // Lies below any position on the road, so the first enemy passes. Equal positions pass too;
    // only a step back towards the knight breaks the order.
    float last = -1e9f;
    for (int i = 0; i < count; ++i) {
        const float x = std::stof(*driver_->read("enemy[" + std::to_string(i) + "].X"));
        EXPECT_GE(x, last) << "enemy " << i;
        last = x;
    }
    // The index equal to the count is the first one past the end, which ties the count to the
    // list: with 3 enemies, 0 to 2 are read and 3 must be empty.
    EXPECT_EQ(*driver_->read("enemy[" + std::to_string(count) + "].Kind"), "(no enemy)");
}

// Nothing has been spun yet, so both outcomes read none, and the wrong expect of Item shows it for
// the video roulette. Each set of weights adds up to 100.
TEST_F(ScenarioFields, TheRoulettesWeightsAndOutcome) {
    EXPECT_EQ(failures(kFirstStage + R"S(
expect roulette.Weights == "25 25 40 10"
expect roulette.Outcome == none
expect videoRoulette.Weights == "40 40 20"
expect videoRoulette.Outcome == Item
)S"),
              (std::vector<std::string>{"t.script:10: videoRoulette.Outcome: expected == Item, got none"}));
}

// Two draws from the first command and one from drawf make 3. The wrong expects come right after
// correct ones and still report 3 and true, so reading the draws left or the quit request does not
// use it up.
TEST_F(ScenarioFields, DrawsLeftQuitBannerAndVideoReadiness) {
    EXPECT_EQ(failures(R"S(
boot
frames 2
expect-banner shown
expect-quit false
draw 1 2
drawf 0.5
expect-draws-left 3
expect-draws-left 0
expect ads.ready == true
set ads.ready false
expect ads.ready == false
expect-banner hidden
back
expect-quit true
expect-quit false
)S"),
              (std::vector<std::string>{"t.script:9: draws left: expected == 0, got 3",
                                        "t.script:13: banner: expected hidden, got shown",
                                        "t.script:16: quit: expected false, got true"}));
    // Run without failures(), which would also demand that the script reached its end. A word that
    // is neither shown nor hidden is reported as a mistake in the line, not as a banner in the
    // wrong state.
    engine::ScenarioResult bad = driver_->run(engine::parseScript("expect-banner up\n", "t.script"));
    EXPECT_EQ(bad.failures, std::vector<std::string>{"t.script:1: expected shown or hidden, got \"up\""});
}

// The call happens between two frames, so the count is still 0 right after it and becomes 1 once a
// frame has run. A script that checks a sound must therefore let a frame pass first. Clearing
// beforehand keeps earlier sounds out of the count.
TEST_F(ScenarioFields, ASoundPlayedByACallIsRecordedInTheNextFrame) {
    EXPECT_EQ(failures(R"S(
boot
frames 2
clear-sound
call AudioScript AudioScript.getFX 3
expect-effect sound/fx_03 0
frames 1
expect-effect sound/fx_03 1
)S"),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace game::testing
