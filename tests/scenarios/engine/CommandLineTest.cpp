/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its
 * output and the files it leaves. Short runs go through a shell that collects their output; the
 * test of two games on one folder forks the first so that it can be sent a signal. Each test that
 * needs files makes its own temporary folder and points the game's data there. The expected exit
 * codes are 0 for a good run, 1 for one that was refused or failed, and 2 for a faulty command
 * line.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/platform/FolderLock.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the command could not be started, and is -1 too when it did not exit normally,
    // so it never matches an expected code.
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// `shell` goes ahead of the game's command line in the same shell ("ulimit -f 8; ").
Outcome runGame(const std::string& shell, const std::string& args) {
    Outcome r;
    // The arguments go to the shell as they are, so callers must quote paths themselves. The
    // redirection puts error messages in the same pipe as the normal output.
    std::string cmd = shell + "\"" + BRASSWICK_EXE + "\" " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // Reads to the end before closing: a game with much to say would otherwise block on a full
    // pipe. The buffer is not terminated, so exactly n bytes are added.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    int status = pclose(p);
    // pclose gives a wait status, not an exit code; it has to be taken apart first.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

Outcome runGame(const std::string& args) {
    return runGame("", args);
}

// A folder that lives as long as the object. The process id keeps test programs running side by
// side apart, and the counter separates several folders within one program.
struct TempFolder {
    static inline int made = 0;
    fs::path dir;
    TempFolder() {
        dir = fs::temp_directory_path() /
              ("brasswick_cli_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        fs::create_directories(dir);
    }
    ~TempFolder() {
        // With an error code the removal reports failure instead of throwing, which in a
        // destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any game reads it.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // For pasting into a shell command; write() returns its path without quotes.
    std::string quoted(const std::string& name) const { return "\"" + (dir / name).string() + "\""; }
};

struct CliCase {
    const char* name;
    std::string args;
    int exitCode;
    // Pieces of text that must all occur somewhere in the output, in any order.
    std::vector<std::string> says;
};

// GoogleTest finds this by its name and shows the case's name in reports instead of the bytes of
// the struct.
void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public ::testing::TestWithParam<CliCase> {};

TEST_P(CommandLine, ExitCodeAndMessages) {
    const CliCase& c = GetParam();
    Outcome r = runGame(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    for (const std::string& s : c.says)
        EXPECT_NE(r.output.find(s), std::string::npos) << s << "\nin:\n" << r.output;
}

// The last argument names each test after its case, as in
// Options/CommandLine.ExitCodeAndMessages/Help, so the names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(
        CliCase{"Help", "--help", 0, {"Usage: brasswick [options]", "--script FILE", "--headless"}},
        CliCase{"UnknownOption", "--bogus", 2, {"brasswick: unknown option --bogus", "Usage:"}},
        CliCase{"MissingValue", "--headless --frames", 2, {"--frames needs a number of frames"}},
        CliCase{"BadSize", "--size 10x", 2, {"--size needs WIDTHxHEIGHT"}},
        CliCase{"MissingScript", "--script /nonexistent/x.script", 1, {"cannot read the script"}},
        CliCase{"FolderAsScript", "--headless --script /", 1, {"/: cannot read the script: it is a folder"}},
        CliCase{"DeviceAsScript", "--headless --script /dev/zero", 1,
                {"/dev/zero: cannot read the script: not a regular file"}}),
    [](const ::testing::TestParamInfo<CliCase>& info) { return std::string(info.param.name); });

TEST(CommandLineScript, AFailedCheckExitsOneNamingTheLineAndBothValues) {
    TempFolder tmp;
    std::string script = tmp.write("fails.script", "boot\nframes 2\nexpect-scene 3\nexpect-scene 0\n");
    Outcome r = runGame("--headless --data-dir " + tmp.quoted("data") + " --script \"" + script + "\"");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(script + ":3: scene: expected == 3, got 0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(script + ": 4 lines, FAILED"), std::string::npos) << r.output;

    std::string passes = tmp.write("passes.script", "boot\nexpect-scene 0\n");
    // Runs without --headless: a script is enough for the checks to run and pass.
    r = runGame("--data-dir " + tmp.quoted("data") + " --script \"" + passes + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("all checks passed"), std::string::npos) << r.output;
}

TEST(CommandLineScript, AScriptTooLargeIsRefusedBeforeTheGameStarts) {
    TempFolder tmp;
    const std::string script = tmp.write("huge.script", "boot\n");
    // 4 << 20 is 4194304 bytes, exactly 4 MiB, so one byte more is the smallest size that is
    // refused.
    fs::resize_file(script, (4 << 20) + 1);  // a hole of zeros: nothing is written to the disk
    Outcome r = runGame("--headless --data-dir " + tmp.quoted("data") + " --script \"" + script + "\"");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(script + ": cannot read the script: larger than 4 MiB"), std::string::npos)
        << r.output;
    // The folder was never created beforehand, so its absence shows that the refusal came before
    // any saving or locking.
    EXPECT_FALSE(fs::exists(tmp.dir / "data")) << "the data folder is not touched";
}

TEST(CommandLineScript, AScreenshotThatCannotBeWrittenExitsOneWithTheReason) {
    struct Case {
        const char* name;
        // Limits and traps set here are inherited by the game, because the same shell starts it.
        std::string before;  // shell words ahead of the game's command
        std::string file;
        std::string says;
    };
    TempFolder tmp;
    // Inside the temporary folder, so that a partial image would show up in the listing at the
    // end.
    const std::string inFolder = (tmp.dir / "small.png").string();
    // The third case ignores XFSZ because a process passing the size limit is killed by that
    // signal by default; ignored, the write fails with an error the game can report.
    const Case cases[] = {
        {"no such folder", "", (tmp.dir / "missing/x.png").string(), "No such file or directory"},
        {"a device that is always full", "", "/dev/full", "/dev/full: No space left on device"},
        // A file size limit of 8 KiB: the PNG is cut off at the limit, as on a nearly full disk.
        {"cut off part way", "ulimit -f 16; trap '' XFSZ; ", inFolder, "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome r = runGame(c.before, "--headless --frames 2 --data-dir " + tmp.quoted("data") +
                                          " --screenshot \"" + c.file + "\"");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("could not save the screenshot: cannot write " + c.file), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // Neither a cut-off image nor a temporary file is left behind.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(tmp.dir)) left.push_back(e.path().filename().string());
    // Only the data folder made by the runs themselves may remain.
    EXPECT_EQ(left, std::vector<std::string>{"data"});
}

TEST(CommandLineScript, ScreenshotOfAHeadlessRunIsAFullFrameThatIsNotBlank) {
    TempFolder tmp;
    Outcome r = runGame("--headless --frames 10 --data-dir " + tmp.quoted("data") + " --screenshot " +
                        tmp.quoted("title.png"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* loaded = IMG_Load((tmp.dir / "title.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded image may have any pixel layout; after conversion a pixel is one 32-bit value and
    // can be compared as a whole.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 1280);
    EXPECT_EQ(img->h, 720);
    const Uint32* px = static_cast<const Uint32*>(img->pixels);
    // pitch is the length of a row in bytes and may include padding, so rows are stepped by it and
    // not by the width.
    const int stride = img->pitch / 4;
    int differing = 0;
    // Takes every eighth pixel both ways, 160 * 90 = 14400 samples, and counts those that differ
    // from the top left one.
    for (int y = 0; y < img->h; y += 8)
        for (int x = 0; x < img->w; x += 8) differing += px[y * stride + x] != px[0];
    EXPECT_GT(differing, 100) << "the frame is one flat colour";
    SDL_FreeSurface(img);
}

// A game started in the background; stopped with a signal by the test, killed if it is left running.
class Background {
  public:
    explicit Background(const std::vector<std::string>& args) {
        pid_ = ::fork();
        // In the child: builds the argument list, with the program first and a null pointer last
        // as execv requires. The strings only have to last until the program is replaced; if that
        // fails, the child leaves with 127 without running the test program's own exit code.
        if (pid_ == 0) {
            std::vector<char*> argv{const_cast<char*>(BRASSWICK_EXE)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(BRASSWICK_EXE, argv.data());
            ::_exit(127);
        }
    }
    ~Background() {
        // pid_ is -1 after a completed stop() or a failed fork, and then there is no child to
        // kill. Waiting after the kill keeps it from remaining as a zombie.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // Sends `sig` and waits up to 20 s for the end; the exit code, or -1 when it did not end by itself.
    int stop(int sig) {
        ::kill(pid_, sig);
        // 2000 tries of 10 ms are the 20 seconds.
        for (int i = 0; i < 2000; ++i) {
            int status = 0;
            // With WNOHANG the call returns 0 at once while the game still runs, and its id once
            // it has ended.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // The child has been collected and its id may be given to another process, so the
                // destructor must not signal it.
                pid_ = -1;
                // A game killed by the signal itself gives -1, so an expected 0 means that it
                // caught the signal and exited normally.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(10000);
        }
        // pid_ is kept here, which leaves the kill to the destructor.
        return -1;
    }

  private:
    pid_t pid_ = -1;
};

// True once someone holds the folder's lock and the save is written (the game in the background has
// started), within 20 s.
bool waitUntilStarted(const fs::path& folder) {
    for (int i = 0; i < 2000; ++i) {
        // The probe takes the lock if it is free, so it is made only once the save exists; earlier
        // it could make the starting game find its folder in use. It is released again at the end
        // of the condition.
        if (fs::exists(folder / "UD.dxt") && !engine::FolderLock(folder.string()).held()) return true;
        ::usleep(10000);
    }
    return false;
}

// Binary, so that saves are compared byte for byte. A file that cannot be opened gives an empty
// string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first game holds the folder; a second one on it stops at once and writes nothing. Then a signal
// ends the first cleanly, its save whole.
TEST(CommandLineInstances, ASecondGameOnTheSameFolderNeverTouchesTheFirstOnesSave) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        // Declared before the background game and so destroyed after it: the game is gone before
        // its folder is removed, even when an ASSERT leaves early.
        TempFolder tmp;
        const fs::path data = tmp.dir / "data";
        // The number of frames is far beyond what the test lasts, so it is the signal that ends
        // the game.
        Background first({"--headless", "--frames", "100000000", "--data-dir", data.string()});
        ASSERT_TRUE(waitUntilStarted(data));
        const std::string saved = readAll(data / "UD.dxt");
        // An empty save would make the comparisons below pass for a file that was missing all
        // along.
        ASSERT_FALSE(saved.empty());

        Outcome second = runGame("--headless --frames 5 --data-dir \"" + data.string() + "\"");
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_NE(second.output.find("in use by another instance of the game"), std::string::npos)
            << second.output;
        EXPECT_EQ(readAll(data / "UD.dxt"), saved);

        // Both signals have to lead to an ordinary exit with code 0.
        EXPECT_EQ(first.stop(sig), 0);
        EXPECT_EQ(readAll(data / "UD.dxt"), saved);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename());
        // A directory is listed in no fixed order, so the names are sorted, and the expected list
        // must be in the same order.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"UD.dxt", engine::FolderLock::kFileName,
                                                   engine::AppOptions::kLastRunReplay}))
            << "the save, the lock and the run's replay";
        // The lock file stays behind, but it no longer locks anyone out: a new lock on the folder
        // succeeds.
        EXPECT_TRUE(engine::FolderLock(data.string()).held());
    }
}

}  // namespace
