// The replay file: what the recorder writes reads back exactly, and a file that is damaged, cut off,
// too large or not a regular file is refused with a message that says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayRecorder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using replay::Step;

// Each test works in a directory of its own, made in SetUp and removed in TearDown. recorded()
// drives a ReplayRecorder through a fixed script and returns the bytes it left in r.replay. Tests
// feed those bytes, whole, cut or edited, to replay::parse, or hand paths to replay::load. Both
// return a variant holding either a Replay or an error text, so a test checks which one it has
// before reading it. The edits depend on the exact text the script produces, so changing
// recorded() means revisiting the edited lines and the expected steps.
class ReplayFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel from sharing a
        // directory. A directory left under the same name is removed first, so no old recording
        // can be read by mistake.
        dir_ = fs::temp_directory_path() /
               ("brasswick_replayfile_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error_code overload reports a failure instead of throwing, so a directory that
        // cannot be removed does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A small recording: a command, inputs of every kind, runs of equal and of changed frame lengths.
    std::string recorded() {
        replay::Header h;
        h.build = "0123456789abcdef-fedcba9876543210";
        h.seed = 7;
        h.args = {"--autoplay", "--stages", "5"};
        // The explicit length of 8 keeps the leading NUL, which would otherwise end the string at
        // once: three escaped bytes plus the five characters of " save".
        h.files = {{"UD.dxt", std::string("\x00\x01\xff save", 8)}};
        ReplayRecorder r((dir_ / "r.replay").string(), h);
        r.command("boot");
        // The length given here holds for the four frames that follow, until the next beginFrame.
        // 1/60 has no exact binary value, so it shows whether the text form keeps the last bit,
        // while 0.0234375 is exactly 1.5 / 64.
        r.beginFrame(1.0 / 60);
        r.frame({});
        r.frame({});
        r.frame({{InputEvent::Kind::Down, 1, {640.25f, 360.5f}}, {InputEvent::Kind::Back, 0, {}}});
        r.frame({{InputEvent::Kind::Move, -1, {-3.1f, 1e-7f}}});
        r.command("set account.GameGold 100");
        r.beginFrame(0.0234375);
        r.frame({{InputEvent::Kind::Up, 1, {1, 2}}, {InputEvent::Kind::Cancel, 100, {5, 6}}});
        r.frame({});
        // The recording must be finished before it is read back, because the closing line has to
        // be in the file by then.
        r.finish();
        return read(dir_ / "r.replay");
    }
    fs::path dir_;
};

TEST_F(ReplayFile, WhatTheRecorderWritesReadsBackExactly) {
    const std::string bytes = recorded();
    auto parsed = replay::parse(bytes);
    // The streamed std::get runs only if the assertion fails, when the variant does hold the error
    // text. On success it would throw.
    ASSERT_TRUE(std::holds_alternative<replay::Replay>(parsed)) << std::get<std::string>(parsed);
    const replay::Replay& r = std::get<replay::Replay>(parsed);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.header.build, "0123456789abcdef-fedcba9876543210");
    EXPECT_EQ(r.header.seed, 7u);
    EXPECT_EQ(r.header.args, (std::vector<std::string>{"--autoplay", "--stages", "5"}));
    ASSERT_EQ(r.header.files.size(), 1u);
    EXPECT_EQ(r.header.files[0].bytes, std::string("\x00\x01\xff save", 8));
    EXPECT_EQ(r.frames, 6u);
    // Step::command is an index into this list, so the texts are checked here and the steps below
    // only need their kinds.
    ASSERT_EQ(r.commands, (std::vector<std::string>{"boot", "set account.GameGold 100"}));
    // command, 2 frames, 2 inputs, 1 frame, 1 input, 1 frame, command, 2 inputs, 2 frames
    const std::vector<Step::Kind> kinds{Step::Kind::Command, Step::Kind::Frames, Step::Kind::Input,
                                        Step::Kind::Input,   Step::Kind::Frames, Step::Kind::Input,
                                        Step::Kind::Frames,  Step::Kind::Command, Step::Kind::Input,
                                        Step::Kind::Input,   Step::Kind::Frames};
    // Inputs come before the frame they belong to and break a run of equal frames. The two empty
    // frames form step 1 with count 2, and the frame with Down and Back becomes steps 2, 3 and 4.
    // After the second command, the frame with Up and Cancel joins the empty one behind it, which
    // gives step 10 a count of 2.
    ASSERT_EQ(r.steps.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(r.steps[i].kind, kinds[i]) << "step " << i;
    EXPECT_EQ(r.steps[1].count, 2u);
    EXPECT_EQ(r.steps[10].count, 2u);
    EXPECT_EQ(r.steps[10].dt, 0.0234375);
    EXPECT_EQ(r.steps[1].dt, 1.0 / 60) << "frame lengths read back to the bit";
    EXPECT_EQ(r.steps[2].input, (InputEvent{InputEvent::Kind::Down, 1, {640.25f, 360.5f}}));
    EXPECT_EQ(r.steps[5].input, (InputEvent{InputEvent::Kind::Move, -1, {-3.1f, 1e-7f}}));
    EXPECT_EQ(r.steps[9].input, (InputEvent{InputEvent::Kind::Cancel, 100, {5, 6}}));
}

TEST_F(ReplayFile, ARunCutOffWithoutItsClosingLinePlaysWhatItHolds) {
    const std::string bytes = recorded();
    // rfind takes the last "end ", so the closing line goes and everything before it stays. The
    // frame count must then come from the steps themselves.
    const std::string cut = bytes.substr(0, bytes.rfind("end "));
    auto parsed = replay::parse(cut);
    ASSERT_TRUE(std::holds_alternative<replay::Replay>(parsed)) << std::get<std::string>(parsed);
    EXPECT_FALSE(std::get<replay::Replay>(parsed).complete);
    EXPECT_EQ(std::get<replay::Replay>(parsed).frames, 6u);
}

TEST_F(ReplayFile, ADamagedFileIsRefusedWithWhatIsWrong) {
    const std::string good = recorded();
    // Replaces the first match only. A missing match is reported with EXPECT because ASSERT cannot
    // be used in a lambda that returns a value; the replace that follows would then throw.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // The whole line that starts with `head`, replaced.
    auto line = [&](const std::string& head, const std::string& to) {
        std::string s = good;
        // The leading newline ties the match to the start of a line. If nothing is found, npos + 1
        // wraps to 0, which is what the next check looks for. The line's own newline is kept.
        const size_t at = s.find("\n" + head) + 1;
        EXPECT_NE(at, 0u) << head;
        return s.replace(at, s.find('\n', at) - at, to);
    };
    // Most edits break one rule and leave the rest of the text readable, so the message shows
    // which check answered. "f 2 -" puts a minus before the old length, and "f 2 1p+1 " adds a
    // field too many. Changing the last digit of 1.1111111111111p-6 still gives a valid length, so
    // only the CRC can notice it. The closing line that says 7 frames must be answered by the
    // count.
    const struct {
        std::string bytes, message;
    } cases[] = {
        {"", "not a replay file"},
        {with("brasswick-replay 1", "brasswick-replay 2"), "not a replay file"},
        {with("build 0123", "build xyz"), "not an identity"},
        {with("seed 7", "seed -7"), "seed is not a number"},
        {with("seed 7", "seed 07"), "seed is not a number"},
        {with("args --autoplay", "args  --autoplay"), "argument is empty"},
        {with("file UD.dxt 8", "file ../UD.dxt 8"), "account file line"},
        {with("file UD.dxt 8", "file UD.dxt 9"), "do not match its size"},
        {with("file UD.dxt 8", "file UD.dxt 99999999999"), "too large"},
        {with("0001ff", "0001FF"), "lowercase hexadecimal"},
        {with("e d 1 ", "e x 1 "), "unknown kind"},
        {with("e d 1 ", "e d 9999999 "), "touch id out of range"},
        {line("e d 1 ", "e d 1 inf 0"), "not a finite point"},
        {line("e d 1 ", "e d 1 nan 0"), "not a finite point"},
        {line("e d 1 ", "e d 1 1p+100 0"), "not a finite point"},
        {line("e d 1 ", "e d 1 0x1p+1 0"), "not a finite point"},
        {line("e d 1 ", "e d 1 0"), "an input is not"},
        {with("f 2 ", "f 0 "), "frame count out of range"},
        {with("f 2 ", "f 2 -"), "frame length out of range"},
        {with("f 2 ", "f 2 1p+1 "), "frames are not"},
        {with("c boot", "c \tboot"), "not plain text"},
        {with("c boot", "x boot"), "an unknown line"},
        {with("end 6 ", "end 7 "), "counts 7 frames, the file holds 6"},
        {with("f 2 1.1111111111111p-6", "f 2 1.1111111111112p-6"), "CRC does not match"},
        {good + "f 1 1p-6\n", "something follows the closing line"},
        {good.substr(0, good.size() - 1), "cut off"},
        {good.substr(0, good.find("f 2 ") + 3), "cut off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto parsed = replay::parse(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_NE(std::get<std::string>(parsed).find(c.message), std::string::npos) << std::get<std::string>(parsed);
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(std::get<std::string>(parsed).rfind("line ", 0), 0u) << "the message names the line";
    }
}

TEST_F(ReplayFile, OnlyARegularFileWithinTheSizeLimitIsRead) {
    const std::string good = recorded();
    fs::create_directories(dir_ / "folder");
    {
        std::ofstream big(dir_ / "big.replay", std::ios::binary);
        big << good;
        // Seeking to the limit and writing one byte makes the file one byte larger than allowed
        // without writing the gap. It starts with a good recording, so its size is what must get
        // it refused. The inner block closes the stream before the file is loaded.
        big.seekp(std::streamoff(replay::kMaxFileBytes));
        big.put('\n');
    }
    // Opening a FIFO for reading normally blocks until a writer appears, so a load that opened it
    // that way would hang here instead of returning a message.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    const struct {
        fs::path path;
        std::string message;
    } cases[] = {
        {dir_ / "missing.replay", "cannot be read"},
        {dir_ / "folder", "not a regular file"},
        {dir_ / "fifo", "not a regular file"},
        {dir_ / "big.replay", "larger than the replay size limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        auto loaded = replay::load(c.path.string());
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_NE(std::get<std::string>(loaded).find(c.message), std::string::npos) << std::get<std::string>(loaded);
        EXPECT_NE(std::get<std::string>(loaded).find(c.path.string()), std::string::npos) << "names the file";
    }
    // The recording that recorded() left in the same directory does load, which shows that the
    // refusals above come from the paths and not from load itself.
    EXPECT_TRUE(std::holds_alternative<replay::Replay>(replay::load((dir_ / "r.replay").string())));
}

TEST_F(ReplayFile, ARecordingThatReachesTheSizeLimitIsClosedThereAndReadsWhole) {
    const fs::path file = dir_ / "long.replay";
    replay::Header h;
    h.build = "00-00";
    ReplayRecorder r(file.string(), h);
    std::vector<std::string> notices;
    r.setNotice([&](const std::string& n) { notices.push_back(n); });
    // An input in every frame keeps equal frames from merging into one run, so the file grows with
    // each call.
    const std::vector<InputEvent> move{{InputEvent::Kind::Move, 1, {640.123f, 360.456f}}};
    uint64_t fed = 0;
    // The cap ends the loop even if full() never turns true; the assertion below then fails
    // instead of the test hanging.
    while (!r.full() && fed < 10'000'000) {
        r.frame(move);
        ++fed;
    }
    ASSERT_TRUE(r.full());
    r.frame(move);  // nothing more is written
    r.finish();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("size limit"), std::string::npos) << notices[0];
    // The closing line has to fit under the limit too, since the file must read back as complete.
    EXPECT_LE(fs::file_size(file), replay::kMaxFileBytes);
    auto loaded = replay::load(file.string());
    ASSERT_TRUE(std::holds_alternative<replay::Replay>(loaded)) << std::get<std::string>(loaded);
    EXPECT_TRUE(std::get<replay::Replay>(loaded).complete);
    EXPECT_EQ(std::get<replay::Replay>(loaded).frames, r.frames());
    // fed counts the calls made in the loop. The strict comparison means at least one of them was
    // dropped at the limit and not counted by frames().
    EXPECT_LT(r.frames(), fed);
}

TEST_F(ReplayFile, TheRecorderWritesOnlyToARegularFile) {
    fs::create_directories(dir_ / "folder");
    EXPECT_THROW(ReplayRecorder((dir_ / "folder").string(), {}), std::runtime_error);
    // The link points at a name that does not exist, so a recorder that followed it would create
    // the target. The last check shows that it did not.
    fs::create_symlink(dir_ / "elsewhere", dir_ / "link");
    EXPECT_THROW(ReplayRecorder((dir_ / "link").string(), {}), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
}

}  // namespace
}  // namespace engine
