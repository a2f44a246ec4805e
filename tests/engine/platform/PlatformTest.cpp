/*
 * Checks how resource names become files under an ordered list of root folders, and how the
 * platform chooses and creates its data folder. Tests that need real files lay them out in a
 * TempDir, which is emptied when made and deleted when it goes out of scope; the safePath and
 * chooseDataDir tests work on strings alone. The folder-creating tests build a headless Platform
 * and then look at the disk, and one of them changes an environment variable that it must put
 * back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"

namespace fs = std::filesystem;
using engine::Platform;
using engine::Resources;

namespace {

// An empty dataDir leaves the choice to the environment variable and then the default.
engine::PlatformOptions headlessAt(std::string dataDir) {
    engine::PlatformOptions o;
    o.dataDir = std::move(dataDir);
    o.headless = true;
    return o;
}

struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name) {
        // The process id keeps test processes running side by side out of each other's folders.
        path = fs::temp_directory_path() / ("brasswick-platform-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const std::string& rel, const std::string& text = "x") const {
        // ofstream creates no missing folders, so they are made first.
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel) << text;
    }
};

}  // namespace

TEST(Resources, RejectsPathsThatLeaveTheirRoot) {
    // ".." is refused as a whole path part, even in "a/..", which never climbs above the root, and
    // with backslashes as separators; inside a name, as in "a..b", it is harmless.
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {{"../x", false},       {"/etc/passwd", false}, {"a/../../b", false},   {"ok/name", true},
                 {"..", false},         {"a/..", false},        {"a\\..\\b", false},    {"", false},
                 {"C:/Windows", false}, {"a..b/c.d", true},     {"./sound/fx_07", true}};
    for (auto c : cases) EXPECT_EQ(Resources::safePath(c.path), c.safe) << c.path;
}

TEST(Resources, SearchesRootsInOrderAndNeverOutsideThem) {
    TempDir tmp("resources");
    tmp.write("gen/sound/fx_01.wav");
    tmp.write("src/sound/fx_01.wav");
    tmp.write("src/item/w_001.png");
    tmp.write("secret.wav");
    Resources res({(tmp.path / "gen").string(), (tmp.path / "src").string()});

    EXPECT_EQ(res.find("sound/fx_01", ".wav"), (tmp.path / "gen/sound/fx_01.wav").string());
    EXPECT_EQ(res.find("item/w_001", ".png"), (tmp.path / "src/item/w_001.png").string());
    // A name that already ends in the extension does not get it twice.
    EXPECT_EQ(res.find("item/w_001.png", ".png"), (tmp.path / "src/item/w_001.png").string());
    EXPECT_EQ(res.find("item/w_002", ".png"), "");
    EXPECT_EQ(res.find("../secret", ".wav"), "") << "exists, but outside every root";
    EXPECT_EQ(res.find((tmp.path / "secret").string(), ".wav"), "") << "absolute";
    EXPECT_EQ(res.resolver(".wav")("sound/fx_01"), (tmp.path / "gen/sound/fx_01.wav").string());
}

TEST(Resources, SeveralExtensionsAreTriedInOrder) {
    TempDir tmp("resources");
    tmp.write("gen/sound/music_1.wav");  // a stale file of an older build beside the new one
    tmp.write("src/sound/music_1.ogg");
    tmp.write("gen/sound/fx_01.wav");
    // The Resources object is a temporary, gone after this statement, so the resolver must not
    // depend on it.
    auto resolve = Resources({(tmp.path / "gen").string(), (tmp.path / "src").string()})
                       .resolver(std::vector<std::string>{".ogg", ".wav"});
    // Extension order outranks root order: .ogg in the second root beats .wav in the first.
    EXPECT_EQ(resolve("sound/music_1"), (tmp.path / "src/sound/music_1.ogg").string());
    EXPECT_EQ(resolve("sound/fx_01"), (tmp.path / "gen/sound/fx_01.wav").string());
    EXPECT_EQ(resolve("sound/fx_02"), "");
    EXPECT_EQ(resolve("../sound/fx_01"), "");
}

TEST(Platform, DataFolderPrecedenceIsOptionThenEnvironmentThenDefault) {
    auto fallback = [] { return std::string("/pref/Brasswick/"); };
    struct Case {
        std::string option;
        const char* env;
        // An empty variable counts as unset, and a trailing slash is dropped whichever source it
        // came from.
        std::string expected;
    } cases[] = {{"/opt/dir", "/env/dir", "/opt/dir"},
                 {"", "/env/dir/", "/env/dir"},
                 {"", "", "/pref/Brasswick"},
                 {"", nullptr, "/pref/Brasswick"}};
    for (const auto& c : cases)
        EXPECT_EQ(Platform::chooseDataDir(c.option, c.env, fallback), c.expected)
            << c.option << " " << (c.env ? c.env : "-");
}

TEST(Platform, CreatesTheChosenDataFolder) {
    TempDir tmp("datadir");
    const char* old = std::getenv(Platform::kDataDirEnv);
    // Copied because setenv may invalidate the pointer from getenv; afterwards `old` only tells
    // set from unset.
    std::string saved = old ? old : "";
    ::setenv(Platform::kDataDirEnv, (tmp.path / "from-env").c_str(), 1);

    Platform fromEnv(headlessAt(""));
    EXPECT_EQ(fromEnv.dataDir(), (tmp.path / "from-env").string());
    EXPECT_TRUE(fs::is_directory(tmp.path / "from-env"));

    // The variable is still set here, so the option has to win over it; the missing parents a and
    // b are created too.
    Platform fromOption(headlessAt((tmp.path / "a/b/opt").string()));
    EXPECT_EQ(fromOption.dataDir(), (tmp.path / "a/b/opt").string());
    EXPECT_TRUE(fs::is_directory(tmp.path / "a/b/opt"));

    if (old)
        ::setenv(Platform::kDataDirEnv, saved.c_str(), 1);
    else
        ::unsetenv(Platform::kDataDirEnv);
}

TEST(Platform, RefusesADataFolderThatCannotBeCreated) {
    TempDir tmp("blocked");
    // A regular file stands where a parent folder is needed, so creation fails whatever the user's
    // permissions.
    tmp.write("file");
    EXPECT_THROW(Platform(headlessAt((tmp.path / "file/sub").string())), std::runtime_error);
}
