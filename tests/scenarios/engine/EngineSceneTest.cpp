/*
 * Drives the small test scene through a ScenarioDriver and checks both that good scripts pass and
 * that bad ones report the exact line and values. Each test builds its own SceneApp, so neither
 * scene state nor saved data carries over from one to the next. The parameterised cases go from
 * script text to a list of failures, the screenshot test goes on from a script to a PNG and its
 * pixels, and the last test overfills the log and the sound recorder before it asks about them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "scenarios/engine/EngineSceneModule.h"

namespace {

using scenetest::SceneApp;

// Puts each failure on its own line of the test output; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// The count of lines run is compared as well as the result, so the test proves that the script was
// played to its last line.
TEST(EngineScene, TheDriverRunsTheWholeChain) {
    SceneApp s;
    engine::ScenarioDriver driver(*s.app);
    engine::Script script = engine::loadScript(scenetest::dataRoot() + "/chain.script");
    engine::ScenarioResult r = driver.run(script);
    EXPECT_TRUE(r.ok) << joined(r.failures);
    EXPECT_EQ(r.linesRun, int(script.lines.size()));
}

struct ReportCase {
    const char* name;
    std::string script;
    std::vector<std::string> failures;
    int linesRun;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name; without
// it the parameter would be shown as raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class DriverReports : public ::testing::TestWithParam<ReportCase> {};

// The messages are compared whole and in order, and ok must be true exactly when there are none.
// The name "t.script" passed to the parser is the prefix that the expected messages carry.
TEST_P(DriverReports, FailuresNameTheLineAndBothValues) {
    const ReportCase& c = GetParam();
    SceneApp s;
    engine::ScenarioDriver driver(*s.app);
    engine::ScenarioResult r = driver.run(engine::parseScript(c.script, "t.script"));
    EXPECT_EQ(r.failures, c.failures);
    EXPECT_EQ(r.ok, c.failures.empty());
    EXPECT_EQ(r.linesRun, c.linesRun);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DriverReports,
    ::testing::Values(
        ReportCase{"FailedChecksAreCollectedAndTheRunGoesOn",
                   "boot\n"
                   "expect scene.ChainSteps == 4   # wrong\n"
                   "expect-text Canvas/Label \"RED\"\n"
                   "expect scene.RayHit != none\n"
                   "expect-scene 0\n",
                   {"t.script:2: scene.ChainSteps: expected == 4, got 0",
                    "t.script:3: text Canvas/Label: expected \"RED\", got \"<#FF0000>RED <#00FF00>GREEN\"",
                    "t.script:4: scene.RayHit: expected != none, got none"},
                   5},
        ReportCase{"MissingObjectsAreFailedChecks",
                   "boot\nexpect-state Nobody idle\npress Canvas/Nothing\nexpect-exists Nobody false\n",
                   {"t.script:2: no object \"Nobody\"", "t.script:3: no object \"Canvas/Nothing\""},
                   4},
        ReportCase{"AnErrorInTheScriptStopsIt",
                   "boot\n\n  jump 3\nexpect-scene 5\n",
                   {"t.script:3: unknown command \"jump\""},
                   1},
        ReportCase{"ArgumentsAreChecked",
                   "boot\nframes two\n",
                   {"t.script:2: expected a whole number, got \"two\""},
                   1},
        ReportCase{"NegativeFrameCountsAreScriptErrors",
                   "boot\nframes -1\n",
                   {"t.script:2: expected a count of 0 or more, got \"-1\""},
                   1},
        ReportCase{"SwipeStepsBelowOneAreScriptErrors",
                   "boot\nswipe 0 0 100 100 -1\n",
                   {"t.script:2: expected a count of 1 or more, got \"-1\""},
                   1},
        ReportCase{"NegativeTimesAreScriptErrors",
                   "boot\nwaitfor-scene 0 -2\n",
                   {"t.script:2: expected a time of 0 or more, got \"-2\""},
                   1},
        ReportCase{"AScreenshotThatCannotBeWrittenIsAFailedCheck",
                   "boot\nscreenshot /dev/full\nexpect-scene 0\n",
                   {"t.script:2: screenshot /dev/full could not be saved: cannot write /dev/full: No space left "
                    "on device"},
                   3},
        ReportCase{"UnknownFieldsAndBadValuesAreScriptErrors",
                   "set scene.Flashes many\n",
                   {"t.script:1: \"many\" is not a valid value for scene.Flashes"},
                   0},
        ReportCase{"UnknownScenesAreScriptErrors", "load 9\n", {"t.script:1: there is no scene 9"}, 0},
        ReportCase{"TimesThatAreNotFiniteAreScriptErrors",
                   "boot\nwait nan\n",
                   {"t.script:2: expected a number, got \"nan\""},
                   1},
        ReportCase{"ReleasingWithoutAHoldIsAScriptError",
                   "boot\nhold Canvas/HoldButton\nrelease\nrelease\n",
                   {"t.script:4: no touch is held"},
                   3},
        ReportCase{"BrokenDataStopsTheRun",
                   "boot\nload 1\nexpect-scene 0\n",
                   {"t.script:2: " + scenetest::dataRoot() +
                    "/scenes/broken.json: /objects/0/components/0/intervall: unknown field"},
                   1},
        ReportCase{"ComparingTextWithAnOrderIsAScriptError",
                   "boot\nexpect scene.RayHit < Target\n",
                   {"t.script:2: cannot compare with \"<\" (numbers: == != ~= < <= > >=, text: == !=)"},
                   1}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// The channels are ints so that a failure message prints them as numbers; a Uint8 would be
// streamed as a character.
struct Rgb {
    int r, g, b;
};

// Pixel of a screen point (origin bottom-left) in a 1280 x 720 image.
Rgb at(SDL_Surface* s, int x, int y) {
    // Starts at zero because the copy below fills only as many bytes as the format has per pixel,
    // which may be fewer than four.
    Uint32 px = 0;
    // SDL stores the top row first, so y is flipped: in a 720-high image y = 700 reads row 19.
    // Rows are pitch bytes apart, which can be more than the width needs. Nothing here checks
    // bounds, so x and y must lie inside the image.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch;
    std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return {r, g, b};
}

// Each channel must be within tol, the limit included: with 12, a wanted red of 0x10 (16) accepts
// 4 to 28.
bool near(Rgb a, Rgb b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Counts the pixels of a screen rect close to a colour.
int countNear(SDL_Surface* s, int x0, int y0, int w, int h, Rgb c) {
    // The right and top edges of the rect are excluded, and each match adds 1. The wider tolerance
    // of 40 also takes in slightly blended pixels: for pure red, a red of 215 or more with green
    // and blue of at most 40.
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += near(at(s, x, y), c, 40);
    return n;
}

TEST(EngineScene, TheScreenshotShowsTheScene) {
    SceneApp s;
    engine::ScenarioDriver driver(*s.app);
    std::string png = (s.dataDir / "scene.png").string();
    // The path is quoted so that it stays one argument even if the temporary folder's name has a
    // space in it.
    engine::ScenarioResult r =
        driver.run(engine::parseScript("boot\nframes 2\nscreenshot \"" + png + "\"\n", "shot"));
    ASSERT_TRUE(r.ok) << joined(r.failures);

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The PNG may load in another pixel layout, so it is converted to four bytes per pixel before
    // any pixel is read. The loaded surface is freed before the next assertion, which could leave
    // the test early.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    // The size must be settled first, because the points below are fixed and at() reads memory
    // without a bounds check.
    ASSERT_EQ(img->w, 1280);
    ASSERT_EQ(img->h, 720);

    // Camera size 5 over 720 points: 72 points per unit, world (0, 0) at the centre of the screen.
    struct Spot {
        const char* what;
        int x, y;
        Rgb color;
    };
    // A view of size 5 spans 10 units of height, and 720 / 10 = 72. The lamp at x = -4 is
    // therefore at 640 - 288 = 352, and the target at x = 3 is at 640 + 216 = 856. The shield is
    // sampled at y = 400, a little above its centre line.
    for (const Spot& p : {Spot{"background", 20, 700, {0x10, 0x20, 0x30}},
                          Spot{"background between the objects", 560, 200, {0x10, 0x20, 0x30}},
                          Spot{"lamp at (-4, 0)", 352, 360, {0xFF, 0x20, 0x20}},
                          Spot{"shield at (1, 0)", 712, 400, {0xFF, 0xE0, 0x00}},
                          Spot{"target at (3, 0)", 856, 360, {0x20, 0xE0, 0x40}},
                          Spot{"hold button", 140, 90, {0x20, 0x40, 0xFF}}}) {
        Rgb got = at(img, p.x, p.y);
        EXPECT_TRUE(near(got, p.color)) << p.what << ": got " << got.r << "," << got.g << "," << got.b;
    }
    // The label's two runs are drawn in their own colours.
    EXPECT_GT(countNear(img, 40, 560, 500, 100, {255, 0, 0}), 200);
    // Both counts are needed: a label drawn wholly in one colour would pass one of them and fail
    // the other.
    EXPECT_GT(countNear(img, 40, 560, 500, 100, {0, 255, 0}), 200);
    SDL_FreeSurface(img);
}

}  // namespace

namespace {

// Past the rings' size the newest entries still answer, and what may have been dropped fails loudly.
TEST(EngineScene, ChecksOnSoundAndLogThatTheRingsHaveDroppedFailLoudly) {
    SceneApp s;
    engine::ScenarioDriver driver(*s.app);
    engine::RecordingAudio& rec = *s.app->recorder();
    engine::Log& log = s.app->world().log();
    const size_t n = engine::Log::kKeptLines + 100;
    // Both rings are emptied first so that whatever the start logged or played does not disturb
    // the exact counts below.
    log.clear();
    rec.clear();
    for (size_t i = 0; i < engine::RecordingAudio::kKeptEvents + 1; ++i) rec.playEffect("sound/none", 1);
    log.clear();  // the missing clip's line
    for (size_t i = 0; i < n; ++i) log.write("line " + std::to_string(i) + ".");
    EXPECT_EQ(log.lines().size(), engine::Log::kKeptLines);
    EXPECT_EQ(log.dropped(), 100u);
    EXPECT_EQ(log.lines().back(), "line " + std::to_string(n - 1) + ".");
    EXPECT_EQ(rec.events().size(), engine::RecordingAudio::kKeptEvents);
    EXPECT_EQ(rec.dropped(), 1u);

    engine::ScenarioResult r = driver.run(engine::parseScript("expect-log \"line " + std::to_string(n - 1) +
                                                                  ".\"\n"
                                                                  "expect-log \"line 5.\"\n"
                                                                  "expect-no-log nothing-like-it\n"
                                                                  "expect-effect sound/none\n"
                                                                  "expect-effect sound/none 4097\n"
                                                                  "expect-vibrations 0\n"
                                                                  "clear-log\n"
                                                                  "clear-sound\n"
                                                                  "expect-no-log \"line 5.\"\n"
                                                                  "expect-effect sound/none 0\n"
                                                                  "expect-vibrations 0\n",
                                                              "t.script"));
    // Fatal, since the checks below index the four entries directly.
    ASSERT_EQ(r.failures.size(), 4u) << ::testing::PrintToString(r.failures);
    // rfind with position 0 tests only for a prefix, which leaves the rest of the message free to
    // change.
    EXPECT_EQ(
        r.failures[0].rfind("t.script:2: log: \"line 5.\" cannot be checked, the log kept only its newest "
                            "4096 lines and dropped 100",
                            0),
        0u)
        << r.failures[0];
    EXPECT_EQ(r.failures[1].rfind("t.script:3: log: \"nothing-like-it\" cannot be checked", 0), 0u)
        << r.failures[1];
    EXPECT_EQ(
        r.failures[2].rfind("t.script:5: effect sound/none: cannot be checked, the recorder kept only its "
                            "newest 4096 sounds and dropped 1",
                            0),
        0u)
        << r.failures[2];
    // No vibration was ever recorded here, yet the check must fail, since the dropped event might
    // have been one.
    EXPECT_EQ(r.failures[3].rfind("t.script:6: vibrations: cannot be checked", 0), 0u) << r.failures[3];
}

}  // namespace
