// Replays as the program plays them: a recorded bot run comes back to the same account and the same
// rounds; a failed scenario leaves a replay that says where it is; a damaged or foreign replay, or a
// data folder with an account of its own, is refused with a message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/replay/ReplayFile.h"

namespace {

namespace fs = std::filesystem;

// Starts as -1, so a command that could not be started, or that did not exit normally, cannot
// match the codes 0 and 1 the tests look for.
struct Ran {
    int exitCode = -1;
    std::string output;
};

// Runs the game through the shell and waits for it. The arguments are pasted in as they are, so
// callers quote their paths with path(). Standard error is merged into the output, because the
// tests look for messages without caring which stream carried them, and input comes from /dev/null
// so the game cannot wait on a terminal.
Ran brasswick(const std::string& args) {
    Ran r;
    const std::string cmd = std::string("\"") + BRASSWICK_EXE + "\" " + args + " 2>&1 </dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // Reads until the end of the output before pclose waits for the exit; closing earlier could
    // cut off a program that is still writing.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    const int status = pclose(p);
    // pclose gives a wait status, not an exit code: a normal exit with 2 has to be unpacked to 2,
    // and any other ending is reported as -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Keeps the lines that begin with head, in order, each ended by a newline. No match gives an empty
// string, so two outputs without such lines compare equal and a caller must check that there is
// something to compare.
std::string lines(const std::string& text, const std::string& head) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0) out += line + '\n';
    return out;
}

// Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream closes on return, so a game started afterwards finds all the
// bytes on disk.
void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class ReplayCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's folders;
        // the removal below clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("brasswick_replay_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Quoted for the shell command line only. Code that opens a file itself uses dir_ / name,
    // where the quotes would become part of the name.
    std::string path(const std::string& name) const { return "\"" + (dir_ / name).string() + "\""; }
    fs::path dir_;
};

TEST_F(ReplayCommand, ARecordedBotRunOfTheFirstGroupReplaysToTheSameAccountAndRounds) {
    const Ran run = brasswick("--autoplay --stages 5 --seed 11 --data-dir " + path("run") + " --record " +
                              path("run.replay"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string rounds = lines(run.output, "round ");
    // Without a won stage in the text, the comparison with the replay below could hold between two
    // empty strings.
    ASSERT_NE(rounds.find("stage 1-5   won"), std::string::npos) << run.output;

    const Ran replay = brasswick("--replay " + path("run.replay") + " --headless --data-dir " + path("again"));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(lines(replay.output, "round "), rounds);
    EXPECT_NE(replay.output.find("rounds per stage: 1-1 1, 1-2 1, 1-3 1, 1-4 1, 1-5 1"), std::string::npos)
        << replay.output;
    const std::string saved = slurp(dir_ / "run/UD.dxt");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(slurp(dir_ / "again/UD.dxt"), saved) << "the replay ends with the run's account";

    // The run kept its replay from the account it found: the replay of the second run starts there.
    const Ran more = brasswick("--autoplay --stages 6 --seed 11 --data-dir " + path("run"));
    // Only exit code 2 stops the test here. How far the second run gets does not matter, as long
    // as its replay gives the same round lines and the same account.
    ASSERT_NE(more.exitCode, 2) << more.output;
    const Ran again = brasswick("--replay " + path("run/last-run.replay") + " --headless --data-dir " +
                                path("third"));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(lines(again.output, "round "), lines(more.output, "round "));
    EXPECT_EQ(slurp(dir_ / "third/UD.dxt"), slurp(dir_ / "run/UD.dxt"));
}

TEST_F(ReplayCommand, AFailedScenarioSaysWhereItsReplayIsAndTheReplayPlaysItsCommands) {
    // The last line fails on purpose: the gold was set to 1234 and 99 is expected, which makes the
    // run end with exit code 1.
    spit(dir_ / "s.script",
         "boot\nwait 2\nset account.GameGold 1234\nload 1\nwait 1\nexpect account.GameGold == 99\n");
    const Ran r = brasswick("--script " + path("s.script") + " --data-dir " + path("data"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    const std::string where = "the replay of this run: " + (dir_ / "data/last-run.replay").string();
    EXPECT_NE(r.output.find(where), std::string::npos) << r.output;
    // The replay ends with 0 although the run it repeats ended with 1: it plays the commands again
    // without failing on the wrong expectation.
    const Ran replay = brasswick("--replay " + path("data/last-run.replay") + " --headless --data-dir " +
                                 path("again"));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(slurp(dir_ / "again/UD.dxt"), slurp(dir_ / "data/UD.dxt")) << "the set gold was saved alike";
}

TEST_F(ReplayCommand, ACrashSaysWhereTheReplayIsAndTheReplayPlaysUpToIt) {
    const std::string data = (dir_ / "data").string();
    // Starts the game in the background with far more frames than it can play here, polls until
    // the replay file has content, gives it 0.2 seconds more and sends the signal. The final wait
    // keeps the shell alive until the game has ended, so its last message still reaches the pipe.
    const std::string cmd = "sh -c '\"" + std::string(BRASSWICK_EXE) + "\" --headless --frames 100000000 --data-dir \"" +
                            data + "\" 2>&1 & pid=$!; while [ ! -s \"" + data +
                            "/last-run.replay\" ]; do sleep 0.05; done; sleep 0.2; kill -SEGV $pid; wait $pid'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    pclose(p);
    EXPECT_NE(output.find("crashed; the replay of this run is in " + data + "/last-run.replay"), std::string::npos)
        << output;
    const Ran replay = brasswick("--replay " + path("data/last-run.replay") + " --headless --data-dir " +
                                 path("again"));
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("no closing line"), std::string::npos) << replay.output;
    EXPECT_NE(replay.output.find("frames played"), std::string::npos) << replay.output;
}

TEST_F(ReplayCommand, ADamagedOrForeignReplayOrAFolderWithAnAccountIsRefused) {
    ASSERT_EQ(brasswick("--autoplay --stages 1 --data-dir " + path("run") + " --record " + path("r.replay")).exitCode,
              0);
    const std::string good = slurp(dir_ / "r.replay");
    std::string damaged = good;
    // Flips the lowest bit of the middle byte, so the length stays the same and only the content
    // is wrong; 0x61 would become 0x60.
    damaged[damaged.size() / 2] ^= 0x01;
    spit(dir_ / "damaged.replay", damaged);
    std::string foreign = good;
    const size_t build = foreign.find("build ") + 6;
    // Picks a digit that surely differs from the one there: 0 becomes 1, and anything else becomes
    // 0.
    foreign[build] = foreign[build] == '0' ? '1' : '0';
    // Another build's file is whole: its closing line fits it.
    const size_t end = foreign.rfind("end ");
    const std::string body = foreign.substr(0, end);
    // The frame count is the text between "end " and the next space. With "end " at 100 and the
    // space at 107, three characters are taken from 104.
    const std::string frames = foreign.substr(end + 4, foreign.find(' ', end + 4) - end - 4);
    // The checksum is computed again over the changed body, so the refusal must come from the
    // build and not from damage.
    foreign = body + engine::replay::endLine(std::stoull(frames), engine::replay::crc32(0, body));
    spit(dir_ / "foreign.replay", foreign);
    fs::create_directories(dir_ / "taken");
    spit(dir_ / "taken/UD.dxt", "an account");

    const struct {
        std::string args, message;
    } cases[] = {
        {"--replay " + path("damaged.replay"), "cannot play the replay: "},
        {"--replay " + path("foreign.replay"), "recorded by another build of the game"},
        {"--replay " + path("foreign.replay"), "--force-replay plays it anyway"},
        {"--replay " + path("r.replay") + " --data-dir " + path("taken"), "holds an account"},
        {"--replay " + path("run"), "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Ran r = brasswick(c.args + " --headless");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("frames played"), std::string::npos) << "nothing was played";
    }
    EXPECT_EQ(slurp(dir_ / "taken/UD.dxt"), "an account") << "the folder's account is left alone";
    // The same file plays once forced, but the notice about the other build is still printed.
    const Ran forced = brasswick("--replay " + path("foreign.replay") + " --force-replay --headless --data-dir " +
                                 path("forced"));
    EXPECT_EQ(forced.exitCode, 0) << forced.output;
    EXPECT_NE(forced.output.find("another build"), std::string::npos) << forced.output;
}

}  // namespace
