/*
 * Moves a finger over the nine cubes of boss 0's round and checks what the duel records, draws and
 * plays. The tests begin by forcing the same pattern, so the expected cubes, line points and frame
 * counts are fixed. Patterning tells where the exchange stands: 0 while the pattern is shown, 1
 * while a trace is awaited and 2 once one has been taken. Most tests wait for 1 before touching
 * anything, because a trace made during the show counts too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/UIText.h"
#include "game/boss/PatternGenerator.h"
#include "game/boss/PatternOrderMarks.h"
#include "scenarios/boss/BossRound.h"

namespace game::testing {
namespace {

// Bag draws that make the pattern 0 -> 4 -> 8 (the diagonal through the centre).
const std::vector<int> kDiagonal{0, 4, 0};

class BossTrace : public BossRound {
  protected:
    // Enters boss 0's round and waits for its first exchange's pattern, 0 -> 4 -> 8, to be shown.
    void showDiagonal() {
        enter(kFirstBossScene);
        // The draws are queued only once the duel is in Intro, so that its set-up does not use
        // them up.
        ASSERT_TRUE(until([&] { return duel().currentStateName() == "Intro"; }));
        // The numbers are places in the bag, not cubes: the last draw is 0 and yields cube 8.
        nextPatternIs(kDiagonal);
        ASSERT_TRUE(untilPatterning(0));
        // Confirms that the queued draws really gave the diagonal, on which the expectations of
        // the tests rest.
        ASSERT_EQ(boss().duel.Lineorder, (std::vector<int32_t>{0, 4, 8}));
    }
};

TEST_F(BossTrace, TracesReadFromTheFingerOnTheCubes) {
    struct Case {
        const char* what;
        // Places are written as names in braces because the scene is not loaded yet when this
        // table is built; the loop below puts in their screen points.
        std::vector<std::string> script;  // after the show; "{off}" is a spot beside the grid
        bool success;
        int patterning;
        std::vector<int32_t> traced;
    } cases[] = {
        {"the shown path", {"trace tag:cube0 tag:cube4 tag:cube8"}, true, 2, {0, 4, 8}},
        {"the right cubes in the wrong order", {"trace tag:cube8 tag:cube4 tag:cube0"}, false, 2, {8, 4, 0}},
        {"passing a traced cube again adds nothing",
         {"trace tag:cube0 tag:cube4 tag:cube0 tag:cube4 tag:cube8"},
         true,
         2,
         {0, 4, 8}},
        {"the trace stops at btns cubes",
         {"trace tag:cube0 tag:cube4 tag:cube8 tag:cube5"},
         true,
         2,
         {0, 4, 8}},
        {"a touch beside the grid that slides onto the cubes traces nothing",
         {"down {off}", "move {cube0}", "move {cube4}", "move {cube8}", "up"},
         false,
         1,
         {-1, -1, -1}},
        {"a release with nothing traced leaves the input open", {"down {off}", "up"}, false, 1, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Enters the round afresh, so no cube, flag or count is left from the case before.
        showDiagonal();
        ASSERT_TRUE(untilPatterning(1));
        // The success sound is counted from here, without what the show played.
        audio().clear();
        // A copy of the line, since the names in it are replaced in place.
        for (std::string line : c.script) {
            for (const char* name : {"off", "cube0", "cube4", "cube8"}) {
                std::string key = std::string("{") + name + "}";
                // Replaces the first occurrence of a name, which is enough as no line holds the
                // same one twice.
                if (auto at = line.find(key); at != std::string::npos)
                    line.replace(at, key.size(),
                                 name == std::string("off") ? screenAt(-4.5f, 3.2f)
                                                            : screenOf("tag:" + std::string(name)));
            }
            run(line);
        }
        frames(1);  // an effect plays from the frame after the one that asked for it
        // Slots that were not traced hold -1, so a trace that never began leaves three of them.
        EXPECT_EQ(boss().duel.PlayerLineorder, c.traced);
        EXPECT_EQ(boss().duel.PatternStageSuccess, c.success);
        EXPECT_EQ(boss().duel.Patterning, c.patterning);
        // The running count is back at 0 after the release, whether the trace was right, wrong or
        // empty.
        EXPECT_EQ(boss().duel.count, 0);
        EXPECT_EQ(effects("sound/fx_15"), c.success ? 1u : 0u);
    }
}

// If a straight stroke clipped a third cube, a player following the pattern correctly would have a
// cube recorded that was not in it.
TEST_F(BossTrace, AStraightTraceBetweenAnyAllowedPairTouchesOnlyThoseTwoCubes) {
    showDiagonal();
    engine::Physics& physics = app_->physics();
    auto centre = [&](int i) { return object("tag:cube" + std::to_string(i)).transform().position().xy(); };
    // Gives the index of the cube under a world point, or -1 for a gap or for a collider that is
    // no cube.
    auto cubeAt = [&](engine::Vec2 p) {
        engine::Collider* hit = physics.overlapPoint(p);
        for (int i = 0; hit && i < 9; ++i)
            if (hit->gameObject().compareTag("cube" + std::to_string(i))) return i;
        return -1;
    };
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b) {
            // The generator never puts these pairs next to each other, so a stroke between them
            // need not be clear of other cubes.
            if (a == b || PatternGenerator::forbiddenPair(a, b)) continue;
            SCOPED_TRACE(std::to_string(a) + " -> " + std::to_string(b));
            std::set<int> read;
            // 201 points from centre to centre, both ends included, so that a and b themselves are
            // read.
            for (int k = 0; k <= 200; ++k) {
                const float t = static_cast<float>(k) / 200;
                if (int i = cubeAt(centre(a) + (centre(b) - centre(a)) * t); i >= 0) read.insert(i);
            }
            EXPECT_EQ(read, (std::set<int>{a, b}));
        }
}

TEST_F(BossTrace, EachTracedCubeClicksLightsAndVibrates) {
    showDiagonal();
    ASSERT_TRUE(untilPatterning(1));
    audio().clear();
    // Presses on cube 0 and slides to cube 4 without letting go, because the lights have to be
    // checked while the finger is down.
    run("hold tag:cube0\nmove " + screenOf("tag:cube4"));
    EXPECT_EQ(object("tag:cube0").get<engine::Animator>()->currentStateName(), "Lit");
    EXPECT_EQ(object("tag:cube4").get<engine::Animator>()->currentStateName(), "Lit");
    // The extra frame lets the sound asked for by the last cube be played before counting.
    run("release\nframes 1");
    EXPECT_EQ(effects("sound/fx_13"), 2u);
    EXPECT_EQ(audio().count(engine::RecordingAudio::Kind::Vibration), 2u);
    // Cube 8 was not touched; it is checked too, so the release must leave the whole pattern dark.
    for (const char* c : {"tag:cube0", "tag:cube4", "tag:cube8"})
        EXPECT_EQ(object(c).get<engine::Animator>()->currentStateName(), "Dark") << c;
}

TEST_F(BossTrace, ACorrectTraceDuringTheShowCountsEvenAfterAWrongOneLater) {
    showDiagonal();
    // Still during the show, with Patterning at 0: the trace is taken and moves it to 2.
    trace({0, 4, 8});
    EXPECT_TRUE(boss().duel.PatternStageSuccess);
    EXPECT_EQ(boss().duel.Patterning, 2);
    ASSERT_TRUE(untilPatterning(1)) << "the end of the show reopens the input";
    trace({8, 4, 0});
    // The later wrong trace does not take back the success already earned.
    EXPECT_TRUE(boss().duel.PatternStageSuccess);
    EXPECT_EQ(boss().duel.Patterning, 2);
    const float before = boss().round.BHealth;
    // Waits for any change of the boss's health, then checks that the change is exactly one blow.
    ASSERT_TRUE(until([&] { return boss().round.BHealth != before; }, 600));
    EXPECT_EQ(before - boss().round.BHealth, boss().round.ATK) << "the knight's blow lands";
}

TEST_F(BossTrace, TheLineGrowsCubeByCubeAndVanishesWhenTheInputOpens) {
    showDiagonal();
    auto at = [&](int cube) { return object("tag:cube" + std::to_string(cube)).transform().position(); };
    // A reference to the live points, so the checks below see the line as it grows without
    // fetching it again.
    const std::vector<engine::Vec3>& points = boss().line->positions;
    const engine::Vec3 a = at(0), b = at(4);
    // The line needs three frames for a segment, so its first step lies a third of the way from
    // cube 0 to cube 4.
    const engine::Vec3 firstStep{a.x * 2 / 3 + b.x * 1 / 3, a.y * 2 / 3 + b.y * 1 / 3, 0};
    EXPECT_EQ(points[0], a);
    // Points not yet reached sit at the tip of the line, so nothing is drawn ahead of it.
    for (size_t i = 1; i < points.size(); ++i) EXPECT_EQ(points[i], firstStep) << i;
    frames(10);  // both segments drawn; the line rests for a second
    EXPECT_EQ(points[0], a);
    EXPECT_EQ(points[1], b);
    for (size_t i = 2; i < points.size(); ++i) EXPECT_EQ(points[i], at(8)) << i;
    ASSERT_TRUE(untilPatterning(1));
    // All points are gathered in one place, which leaves a line without length.
    for (const engine::Vec3& p : points) EXPECT_EQ(p, object("BossScript").transform().position());
}

TEST_F(BossTrace, EachCubesPlaceInTheOrderShowsOnItFromTheLinesArrivalUntilTheLineGoes) {
    showDiagonal();
    PatternOrderMarks& marks = *object("OrderMarks").get<PatternOrderMarks>();
    // The place of each pattern cube in the order, counted from 0, or -1 while it carries no mark.
    auto places = [&] {
        std::vector<int> p;
        for (int c : {0, 4, 8}) p.push_back(marks.placeOn(object("tag:cube" + std::to_string(c))));
        return p;
    };
    EXPECT_EQ(places(), (std::vector<int>{0, -1, -1})) << "the line has only left its first cube";
    // Three frames are one segment, enough to reach cube 4 but not cube 8.
    frames(3);
    EXPECT_EQ(places(), (std::vector<int>{0, 1, -1}));
    frames(7);
    EXPECT_EQ(places(), (std::vector<int>{0, 1, 2}));
    for (int place : {0, 1, 2}) {
        const std::string mark = "BossRound/Canvas/OrderMarks/Mark" + std::to_string(place + 1);
        EXPECT_EQ(object(mark + "/Number").get<engine::UIText>()->text, std::to_string(place + 1));
        // on its cube's upper left corner, where the line through the centres does not cover it
        const engine::Vec2 on = *driver_->screenPointOf(object(mark));
        // On the diagonal the cube at a place is place * 4: 0, 4, 8.
        const engine::Vec2 cube = *driver_->screenPointOf(object("tag:cube" + std::to_string(place * 4)));
        EXPECT_LT(on.x, cube.x);
        // Screen y grows upwards here, so a larger y is above the cube's centre.
        EXPECT_GT(on.y, cube.y);
        // Sideways and upward distance added together, which keeps the mark close to its own cube.
        EXPECT_LT(cube.x - on.x + on.y - cube.y, 70.0f);
    }
    ASSERT_TRUE(untilPatterning(1));
    EXPECT_EQ(places(), (std::vector<int>{-1, -1, -1})) << "gone with the line";
    // Looks at all nine marks, not just the three this pattern used.
    for (int place = 1; place <= 9; ++place)
        EXPECT_FALSE(object("BossRound/Canvas/OrderMarks/Mark" + std::to_string(place)).activeSelf());
}

TEST_F(BossTrace, TheShowLastsThreeStepsPerSegmentAndASecond) {
    showDiagonal();
    int frames = 0;
    // The counter goes up at each check, and the first check comes before any frame has run, so it
    // ends one above the frames played.
    ASSERT_TRUE(until([&] { return ++frames, boss().duel.Patterning == 1; }));
    // Three cubes make two segments: 3 * 2 + 60 = 66 frames.
    EXPECT_EQ(frames - 1, 3 * (3 - 1) + 60);
}

TEST_F(BossTrace, TheRoundMenuFreezesTheDuelAndItsInputUntilItCloses) {
    showDiagonal();
    ASSERT_TRUE(untilPatterning(1));
    run("back\nwait 0.5");
    EXPECT_TRUE(boss().Menuing);
    EXPECT_EQ(duel().speed(), 0.0f);
    // Patterning is still 1, so without the menu this correct trace would succeed.
    trace({0, 4, 8});
    EXPECT_FALSE(boss().duel.PatternStageSuccess);
    EXPECT_EQ(boss().duel.Patterning, 1);
    run("back\nwait 1");
    EXPECT_FALSE(boss().Menuing);
    EXPECT_EQ(duel().speed(), 1.0f);
    // The same trace works after closing, which shows that the menu had held the input back and
    // not spoilt the exchange.
    trace({0, 4, 8});
    EXPECT_TRUE(boss().duel.PatternStageSuccess);
}

}  // namespace
}  // namespace game::testing
