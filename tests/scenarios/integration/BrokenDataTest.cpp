// Broken game data stops the start with the file and the place named, whatever is broken.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/AssetError.h"
#include "engine/platform/Resources.h"
#include "game/BrasswickGame.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte, which the PNG needs. A file that cannot be opened reads as an
// empty string, so callers check for that where it matters.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Creates the parent folders because the broken sprite goes into a "test" folder of its own. The
// stream is a temporary, so the file is flushed and closed before the function returns.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}
// Changes the first match only. A text that is not found fails the test instead of leaving the
// data intact, but the assertion leaves just this helper, and its caller carries on.
void replaceIn(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = readText(p);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << p;
    writeText(p, text.replace(at, from.size(), to));
}

// Each test damages its own full copy of the assets, so the source data is never touched.
class BrokenData : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place with a unique ending, so it needs a writable buffer,
        // and the path may be kept only after the call.
        std::string tmpl = (fs::temp_directory_path() / "brasswick-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::copy(engine::Resources::sourceRoot(), dir_ / "assets", fs::copy_options::recursive);
        fs::create_directories(dir_ / "save");
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The message the start fails with, or "" when it starts.
    std::string startMessage() {
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = (dir_ / "save").string();
        options.assetDir = (dir_ / "assets").string();
        try {
            // A fresh game and application are built on each call, so one test can start many
            // times. The game is declared first and so outlives the application that uses it.
            BrasswickGame game;
            engine::Application app(options, game);
            app.boot(std::nullopt);
            // A few frames are run so that data first read after the boot also counts as part of
            // the start. Only AssetError is turned into a message; another exception escapes and
            // fails the test.
            for (int i = 0; i < 5; ++i) app.frame();
        } catch (const engine::AssetError& e) {
            return e.what();
        }
        return "";
    }
    fs::path assets() const { return dir_ / "assets"; }
    fs::path dir_;
};

TEST_F(BrokenData, TheStartFailsNamingTheFileAndThePlace) {
    // Without this baseline, a fault already in the copied data could be mistaken for the one a
    // case plants.
    ASSERT_EQ(startMessage(), "") << "the copied data should start";
    const fs::path stageText = assets() / "templates/presentation/StageText.json";
    const std::string spriteAt = stageText.string() + ": /components/1/sprite: sprite \"test/broken\": ";
    const std::string png = readText(fs::path(engine::Resources::generatedRoot()) / "ui/panel.png");
    // If the image could not be read, its first half would be empty and the "cut short" case would
    // test an empty file instead.
    ASSERT_GT(png.size(), 100u);
    const std::string original = readText(stageText);
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::string says;
    };
    // Each case pairs one act of damage with the text the message must contain. The value 1e999 is
    // well-formed JSON but beyond the range of a double, so the parser itself rejects it and gives
    // a line and column; faults found later are placed by their path within the file.
    const Case cases[] = {
        {"number out of range", [&] { replaceIn(stageText, "\"fontSize\": 64", "\"fontSize\": 1e999"); },
         stageText.string() + ": line 14, column 52: not valid JSON: "},
        {"stages missing", [&] { fs::remove(assets() / "stages.json"); },
         (assets() / "stages.json").string() + ": /: missing"},
        {"sprite missing", [&] { replaceIn(stageText, "ui/panel", "test/broken"); },
         spriteAt + "no such resource"},
        {"sprite empty",
         [&] {
             replaceIn(stageText, "ui/panel", "test/broken");
             writeText(assets() / "test/broken.png", "");
         },
         spriteAt + (assets() / "test/broken.png").string() + " is empty"},
        {"sprite not an image",
         [&] {
             replaceIn(stageText, "ui/panel", "test/broken");
             writeText(assets() / "test/broken.png", "GIF89a, not a PNG at all, but long enough to be read");
         },
         spriteAt + (assets() / "test/broken.png").string() + " is not a PNG image"},
        {"sprite cut short",
         [&] {
             // The first half keeps the PNG signature, so the file is recognised as an image and
             // fails only for its missing end.
             replaceIn(stageText, "ui/panel", "test/broken");
             writeText(assets() / "test/broken.png", png.substr(0, png.size() / 2));
         },
         spriteAt + (assets() / "test/broken.png").string() + " is cut short"},
        // Read from the folder the game was given, not from the built-in data.
        {"tutorial table broken",
         [&] {
             replaceIn(assets() / "tutorial/hub.json", "\"dialogue\": \"show\"", "\"dialogue\": \"shown\"");
         },
         (assets() / "tutorial/hub.json").string() + ": /lines/0/dialogue: expected \"show\" or \"hide\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        const std::string got = startMessage();
        // A partial match, because the JSON parser adds its own wording after the part given here.
        EXPECT_NE(got.find(c.says), std::string::npos) << got;
        // Undoes every case alike, whichever file it broke. A new case that damages some other
        // file must have that file restored here too, or the later cases would fail on it.
        writeText(stageText, original);
        for (const char* file : {"stages.json", "tutorial/hub.json"})
            fs::copy_file(engine::Resources::sourceRoot() + "/" + file, assets() / file,
                          fs::copy_options::overwrite_existing);
        fs::remove_all(assets() / "test");
    }
}

TEST_F(BrokenData, DataNestedTooDeepStopsTheStartNamingTheFile) {
    // Each kind of data file the start reads, its whole text replaced by 50,000 nested brackets.
    const char* files[] = {"templates/presentation/StageText.json", "scenes/title.json",
                           "anim/knight_flicker.json", "stages.json"};
    // The brackets balance, so depth is the only thing wrong with the text.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    for (const char* relative : files) {
        SCOPED_TRACE(relative);
        const fs::path file = assets() / relative;
        // writeText would quietly create a missing file, so a renamed one has to be caught here.
        ASSERT_TRUE(fs::exists(file));
        const std::string original = readText(file);
        writeText(file, deep);
        // The text is a single line of brackets: the first 256 open allowed levels, and the one in
        // column 257 is the first too deep.
        EXPECT_EQ(startMessage(), file.string() + ": line 1, column 257: nested deeper than 256 levels");
        // Restored before the next round, so that the next start can fail only on its own file.
        writeText(file, original);
    }
}

}  // namespace
}  // namespace game
