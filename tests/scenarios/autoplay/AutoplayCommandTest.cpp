// `brasswick --autoplay` as a process: its round lines, summary, report folder and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built program through a shell and judges it from outside, by its exit code, its printed
// lines and the files it leaves. The fixture gives each test an empty folder for account data and
// reports, brasswick() starts the program there and returns a Ran, and linesStartingWith() counts
// the round lines in the output. The exit codes tell the outcomes apart: 0 when the target was
// won, 1 when the run stopped short, 2 when the options were refused.
struct Ran {
    int exitCode = -1;
    std::string output;
};

// Error output is merged into the same pipe, and input comes from /dev/null so the program cannot
// wait for a key. The pipe is read to its end before pclose, or a full pipe could block the
// program. The exit code stays -1 if the shell did not start or was ended by a signal.
Ran brasswick(const std::string& args) {
    Ran r;
    const std::string cmd = std::string("\"") + BRASSWICK_EXE + "\" " + args + " 2>&1 </dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class AutoplayCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("brasswick_autoplay_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return "\"" + (dir_ / name).string() + "\""; }
    fs::path dir_;
};

size_t linesStartingWith(const std::string& text, const std::string& head) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        if (text.compare(at, head.size(), head) == 0) ++n;
        // Without this break, a last line with no newline would make npos + 1 wrap to 0 and the
        // count start over.
        if (text.find('\n', at) == std::string::npos) break;
    }
    return n;
}

TEST_F(AutoplayCommand, WinsTheStagesAskedForAndWritesItsReport) {
    const Ran r = brasswick("--autoplay --headless --stages 2 --seed 3 --data-dir " + path("data") +
                            " --report " + path("report/new"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(linesStartingWith(r.output, "round "), 2u) << r.output;
    EXPECT_EQ(linesStartingWith(r.output, "tutorial played"), 1u)
        << "a fresh account plays the tutorial first";
    EXPECT_NE(r.output.find("stage 1-1   won"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("stage 1-2 won: 2 rounds (2 won, 0 lost)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("rounds per stage: 1-1 1, 1-2 1\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\r'), std::string::npos) << "no progress line when the output is not a terminal";
    std::ifstream csv(dir_ / "report/new/rounds.csv");
    std::string header, rows;
    std::getline(csv, header);
    EXPECT_EQ(header.rfind("round,stage,", 0), 0u);
    EXPECT_TRUE(fs::file_size(dir_ / "report/new/progress.png") > 0);
    EXPECT_TRUE(fs::exists(dir_ / "data"));
}

TEST_F(AutoplayCommand, EndsNonZeroWhenTheRoundLimitComesFirst) {
    const Ran r = brasswick("--autoplay --stages 3 --rounds 1 --data-dir " + path("data"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("stopped: 1 rounds"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the round limit of 1 was reached"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("rounds per stage: 1-1 1\n"), std::string::npos) << r.output;
}

TEST_F(AutoplayCommand, AReportFolderThatCannotBeMadeStopsItBeforeTheFirstRound) {
    // A plain file stands where the parent folder is needed, so creating file/report must fail.
    std::ofstream(dir_ / "file") << "a file where the folder would go";
    const Ran r = brasswick("--autoplay --stages 2 --data-dir " + path("data") + " --report " + path("file/report"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("cannot create the report folder " + (dir_ / "file/report").string()),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("tutorial played"), std::string::npos) << r.output;
    EXPECT_EQ(linesStartingWith(r.output, "round "), 0u) << r.output;
}

TEST_F(AutoplayCommand, RefusesOptionsThatDoNotGoWithIt) {
    for (const char* args :
         {"--stages 3", "--autoplay --stages 0", "--autoplay --scene 7", "--autoplay --frames 5",
          "--autoplay --profile expert", "--profile average"}) {
        SCOPED_TRACE(args);
        const Ran r = brasswick(std::string(args) + " --data-dir " + path("data"));
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("--autoplay"), std::string::npos) << "the usage names the option";
    }
}

}  // namespace
