/*
 * Exercises the save store on a real folder: what it writes, what it accepts on loading, and what
 * becomes of a file it cannot use. Loading gives a usable record in these tests whatever is on the
 * disk, and lastLoad, saveProblem and lastReport tell the cases apart. A bad file is moved to a
 * new name, whereas a file the system will not open stays where it is and blocks later saves from
 * that store. Cases that need lost rights or tight limits run in a child process, and the parent
 * then inspects the folder.
 */
#include "game/account/SystemSL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "game/account/ChildProcess.h"
#include "game/account/NrbfTestStream.h"
#include "game/account/NrbfWriter.h"
#include "game/account/SaveFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::ArrayForm;
using testing::NrbfTestStream;
using testing::StreamSpec;
using Bytes = std::vector<uint8_t>;

class SystemSLTest : public testing::SaveFolder {
  protected:
    // Gives a new store on the same folder, so outcomes and blocks remembered by an earlier store
    // do not carry over.
    SystemSL store() const { return SystemSL(dir_); }

    // Loads `bytes` as the save file and checks it gives a fresh record with the file kept aside.
    void expectSetAside(const Bytes& bytes) {
        // One store is used throughout, because the outcome is remembered by the object that did
        // the load. The kept file is compared byte for byte, so moving it must not alter it.
        SystemSL sl = store();
        writeFile(sl.filePath(), bytes);
        EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
        EXPECT_FALSE(fs::exists(sl.filePath()));
        EXPECT_EQ(readFile(newestKept(sl)), bytes);
        EXPECT_EQ(sl.lastLoad(), SystemSL::LoadOutcome::MovedAside);
    }
};

// Loading must not create anything, not even a default save; writing the fresh record is left to
// the caller. The fields are spelled out so that a change to Fresh() itself is noticed.
TEST_F(SystemSLTest, MissingFileGivesAFreshAccountAndTouchesNothing) {
    SystemSL sl = store();
    const PlayerData pd = sl.LoadData();
    EXPECT_EQ(pd, PlayerData::Fresh());
    EXPECT_TRUE(pd.isUsable());
    EXPECT_EQ(pd.Owned, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(pd.ItemOwned, std::vector<bool>(50, false));
    EXPECT_EQ(pd.AttributeLevel, std::vector<int32_t>(12, 0));
    EXPECT_EQ(pd.UnlockedStage, 1);
    EXPECT_EQ(pd.EquippedItem, -1);
    EXPECT_EQ(pd.ExCal, -1);
    EXPECT_TRUE(fs::is_empty(dir_));
}

// The file must hold exactly the encoder's bytes, with nothing added around them. Listing the
// folder after both saves shows that no helper file remains and that replacing a save does not
// count as setting one aside.
TEST_F(SystemSLTest, SaveThenLoadGivesTheSameRecord) {
    SystemSL sl = store();
    const PlayerData pd = NrbfTestStream::sample();
    ASSERT_TRUE(sl.SaveData(pd));
    EXPECT_EQ(readFile(sl.filePath()), NrbfWriter::encode(pd));
    EXPECT_EQ(sl.LoadData(), pd);
    EXPECT_EQ(entries(), std::vector<std::string>{"UD.dxt"});

    PlayerData next = pd;
    next.GameGold = 5;
    ASSERT_TRUE(sl.SaveData(next));  // replaces the file
    EXPECT_EQ(SystemSL(dir_).LoadData(), next);
    EXPECT_EQ(entries(), std::vector<std::string>{"UD.dxt"});
}

// Two levels are missing, so creating just the last folder would not be enough.
TEST_F(SystemSLTest, SaveCreatesAMissingDataFolder) {
    SystemSL sl(dir_ / "a" / "b");
    ASSERT_TRUE(sl.SaveData(PlayerData::Fresh()));
    EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
}

// Limits apply to codes and stages but not to amounts: negative currencies and a negative
// attribute level load unchanged. The lowest gold is written as a subtraction because 2147483648
// does not fit an int before the minus is applied.
TEST_F(SystemSLTest, ValuesTheGameCanWriteLoadAsTheyAre) {
    PlayerData edge = NrbfTestStream::sample();
    edge.GameGold = -2147483647 - 1;
    edge.GameDiamond = -1;
    edge.GameAttribute = -50;
    edge.Equipped = 5;
    edge.UnlockedStage = 51;
    edge.LastPlayedStage = 0;
    edge.EquippedItem = 49;
    edge.ExCal = -1;
    (*edge.AttributeLevel)[3] = -4;
    SystemSL sl = store();
    ASSERT_TRUE(sl.SaveData(edge));
    EXPECT_EQ(sl.LoadData(), edge);
    // The second record goes to the opposite end of the five limited fields: Equipped 0 after 5,
    // UnlockedStage 1 after 51, LastPlayedStage 49 after 0, EquippedItem -1 after 49 and ExCal 49
    // after -1. Both ends of a range are thus accepted.
    edge.Equipped = 0;
    edge.UnlockedStage = 1;
    edge.LastPlayedStage = 49;
    edge.EquippedItem = -1;
    edge.ExCal = 49;
    ASSERT_TRUE(sl.SaveData(edge));
    EXPECT_EQ(sl.LoadData(), edge);
}

// Starts from a valid sample and applies a single edit, so a rejection can be put down to that
// edit. It takes a plain function pointer, so the lambdas passed in cannot capture.
PlayerData changed(void (*edit)(PlayerData&)) {
    PlayerData pd = NrbfTestStream::sample();
    edit(pd);
    return pd;
}

// Records the format can hold but the game cannot run on.
TEST_F(SystemSLTest, UnusableRecordsGiveAFreshAccountAndAreKeptAside) {
    // Values sit right next to the accepted range, as with arrays one entry short or long and
    // stages 0 and 52, so a limit that is off by one shows up here or in the test of accepted
    // values.
    const std::pair<const char*, PlayerData> cases[] = {
        {"ItemOwned null", changed([](PlayerData& p) { p.ItemOwned.reset(); })},
        {"Owned null", changed([](PlayerData& p) { p.Owned.reset(); })},
        {"AttributeLevel null", changed([](PlayerData& p) { p.AttributeLevel.reset(); })},
        {"Owned of 5", changed([](PlayerData& p) { p.Owned->pop_back(); })},
        {"Owned of 7", changed([](PlayerData& p) { p.Owned->push_back(true); })},
        {"ItemOwned of 49", changed([](PlayerData& p) { p.ItemOwned->pop_back(); })},
        {"ItemOwned of 51", changed([](PlayerData& p) { p.ItemOwned->push_back(false); })},
        {"ItemOwned empty", changed([](PlayerData& p) { p.ItemOwned->clear(); })},
        {"AttributeLevel of 11", changed([](PlayerData& p) { p.AttributeLevel->pop_back(); })},
        {"AttributeLevel of 13", changed([](PlayerData& p) { p.AttributeLevel->push_back(0); })},
        {"Equipped -1", changed([](PlayerData& p) { p.Equipped = -1; })},
        {"Equipped 6", changed([](PlayerData& p) { p.Equipped = 6; })},
        {"EquippedItem -2", changed([](PlayerData& p) { p.EquippedItem = -2; })},
        {"EquippedItem 50", changed([](PlayerData& p) { p.EquippedItem = 50; })},
        {"ExCal -2", changed([](PlayerData& p) { p.ExCal = -2; })},
        {"ExCal 50", changed([](PlayerData& p) { p.ExCal = 50; })},
        {"UnlockedStage 0", changed([](PlayerData& p) { p.UnlockedStage = 0; })},
        {"UnlockedStage 52", changed([](PlayerData& p) { p.UnlockedStage = 52; })},
        {"LastPlayedStage -1", changed([](PlayerData& p) { p.LastPlayedStage = -1; })},
        {"LastPlayedStage 50", changed([](PlayerData& p) { p.LastPlayedStage = 50; })},
    };
    for (const auto& [name, pd] : cases) {
        SCOPED_TRACE(name);
        // The record is judged directly first and then through a file, which separates a wrong
        // rule in isUsable from a load that fails to apply it.
        EXPECT_FALSE(pd.isUsable());
        expectSetAside(NrbfWriter::encode(pd));
    }
}

TEST_F(SystemSLTest, UndecodableFilesGiveAFreshAccountAndAreKeptAside) {
    const PlayerData pd = NrbfTestStream::sample();
    // The fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    Bytes noise(300);
    for (auto& b : noise) b = static_cast<uint8_t>(rng());
    // The streams below are well formed apart from one choice. Element type 8 marks Owned as Int32
    // where Boolean belongs, and the length of 0x7FFFFFFF claims 2147483647 item flags where 50
    // follow, so the reader cannot rely on the declared count.
    StreamSpec wrongClass;
    wrongClass.className = "EnemyData";
    StreamSpec intOwned;
    intOwned.arrays[0].elementType = 8;
    StreamSpec hugeArray;
    hugeArray.arrays[1].declaredLength = 0x7FFFFFFF;
    StreamSpec nullMember;
    nullMember.arrays[1].form = ArrayForm::Null;

    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"random bytes", noise},
        {"text", Bytes{'{', '"', 'g', '"', ':', '1', '}'}},
        {"wrong class", NrbfTestStream::build(pd, wrongClass)},
        {"Owned holds Int32", NrbfTestStream::build(pd, intOwned)},
        {"array longer than the file", NrbfTestStream::build(pd, hugeArray)},
        {"ItemOwned as ObjectNull", NrbfTestStream::build(pd, nullMember)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        expectSetAside(bytes);
    }
}

TEST_F(SystemSLTest, EveryTruncatedFileIsKeptAside) {
    const Bytes good = NrbfWriter::encode(NrbfTestStream::sample());
    SystemSL sl = store();
    sl.setFlushToDisk(false);
    // Runs from the empty file up to one byte short of the whole; the full length is left out
    // because it would load. Each load moves the file away, so the next prefix is written under a
    // free name. ASSERT stops at the first bad length instead of repeating the failure for
    // hundreds.
    for (size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
        writeFile(sl.filePath(), cut);
        ASSERT_EQ(sl.LoadData(), PlayerData::Fresh()) << "prefix of " << n;
        ASSERT_EQ(readFile(newestKept(sl)), cut) << "prefix of " << n;
    }
}

// A bot's run saves without flushes and flushes its last save at the end: that flush must say when
// the file it should make durable is not there.
TEST_F(SystemSLTest, TheLastUnflushedSaveIsFlushedOnRequest) {
    SystemSL sl = store();
    EXPECT_TRUE(sl.flushLastSave());  // nothing saved: nothing to flush
    sl.setFlushToDisk(false);
    const PlayerData pd = NrbfTestStream::sample();
    ASSERT_TRUE(sl.SaveData(pd));
    EXPECT_TRUE(sl.flushLastSave());
    EXPECT_EQ(sl.LoadData(), pd);
    // A second save is needed because the first has been flushed already. Removing the file then
    // leaves a flush that is due but has nothing to work on, which must be reported as a failure.
    ASSERT_TRUE(sl.SaveData(pd));
    fs::remove(sl.filePath());
    EXPECT_FALSE(sl.flushLastSave());
    EXPECT_NE(sl.lastReport().find("not flushed"), std::string::npos) << sl.lastReport();
}

TEST_F(SystemSLTest, TheFiveNewestUnusableFilesAreKeptUnderTheirOwnNames) {
    SystemSL sl = store();
    sl.setFlushToDisk(false);
    // Seven one-byte files hold their own number, so the content tells later which of them
    // survived.
    for (uint8_t i = 1; i <= 7; ++i) {
        writeFile(sl.filePath(), {i});
        EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
        EXPECT_NE(sl.lastReport().find(newestKept(sl).string()), std::string::npos) << sl.lastReport();
        ASSERT_TRUE(sl.SaveData(PlayerData::Fresh()));  // what the account does after loading
    }
    const std::vector<fs::path> kept = sl.keptFiles();
    // Stops the test on a wrong count, since the loop below matches positions to contents. The
    // list runs from oldest to newest: files 1 and 2 are gone, position 0 holds 3 and position 4
    // holds 7.
    ASSERT_EQ(kept.size(), 5u);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(readFile(kept[i]), Bytes{static_cast<uint8_t>(i + 3)}) << kept[i];
        const std::string name = kept[i].filename();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The prefix takes 11 characters and the date 8, so the dash before the time
        // is at index 19.
        EXPECT_EQ(name.rfind("UD.dxt.bad-", 0), 0u) << name;
        EXPECT_EQ(name[19], '-') << name;  // UD.dxt.bad-YYYYMMDD-HHMMSS
    }
    EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());  // a good file leaves the kept ones alone
    EXPECT_EQ(sl.keptFiles(), kept);
}

// Things named UD.dxt that cannot be a save: moved aside as they are (a link itself, not its target).
TEST_F(SystemSLTest, WhatIsNotASaveFileIsMovedAside) {
    const Bytes good = NrbfWriter::encode(NrbfTestStream::sample());
    const fs::path elsewhere = dir_ / "elsewhere";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // The reasons must come from looking at the entry before reading it. Opening a fifo for
    // reading would wait for a writer and hang the test, and following the link would find a
    // perfectly good save.
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "a folder"},
        {"link to a good save", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }, "a link"},
        {"dangling link", [](const fs::path& p) { fs::create_symlink("/nonexistent/UD.dxt", p); }, "a link"},
        {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "not a regular file"},
        {"too large",
         [&](const fs::path& p) {
             // Starts with a complete valid save and is padded to 2097152 bytes, so the size is
             // the only thing against it.
             Bytes huge = good;
             huge.resize(2 << 20);
             writeFile(p, huge);
         },
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(elsewhere, good);
        SystemSL sl = store();
        // From the second case on, this clears the save written at the end of the case before, so
        // that the entry can be created under that name.
        fs::remove(sl.filePath());
        c.make(sl.filePath());
        // The type is taken without following links. A plain exists() would call a dangling link
        // absent and so could not tell whether it had really been moved.
        const fs::file_type was = fs::symlink_status(sl.filePath()).type();
        EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
        EXPECT_EQ(sl.lastLoad(), SystemSL::LoadOutcome::MovedAside);
        EXPECT_NE(sl.lastReport().find(c.reason), std::string::npos) << sl.lastReport();
        EXPECT_FALSE(fs::exists(fs::symlink_status(sl.filePath())));
        EXPECT_EQ(fs::symlink_status(newestKept(sl)).type(), was);
        // Shows that the link's target was neither moved nor changed. The save that follows must
        // then produce an ordinary file, not write through a leftover link.
        EXPECT_EQ(readFile(elsewhere), good);
        EXPECT_TRUE(sl.SaveData(PlayerData::Fresh()));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(sl.filePath())));
    }
}

// A good save the system will not let us read right now: kept untouched, and no save replaces it.
TEST_F(SystemSLTest, ASaveOutOfReachIsKeptAndNotSavedOver) {
    const PlayerData good = NrbfTestStream::sample();
    struct Case {
        const char* name;
        std::function<void()> before;  // in the child, before the load
        const char* reason;
    };
    // The limits and the change of user are applied inside the child, so they end with it and do
    // not affect later tests. The mode is changed before the user, because afterwards the process
    // would no longer own the file.
    const Case cases[] = {
        {"permission",
         [&] {
             fs::permissions(dir_ / "UD.dxt", fs::perms::none);
             if (!testing::becomeNobody()) ::_exit(0);
         },
         "Permission denied"},
        {"too many open files", [] { testing::limitOpenFiles(); }, "Too many open files"},
    };
    // The folder is opened to everyone so that the file's own mode is the one obstacle. The system
    // would then allow the file to be replaced, and it is the store's own rule that has to prevent
    // it.
    fs::permissions(dir_, fs::perms::all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store().SaveData(good));
        const Bytes before = readFile(dir_ / "UD.dxt");
        // Expectations that fail in a child process would not reach the parent's test result, so
        // the child returns a text instead: the first thing that was wrong, or an empty string.
        const std::string result = testing::inChild([&]() -> std::string {
            c.before();
            SystemSL sl = store();
            if (sl.LoadData() != PlayerData::Fresh()) return "not a fresh record";
            if (sl.lastLoad() != SystemSL::LoadOutcome::Kept) return "not kept";
            if (sl.lastReport().find(c.reason) == std::string::npos) return "report: " + sl.lastReport();
            // The load has to come before this save in the same store, because it is the failed
            // read that makes the store hold back. The problem is then FileKept, not WriteFailed:
            // the write is not attempted.
            if (sl.SaveData(PlayerData::Fresh())) return "saved over the file";
            if (sl.saveProblem() != SystemSL::Problem::FileKept) return "wrong problem";
            if (sl.lastReport().find("not saving " + sl.filePath().string()) == std::string::npos)
                return "report: " + sl.lastReport();
            return "";
        });
        EXPECT_EQ(result, "");
        // Gives the parent access again before it compares the bytes. The new store below has no
        // memory of the failure, so it loads and saves normally.
        fs::permissions(dir_ / "UD.dxt", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readFile(dir_ / "UD.dxt"), before);
        EXPECT_EQ(entries(), (std::vector<std::string>{"UD.dxt"}));
        // Once it can be read again, it loads and saves as usual.
        SystemSL sl = store();
        EXPECT_EQ(sl.LoadData(), good);
        EXPECT_TRUE(sl.SaveData(good));
    }
}

// Saves the system refuses: each one fails, says why naming the file, and leaves the old save whole.
TEST_F(SystemSLTest, SavesTheSystemRefusesFailAloudAndKeepTheOldFile) {
    const PlayerData old = NrbfTestStream::sample();
    struct Case {
        const char* name;
        std::function<void()> before;  // in the child, before the save
        const char* reason;
    };
    // The write is stopped in different ways. Without write permission the folder takes no new
    // file. A limit of 64 bytes cuts the write short, as the 50 flags and 12 levels alone need 98.
    // A folder under the save's name cannot be replaced by a file.
    const Case cases[] = {
        {"read-only folder",
         [&] {
             fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
             if (!testing::becomeNobody()) ::_exit(0);
         },
         "Permission denied"},
        {"full file system", [] { testing::limitFileSize(64); }, "File too large"},
        {"too many open files", [] { testing::limitOpenFiles(); }, "Too many open files"},
        {"a folder in the way",
         [&] {
             fs::remove(dir_ / "UD.dxt");
             fs::create_directories(dir_ / "UD.dxt" / "blocker");
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the read-only mode of an earlier case and lets the changed user work in the
        // folder; without it the good save below could not be relied on.
        fs::permissions(dir_, fs::perms::all);
        ASSERT_TRUE(store().SaveData(old));
        const std::string result = testing::inChild([&]() -> std::string {
            c.before();
            // This store has not loaded anything, so no earlier read can make it hold back and the
            // failure must come from the write itself.
            SystemSL sl = store();
            if (sl.SaveData(PlayerData::Fresh())) return "saved";
            if (sl.saveProblem() != SystemSL::Problem::WriteFailed) return "wrong problem";
            const std::string& line = sl.lastReport();
            if (line.find(sl.filePath().string()) == std::string::npos ||
                line.find(c.reason) == std::string::npos)
                return "report: " + line;
            return "";
        });
        EXPECT_EQ(result, "");
        fs::permissions(dir_, fs::perms::all);
        // In this case the child removed the old save to make room for the folder, so there is no
        // record to compare. The entry inside shows that the folder was not emptied to force the
        // save through. It is cleared away before going on.
        if (fs::is_directory(dir_ / "UD.dxt")) {
            EXPECT_TRUE(fs::exists(dir_ / "UD.dxt" / "blocker"));
            EXPECT_EQ(entries(), (std::vector<std::string>{"UD.dxt"}));
            fs::remove_all(dir_ / "UD.dxt");
            continue;
        }
        EXPECT_EQ(entries(), (std::vector<std::string>{"UD.dxt"}));  // no temporary file left behind
        SystemSL sl = store();
        EXPECT_EQ(sl.LoadData(), old);
    }
}

TEST_F(SystemSLTest, RefusedSavesTouchNothing) {
    SystemSL sl = store();
    ASSERT_TRUE(sl.SaveData(NrbfTestStream::sample()));
    const Bytes before = readFile(sl.filePath());
    // The text passed in comes back in the report, so the player learns the reason. Refusing
    // applies to this store object and must stop the write before anything in the folder changes.
    sl.refuseSaves("the data folder is in use by another instance of the game");
    EXPECT_FALSE(sl.SaveData(PlayerData::Fresh()));
    EXPECT_EQ(sl.saveProblem(), SystemSL::Problem::FolderInUse);
    EXPECT_NE(sl.lastReport().find("in use by another instance"), std::string::npos);
    EXPECT_EQ(readFile(sl.filePath()), before);
    EXPECT_EQ(entries(), std::vector<std::string>{"UD.dxt"});

    // With saves refused, a load still falls back to a fresh record, but it must leave the bad
    // file under its name: moving it would be a change to the folder just as a save is.
    writeFile(sl.filePath(), {1, 2, 3});  // unusable, but the folder is the other game's to tidy
    EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
    EXPECT_EQ(readFile(sl.filePath()), (Bytes{1, 2, 3}));
    EXPECT_EQ(entries(), std::vector<std::string>{"UD.dxt"});
}

}  // namespace
}  // namespace game
