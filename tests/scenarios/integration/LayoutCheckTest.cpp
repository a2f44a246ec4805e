// Every screen, panel and tutorial line as the painter draws it, in Korean and in English: each text
// fits its box whole (shrunk, at no less than its floor, or wrapped; never cut), none is blank, and
// English shows no Hangul except the texts po/untranslated.txt still lists. Failures name the screen
// and the object's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ShownTexts.h"
#include "WholeGame.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/TextFit.h"
#include "engine/render/UIText.h"
#include "engine/text/Translator.h"
#include "game/SceneMap.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/tutorial/TutorialPlaces.h"
#include "game/tutorial/TutorialScript.h"
#include "game/tutorial/TutorialTables.h"

namespace game::testing {
namespace {

// Judged on what RichText::plain() leaves, so a text of markup and spaces counts as blank, and so
// does an empty one.
bool blank(const std::string& s) {
    for (char c : engine::RichText::plain(s))
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return false;
    return true;
}

// The texts po/untranslated.txt excuses, as the game writes them.
std::set<std::string> untranslated() {
    std::set<std::string> out;
    // If the file cannot be opened, the first getline fails and the set stays empty: nothing is
    // excused, and Korean shown in the English run becomes a fault.
    std::ifstream in(engine::Resources::sourceRoot() + "/../po/untranslated.txt");
    std::string line;
    while (std::getline(in, line)) {
        // A text that itself begins with # can be listed as \#, because the first character is
        // then a backslash and the unescaping below drops it.
        if (line.empty() || line[0] == '#') continue;
        std::string text;
        for (size_t i = 0; i < line.size(); ++i) {
            // A backslash at the very end of a line has nothing to escape and is kept as it is.
            if (line[i] != '\\' || i + 1 == line.size()) {
                text += line[i];
                continue;
            }
            // Steps past the escaped character too, so an escaped backslash followed by n gives a
            // backslash and the letter n, not a line break. The four characters a\nb give a, a
            // line break and b.
            const char e = line[++i];
            text += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        }
        out.insert(text);
    }
    return out;
}

// A screen reached by `setup`, then checked again after each of `steps` (panels, selections, pages).
struct Screen {
    // Heads the fault messages and is also the key by which add() finds the entry, so a rename has
    // to be made in both places.
    const char* name;
    std::string setup;
    // Steps run one after another in the same game without a reset, so each starts from what the
    // one before left open.
    std::vector<std::string> steps = {};
    bool refusalHints = false;  // the settings' refusal lines on
};

// Each command ends in a line break, so the result can be set between other script lines. It goes
// before the load, so that the scene starts with the items owned.
std::string ownEveryItem() {
    std::string s;
    for (int i = 0; i < kStageCount; ++i) s += "set account.ItemOwned[" + std::to_string(i) + "] true\n";
    return s;
}

// Every attribute at its last level (the descriptions show their largest numbers).
std::string topLevels() {
    // The position is the attribute's index, and the twelve entries match the loop's bound: index
    // 1 gives "set account.AttributeLevel[1] 8".
    const int top[] = {30, 8, 10, 3, 30, 10, 10, 3, 30, 10, 30, 10};
    std::string s;
    for (int i = 0; i < 12; ++i)
        s += "set account.AttributeLevel[" + std::to_string(i) + "] " + std::to_string(top[i]) + "\n";
    return s;
}

// A macro and not a constant, because the entries below join it to further commands as adjacent
// string literals. The closing line break keeps the next command on its own line.
#define HUB "start 1\nset account.Tutorialing false\nset account.GameDiamond 500\nload 1\nwait 1\n"

// Entries with fixed steps are written out first; the long runs of units, attributes, item slots
// and stages are then generated and appended by name through add().
std::vector<Screen> screens() {
    std::vector<Screen> list = {
        {"title", "boot\nwait 1"},
        {"hub", HUB},
        {"hub, diamond shop", HUB "press Canvas/Currencies/Diamond/PlusButton\nwait 1"},
        {"hub, settings", HUB "press Canvas/SettingButton\nwait 1",
         {"press Canvas/Setting/Body/ResetButton\nwait 1", "press Canvas/Setting/Body/ResetConfirm/Body/CancelButton\n"
                                                           "press DesktopSettingsButton\nwait 1"}},
        {"hub, reward video", HUB "press Canvas/MainAdScript/AdB\nwait 1"},
        {"hub, refused purchase",
         HUB "set account.GameDiamond 0\npress Canvas/Currencies/Diamond/PlusButton\nwait 1\n"
             "press Canvas/DiaScreen/Body/GoldOffer/BuyButton\nframes 3",
         {},
         true},
        {"shop, refused purchase", "start 2\nset account.Tutorialing false\nset account.GameGold 99\nload 2\nwait 1\n"
                                   "press Canvas/Unit1\npress Canvas/BuyButton\nframes 3", {}, true},
        {"shop, every unit owned", "start 2\nset account.Tutorialing false\nset account.Owned[1] true\n"
                                   "set account.Owned[2] true\nset account.Owned[3] true\nset account.Owned[4] true\n"
                                   "set account.Owned[5] true\nload 2\nwait 1\npress Canvas/Unit3\nwait 0.5"},
        {"shop", "start 2\nset account.Tutorialing false\nset account.GameGold 99999\nload 2\nwait 1"},
        {"training", "start 3\nset account.Tutorialing false\nset account.GameAttribute 99999\nload 3\nwait 1"},
        {"inventory", "start 4\nset account.Tutorialing false\n" + ownEveryItem() + "load 4\nwait 1"},
        {"tutorial rounds panel", "boot\nwait 1\nset account.TutorialTextIndex 12\nstart 1\nload 1\nwait 1"},
        {"battle round", "start 7\nset account.Tutorialing false\nload 7\nwait 1",
         {"press RoundMenuButton\nwait 1", "press SettingsButton\nwait 1"}},
        {"battle round won", "start 7\nset account.Tutorialing false\nload 7\nwait 0.5\n"
                             "call GameManager Playersc.getReward\nwait 4"},
        {"every stage", "start 8\nset account.Tutorialing false\nload 8\nwait 1"},
        {"training at the top levels", "start 3\nset account.Tutorialing false\n" + topLevels() + "load 3\nwait 1"},
        {"battle round lost", "start 7\nset account.Tutorialing false\nload 7\nwait 1\n"
                              "call GameManager Playersc.TirDamage 100000\nwait 4"},
        {"boss round", "start 11\nset account.Tutorialing false\nload 11\nwait 1", {"press RoundMenuButton\nwait 1"}},
        {"boss round won", "start 11\nset account.Tutorialing false\nload 11\nwait 0.5\n"
                           "call BossScript BossScript.getReward\nwait 4"},
        {"tutorial battle round", "boot\nset account.TutorialTextIndex 16\nload 5\nwait 1"},
        {"tutorial boss round", "boot\nset account.TutorialTextIndex 53\nload 6\nwait 1"},
    };
    // Compares the whole name, so "hub" does not touch "hub, settings". A name that matches no
    // entry adds nothing, and its steps would then go unchecked.
    auto add = [&](const char* name, std::vector<std::string> steps) {
        for (Screen& s : list)
            if (std::string(s.name) == name) s.steps.insert(s.steps.end(), steps.begin(), steps.end());
    };
    std::vector<std::string> steps;
    for (int u = 0; u < 6; ++u) steps.push_back("press Canvas/Unit" + std::to_string(u));
    add("shop", steps);
    steps.clear();
    for (int a = 0; a < 12; ++a) steps.push_back("press Canvas/Attribute" + std::to_string(a) + "\nwait 0.5");
    add("training", steps);
    add("training at the top levels", steps);
    steps.clear();
    // Five slots and a page turn make six steps a page: a kStageCount of 30 would give 6 pages and
    // 36 steps. The division drops a remainder, so a last page of fewer than five would not be
    // visited.
    for (int page = 0; page < kStageCount / 5; ++page) {
        for (int slot = 0; slot < 5; ++slot) steps.push_back("press Canvas/Slot" + std::to_string(slot) + "\nwait 0.3");
        steps.push_back("press Canvas/PageUp\nwait 0.3");
    }
    add("inventory", steps);
    steps.clear();
    // Opens the stage panel that the steps after it rely on, so it has to stay first.
    steps.push_back("press Canvas/BattleButton\nwait 1");
    // The choice is made by a direct call rather than a press, so each stage's texts are drawn
    // whether or not the save could select it by touch.
    for (int stage = 0; stage < kStageCount; ++stage)
        steps.push_back("call StageSelectScript StageSelectScript.getStage " + std::to_string(stage) + "\nframes 2");
    add("hub", steps);
    steps.clear();
    // Each step loads the next stage within the same running game, so the account carries over
    // from one to the next.
    for (int stage = 1; stage < kStageCount; ++stage)
        steps.push_back("load " + std::to_string(SceneCode::ofStage(stage)) + "\nwait 1");
    add("every stage", steps);
    return list;
}

// The parameter is the language code. Faults are gathered over all screens and asserted once at
// the end, so a single run lists everything that needs mending instead of stopping at the first
// screen.
class LayoutCheck : public WholeGame, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        WholeGame::SetUp();
        // Read once for each test; the restarts inside the tests call the base SetUp() and keep
        // this set.
        excused_ = untranslated();
    }
    // Called after each restart and before the setup script, so the first screen checked is
    // already in the language under test.
    void language() {
        engine::Settings s = app_->settings().get();
        s.language = GetParam();
        app_->settings().set(s);
    }
    bool english() const { return std::string(GetParam()) == "en"; }

    // A fault once, at the first screen that shows it.
    void fault(const std::string& where, const std::string& what) {
        // The key leaves out the screen: a blank label drawn on both "hub" and "hub, settings" is
        // listed once, under "hub". A different text in the same object makes a different message
        // and is listed again.
        if (seen_.insert(what).second) faults_.push_back(where + ": " + what);
    }
    // What is wrong with the frame drawn now, each fault named by `where` and the object's path.
    std::vector<engine::ShownText> check(const std::string& where) {
        // Draws one frame and works from what was painted, so hidden objects do not count. The
        // list is returned so that the tutorial test can look for its own line in the same frame.
        std::vector<engine::ShownText> shown = drawnTexts(app_->renderer());
        for (const engine::ShownText& t : shown) {
            // Some texts have no UIText behind them and so no path to name.
            const std::string name = t.source ? pathOf(t.source->gameObject()) : "(overlay)";
            if (blank(t.text)) fault(where, name + " is blank");
            if (english() && hasHangul(t.text)) {
                // Hangul is looked for in the text as shown, but the excuse is looked up by the
                // text as written, which is the form the list holds.
                if (excused_.count(t.written))
                    untranslated_.insert(t.written);
                else
                    fault(where, name + " shows Korean: \"" + t.text + "\"");
            }
            if (t.pixelSize < t.wantedSize) shrunk_.insert(name + ": \"" + t.text + "\"");
            // Size alone does not decide, since the painter's own fits and cut are asked as well.
            // For a box 100 wide, a text of 100.8 passes and one of 101.2 is a fault.
            if (!t.fits || t.cut || t.width > t.box.w + 1 || t.height > t.box.h + 1)  // a point for rounding
                fault(where, name + " does not fit: \"" + t.text + "\" needs " + std::to_string(int(t.width)) +
                                  " x " + std::to_string(int(t.height)) + " at " + std::to_string(t.pixelSize) +
                                  " pixels, has " + std::to_string(int(t.box.w)) + " x " +
                                  std::to_string(int(t.box.h)));
        }
        // What the translator itself found without English in this run (a piece of a composed text too).
        if (english())
            for (const std::string& korean : app_->translator().missed())
                if (!excused_.count(korean)) fault(where, "no English for \"" + korean + "\"");
        return shown;
    }

    // Passes, but says what a player of English still reads in Korean, and which texts were shrunk.
    void reportUntranslated() {
        std::printf("%s: %zu texts drawn smaller to fit\n", GetParam(), shrunk_.size());
        for (const std::string& t : shrunk_) std::printf("  %s\n", t.c_str());
        // check() fills this set in English alone, so the Korean run ends here.
        if (untranslated_.empty()) return;
        std::printf("shown in Korean, listed in po/untranslated.txt (%zu):\n", untranslated_.size());
        for (const std::string& t : untranslated_) std::printf("  \"%s\"\n", t.c_str());
    }

    std::set<std::string> excused_;
    std::set<std::string> untranslated_;
    std::vector<std::string> faults_;
    // The messages without their screen, by which fault() tells a repeat.
    std::set<std::string> seen_;
    std::set<std::string> shrunk_;  // drawn smaller than their own size to fit (not a fault)
};

// Each line begins with the break, so the list starts below the count printed before it; no faults
// give an empty string.
std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST_P(LayoutCheck, EveryScreenAndPanelFitsAndShowsTheLanguage) {
    for (const Screen& s : screens()) {
        // The framework has already set up one game before the body runs, so each pass ends the
        // current one first and leaves a new one for the framework's final teardown.
        TearDown();
        WholeGame::SetUp();
        language();
        if (s.refusalHints) {
            engine::Settings settings = app_->settings().get();
            settings.refusalHints = true;
            app_->settings().set(settings);
        }
        // Does not end the test: the frame is still checked and the remaining screens still get
        // their turn.
        if (!run(s.setup)) ADD_FAILURE() << s.name << ": cannot be reached";
        check(s.name);
        for (const std::string& step : s.steps) {
            if (!run(step)) ADD_FAILURE() << s.name << ": step \"" << step << "\" failed";
            // Only the first command of a step goes into the label: "press Canvas/Attribute3\nwait
            // 0.5" is reported as "training [press Canvas/Attribute3]".
            check(std::string(s.name) + " [" + step.substr(0, step.find('\n')) + "]");
        }
    }
    EXPECT_TRUE(faults_.empty()) << faults_.size() << " faults:" << listed(faults_);
    reportUntranslated();
}

// Each line of the three tutorial tables in the overlay of its own scene, with the box where that line
// puts it.
TEST_P(LayoutCheck, EveryTutorialLineFitsItsBox) {
    // Pairs a table with the script that reaches the scene where its overlay lives.
    struct Table {
        const char* file;
        std::string enter;
    } tables[] = {
        {"tutorial/hub.json", "boot\nwait 1\npress Canvas/StartButton\nwaitfor-scene 1 3\nwait 1"},
        {"tutorial/battle.json", "boot\nset account.TutorialTextIndex 16\nload 5\nwait 1"},
        {"tutorial/boss.json", "boot\nset account.TutorialTextIndex 53\nload 6\nwait 1"},
    };
    for (const Table& table : tables) {
        TearDown();
        WholeGame::SetUp();
        language();
        // Ends the test at once, unlike the screens above, because the lookups that follow need
        // the tutorial scene.
        ASSERT_TRUE(run(table.enter)) << table.file;
        // Hides the array of the same name, whose range the loop has already taken. It is fetched
        // anew on each pass because the restart replaces the world it comes from.
        const TutorialTables& tables = *world().service<TutorialTables>();
        const TutorialScript& script = tables.of(table.file);
        const TutorialPlaces& places = tables.placesOf(table.file);
        auto* overlayScript = object("TutorialCanvas").get<TutorialOverlay>();
        engine::GameObject& overlay = object("TutorialCanvas/Tutorial");
        auto* speaker = object("TutorialCanvas/Tutorial/Speaker").get<engine::UIText>();
        auto* line = object("TutorialCanvas/Tutorial/Line").get<engine::UIText>();
        // The overlay is switched on by hand and the loop sets each line itself, so no dialogue
        // has to be played through.
        overlay.setActive(true);
        // Each line as the dialogue shows it: what it sets, on top of what the lines before left.
        bool dialogue = true;
        // The table's columns run in parallel, so k indexes them all and each must be as long as
        // TutorialText.
        for (size_t k = 0; k < script.TutorialText.size(); ++k) {
            if (!script.TutorialCName[k].empty()) speaker->text = script.TutorialCName[k];
            if (!script.TutorialText[k].empty()) line->text = script.TutorialText[k];
            // 0 keeps the present state, kShow brings the dialogue up, and another value puts it
            // away.
            if (script.TutorialTextBack[k] != 0) dialogue = script.TutorialTextBack[k] == TutorialScript::kShow;
            for (const char* part : {"Speaker", "Line", "Box", "Badge"})
                object(std::string("TutorialCanvas/Tutorial/") + part).setActive(dialogue);
            const int picture = script.TutorialScreen[k];
            // A positive number shows a picture and has it labelled, a negative one hides it, and
            // 0 leaves it as it was.
            if (picture != 0) object("TutorialCanvas/Tutorial/Picture").setActive(picture > 0);
            if (picture > 0) overlayScript->labelPicture(picture);
            const TutorialPlace place = places.at(int(k));  // the box's size may change by line
            overlayScript->place(place.box, place.card);
            // Comes after the changes above, which must be made even for a skipped line because
            // later lines build on them.
            if (script.TutorialText[k].empty() && picture <= 0) continue;  // nothing new to read
            const std::string where = std::string(table.file) + " line " + std::to_string(k);
            const auto shown = check(where);
            const bool drawn =
                std::any_of(shown.begin(), shown.end(), [&](const auto& t) { return t.source == line; });
            // Works both ways: a line must be painted while the dialogue is up, and must not be
            // while it is hidden. Without this, a line that is not drawn would pass, since check()
            // sees painted texts alone.
            EXPECT_EQ(drawn, dialogue && !line->text.empty()) << where;
        }
    }
    EXPECT_TRUE(faults_.empty()) << faults_.size() << " faults:" << listed(faults_);
    reportUntranslated();
}

// The language code becomes the end of the test's name, which tells the two runs apart and lets
// one be selected by itself.
INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheck, ::testing::Values("ko", "en"),
                         [](const auto& info) { return std::string(info.param); });

#undef HUB

}  // namespace
}  // namespace game::testing
