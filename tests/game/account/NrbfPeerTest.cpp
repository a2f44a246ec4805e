// The save file against a real .NET BinaryFormatter (Mono), the serializer the format comes from.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "game/account/NrbfFormat.h"
#include "game/account/NrbfReader.h"
#include "game/account/NrbfTestStream.h"
#include "game/account/NrbfWriter.h"
#include "game/account/PlayerAccount.h"
#include "game/account/SaveFolder.h"
#include "game/account/SystemSL.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::NrbfTestStream;
using Bytes = std::vector<uint8_t>;
using Fields = std::map<std::string, std::string>;

// For the shell commands below: single quotes keep spaces and other special characters literal.
// The path itself must not contain a single quote, which would end the quoting.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The shell's own lookup exits with 0 only when it finds the tool, and the redirections keep it
// silent either way.
bool onPath(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs `command`; its standard output, or nothing when it failed.
std::optional<std::string> run(const std::string& command) {
    // The command goes through the shell, so callers may use redirections and ||. Only standard
    // output is captured, unless the command sends its errors there too.
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[4096];
    // Reads up to the end of the output before closing, so a command that prints more than a pipe
    // holds does not block.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = ::pclose(p);
    // A command that succeeds without printing gives an empty string, which is distinct from
    // nothing; death by a signal counts as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// {true, false, true} becomes "1,0,1". A null array gives "null" and an empty one "", so the two
// stay distinct in a comparison.
std::string text(const std::optional<std::vector<bool>>& v) {
    if (!v) return "null";
    std::string s;
    for (size_t i = 0; i < v->size(); ++i) s += (i ? "," : "") + std::string((*v)[i] ? "1" : "0");
    return s;
}
std::string text(const std::optional<std::vector<int32_t>>& v) {
    if (!v) return "null";
    std::string s;
    for (size_t i = 0; i < v->size(); ++i) s += (i ? "," : "") + std::to_string((*v)[i]);
    return s;
}

// Every field as the peer prints and parses it.
Fields fieldsOf(const PlayerData& pd) {
    Fields f;
    // Goes through the same member table as the format code, so a field added there is compared
    // here too. The kind selects which of the member pointers may be followed.
    for (const nrbf::Member& m : nrbf::kPlayerDataMembers) {
        std::string v;
        switch (m.kind) {
            case nrbf::MemberKind::Int32:
                v = std::to_string(pd.*m.i32);
                break;
            case nrbf::MemberKind::Boolean:
                v = pd.*m.boolean ? "1" : "0";
                break;
            case nrbf::MemberKind::BoolArray:
                v = text(pd.*m.bools);
                break;
            case nrbf::MemberKind::Int32Array:
                v = text(pd.*m.ints);
                break;
        }
        f[std::string(m.name)] = v;
    }
    return f;
}

// Splits at the first '=', so "GameGold=77" gives GameGold and 77. Lines without one are dropped;
// a peer that fails to print its fields then shows up as missing entries in the comparison.
Fields parseFields(const std::string& out) {
    Fields f;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) f[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return f;
}

// Builds a small C# program and runs it as a separate process on files in the test's folder.
// "read" prints a file's fields as name=value lines and "write" makes a file from such pairs, so
// fieldsOf and parseFields bring both sides to the same map of text before they are compared.
class NrbfPeerTest : public testing::SaveFolder {
  protected:
    void SetUp() override {
        // The skip returns from SetUp at once and the test body does not run, so a machine without
        // Mono reports these tests as skipped and not as failed.
        if (!onPath("mcs") || !onPath("mono")) GTEST_SKIP() << "Mono (mcs, mono) is not installed";
        SaveFolder::SetUp();
        const fs::path source =
            fs::path(BRASSWICK_SOURCE_ASSETS).parent_path() / "tests/game/account/peer/NrbfPeer.cs";
        // Lies in the test's own folder, so the peer is compiled anew for each test.
        peer_ = dir_ / "NrbfPeer.exe";
        ASSERT_TRUE(run("mcs -nologo -out:" + quoted(peer_) + " " + quoted(source) + " 2>&1 >/dev/null"))
            << "the peer does not compile";
    }

    std::optional<std::string> peer(const std::string& args) {
        return run("mono " + quoted(peer_) + " " + args);
    }
    // Writes a file with the peer: fresh values, then `fields` changed.
    Bytes peerWrite(const Fields& fields) {
        const fs::path file = dir_ / "peer.dxt";
        std::string args = "write " + quoted(file);
        // Each pair becomes one quoted argument, such as 'GameGold=77'; the value null stands for
        // a missing array.
        for (const auto& [k, v] : fields) args += " '" + k + "=" + v + "'";
        // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal
        // form.
        EXPECT_TRUE(peer(args).has_value());
        return readFile(file);
    }

    fs::path peer_;
};

TEST_F(NrbfPeerTest, BinaryFormatterReadsEveryFieldWeWrite) {
    PlayerData withNull = NrbfTestStream::sample();
    // Adds a null array to the cases, which the stream has to express differently from an array of
    // zeros.
    withNull.AttributeLevel.reset();
    for (const PlayerData& pd : {NrbfTestStream::sample(), PlayerData::Fresh(), withNull}) {
        SystemSL sl(dir_);
        ASSERT_TRUE(sl.SaveData(pd));
        const auto out = peer("read " + quoted(sl.filePath()));
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(parseFields(*out), fieldsOf(pd));
    }
}

TEST_F(NrbfPeerTest, WeReadEveryFieldBinaryFormatterWrites) {
    const PlayerData pd = NrbfTestStream::sample();
    SystemSL sl(dir_);
    writeFile(sl.filePath(), peerWrite(fieldsOf(pd)));
    const PlayerData back = sl.LoadData();
    EXPECT_EQ(fieldsOf(back), fieldsOf(pd));
    // The comparison by field above names what differs; this one also covers anything the member
    // table does not list.
    EXPECT_EQ(back, pd);
}

// Keeps the reader's notion of "valid" honest: every encoding it accepts, BinaryFormatter accepts.
TEST_F(NrbfPeerTest, BinaryFormatterReadsEveryEncodingOurReaderAccepts) {
    const PlayerData pd = NrbfTestStream::sample();
    const fs::path file = dir_ / "variant.dxt";
    for (const testing::NamedSpec& v : NrbfTestStream::validVariants()) {
        if (!v.monoReadsIt) continue;
        SCOPED_TRACE(v.name);
        writeFile(file, NrbfTestStream::build(pd, v.spec));
        // On failure the echo still ends the command with success, so the peer's error text
        // reaches the message of the check below instead of being lost.
        const auto out = peer("read " + quoted(file) + " 2>&1 || echo failed");
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(parseFields(*out), fieldsOf(pd)) << *out;
    }
}

// Same bytes as BinaryFormatter, apart from the name of the library the class lives in.
TEST_F(NrbfPeerTest, OurLayoutIsBinaryFormattersLayout) {
    const PlayerData pd = NrbfTestStream::sample();
    const Bytes theirs = peerWrite(fieldsOf(pd));
    Bytes ours = NrbfWriter::encode(pd);
    ASSERT_GT(theirs.size(), 23u);
    // The header takes 17 bytes, the record type 1 and the library id 4, so the name's length byte
    // is at 22.
    const size_t nameAt = 22;  // after the header and the library record's type and id
    // Below 0x80 the length fits in one byte, so the name's field is 1 + length bytes long. The
    // erase and insert below count on that for both streams.
    ASSERT_LT(theirs[nameAt], 0x80);
    ours.erase(ours.begin() + nameAt, ours.begin() + nameAt + 1 + ours[nameAt]);
    ours.insert(ours.begin() + nameAt, theirs.begin() + nameAt, theirs.begin() + nameAt + 1 + theirs[nameAt]);
    EXPECT_EQ(ours, theirs);
}

TEST_F(NrbfPeerTest, NullArraysFromBinaryFormatter) {
    // The account starts afresh: the file is replaced by a fresh one and kept aside as it was.
    const Bytes noItems = peerWrite({{"ItemOwned", "null"}, {"GameGold", "77"}});
    SystemSL sl(dir_);
    writeFile(sl.filePath(), noItems);
    PlayerAccount account(dir_);
    // Neither this 5 nor the file's 77 may be left after the load, which tells a fresh account
    // from an untouched or a partly read one.
    account.SelectedUser.GameGold = 5;
    account.LoadUser();
    EXPECT_EQ(account.SelectedUser.GameGold, 0);
    EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
    EXPECT_EQ(readFile(sl.filePath()), NrbfWriter::encode(PlayerData::Fresh()));
    EXPECT_EQ(readFile(newestKept(sl)), noItems);

    const auto noUnits = NrbfReader::decode(peerWrite({{"Owned", "null"}}));
    ASSERT_TRUE(noUnits.has_value());  // the stream itself is valid; the record is not usable
    EXPECT_FALSE(noUnits->Owned.has_value());
    EXPECT_FALSE(noUnits->isUsable());
}

}  // namespace
}  // namespace game
