#include "game/account/SystemSL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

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
    SystemSL store() const { return SystemSL(dir_); }

    // Loads `bytes` as the save file and checks it gives a fresh record with the file kept aside.
    void expectSetAside(const Bytes& bytes) {
        SystemSL sl = store();
        writeFile(sl.filePath(), bytes);
        EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
        EXPECT_FALSE(fs::exists(sl.filePath()));
        EXPECT_EQ(readFile(sl.asidePath()), bytes);
    }
};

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

TEST_F(SystemSLTest, SaveThenLoadGivesTheSameRecord) {
    SystemSL sl = store();
    const PlayerData pd = NrbfTestStream::sample();
    ASSERT_TRUE(sl.SaveData(pd));
    EXPECT_EQ(readFile(sl.filePath()), NrbfWriter::encode(pd));
    EXPECT_EQ(sl.LoadData(), pd);
    EXPECT_FALSE(fs::exists(sl.tempPath()));
    EXPECT_FALSE(fs::exists(sl.asidePath()));

    PlayerData next = pd;
    next.GameGold = 5;
    ASSERT_TRUE(sl.SaveData(next));  // replaces the file
    EXPECT_EQ(SystemSL(dir_).LoadData(), next);
    EXPECT_FALSE(fs::exists(sl.tempPath()));
}

TEST_F(SystemSLTest, SaveCreatesAMissingDataFolder) {
    SystemSL sl(dir_ / "a" / "b");
    ASSERT_TRUE(sl.SaveData(PlayerData::Fresh()));
    EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
}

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
    edge.Equipped = 0;
    edge.UnlockedStage = 1;
    edge.LastPlayedStage = 49;
    edge.EquippedItem = -1;
    edge.ExCal = 49;
    ASSERT_TRUE(sl.SaveData(edge));
    EXPECT_EQ(sl.LoadData(), edge);
}

PlayerData changed(void (*edit)(PlayerData&)) {
    PlayerData pd = NrbfTestStream::sample();
    edit(pd);
    return pd;
}

// Records the format can hold but the game cannot run on.
TEST_F(SystemSLTest, UnusableRecordsGiveAFreshAccountAndAreKeptAside) {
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
        EXPECT_FALSE(pd.isUsable());
        expectSetAside(NrbfWriter::encode(pd));
    }
}

TEST_F(SystemSLTest, UndecodableFilesGiveAFreshAccountAndAreKeptAside) {
    const PlayerData pd = NrbfTestStream::sample();
    std::mt19937 rng(7);
    Bytes noise(300);
    for (auto& b : noise) b = static_cast<uint8_t>(rng());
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
    for (size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
        writeFile(sl.filePath(), cut);
        ASSERT_EQ(sl.LoadData(), PlayerData::Fresh()) << "prefix of " << n;
        ASSERT_EQ(readFile(sl.asidePath()), cut) << "prefix of " << n;
    }
}

TEST_F(SystemSLTest, TheNewestUnusableFileIsKeptAndSurvivesTheNextSave) {
    SystemSL sl = store();
    writeFile(sl.filePath(), {1, 2, 3});
    sl.LoadData();
    writeFile(sl.filePath(), {4, 5});
    EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
    ASSERT_TRUE(sl.SaveData(PlayerData::Fresh()));  // what the account does after loading
    EXPECT_EQ(readFile(sl.asidePath()), (Bytes{4, 5}));
    EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
    EXPECT_EQ(readFile(sl.asidePath()), (Bytes{4, 5}));
}

TEST_F(SystemSLTest, FilesThatCannotBeReadAreKeptAside) {
    SystemSL sl = store();
    fs::create_directory(sl.filePath());
    EXPECT_EQ(sl.LoadData(), PlayerData::Fresh());
    EXPECT_TRUE(fs::is_directory(sl.asidePath()));

    Bytes huge = NrbfWriter::encode(NrbfTestStream::sample());
    huge.resize(2 << 20);  // far larger than any save
    fs::remove(sl.asidePath());
    expectSetAside(huge);
}

class FailingSaveTest : public SystemSLTest {
  protected:
    void SetUp() override {
        SystemSLTest::SetUp();
        ASSERT_TRUE(store().SaveData(old_));
    }
    void expectOldFileIntact() {
        SystemSL sl = store();
        EXPECT_EQ(sl.LoadData(), old_);
        EXPECT_FALSE(fs::exists(sl.asidePath()));
    }
    const PlayerData old_ = NrbfTestStream::sample();
    const PlayerData next_ = PlayerData::Fresh();
};

TEST_F(FailingSaveTest, TempFileThatCannotBeCreatedLeavesTheOldFile) {
    SystemSL sl = store();
    fs::create_directory(sl.tempPath());
    EXPECT_FALSE(sl.SaveData(next_));
    fs::remove(sl.tempPath());
    expectOldFileIntact();
}

TEST_F(FailingSaveTest, WriteThatFailsMidwayLeavesTheOldFile) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    SystemSL sl = store();
    fs::create_symlink("/dev/full", sl.tempPath());  // every write fails with "no space left"
    EXPECT_FALSE(sl.SaveData(next_));
    EXPECT_FALSE(fs::exists(fs::symlink_status(sl.tempPath())));
    expectOldFileIntact();
}

TEST_F(SystemSLTest, RenameThatFailsReportsFailureAndLeavesNoTempFile) {
    SystemSL sl = store();
    fs::create_directories(sl.filePath() / "blocker");  // a non-empty folder cannot be renamed over
    EXPECT_FALSE(sl.SaveData(PlayerData::Fresh()));
    EXPECT_FALSE(fs::exists(sl.tempPath()));
    EXPECT_TRUE(fs::exists(sl.filePath() / "blocker"));
}

}  // namespace
}  // namespace game
