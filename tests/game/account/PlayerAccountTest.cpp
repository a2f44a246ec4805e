/*
 * Runs a player account against a real save file in a test folder, checking how stats are
 * computed, how changes are saved and how a record is loaded back. A test acts on the account,
 * looks at SelectedUser in memory, then reads the file through a separate SystemSL, so that
 * agreement between the two proves the write took place. The main fixture binds a catalogue before
 * the test body starts, while the tests on a new account build one without it. Several tests walk
 * a table of cases over one shared account, so the order of rows matters wherever the loop does
 * not reset the user.
 */
#include "game/account/PlayerAccount.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "game/account/SaveFolder.h"
#include "game/account/SystemSL.h"
#include "game/catalogue/GameInfo.h"

namespace game {
namespace {

using User = PlayerAccount::User;

// An account in its own data folder, set up with a catalogue (bound, then LoadUser).
class PlayerAccountTest : public testing::SaveFolder {
  protected:
    // The base SetUp goes first because the account is built on dir_, which belongs to the base
    // fixture. The catalogue must exist before setUp receives it.
    void SetUp() override {
        SaveFolder::SetUp();
        account.emplace(dir_);
        info.emplace();
        account->setUp(*info);
    }

    // Gives the live record, not a copy. Tests write fields through it to prepare a state without
    // causing a save, which the account's own methods would do.
    User& user() { return account->SelectedUser; }
    // Builds a new SystemSL for the read, so the result comes from the disk and not from anything
    // the account remembers. A missing file also loads as a fresh record, so a test that expects
    // fresh values must check separately that the file exists.
    PlayerData saved() const { return SystemSL(dir_).LoadData(); }
    std::filesystem::path saveFile() const { return SystemSL(dir_).filePath(); }

    // Optional because construction has to wait until SetUp, when the folder is ready.
    std::optional<PlayerAccount> account;
    std::optional<GameInfo> info;
};

using PlayerAccountNew = testing::SaveFolder;

// No setUp and no LoadUser here: the values a User has on construction must by themselves encode
// to the same record as PlayerData::Fresh().
TEST_F(PlayerAccountNew, MatchesAFreshSaveRecord) {
    PlayerAccount account(dir_);
    ASSERT_TRUE(account.SaveUser());
    EXPECT_EQ(SystemSL(dir_).LoadData(), PlayerData::Fresh());

    // These eleven fields are not part of the saved record, so the comparison above cannot cover
    // them and their starting values are checked in memory.
    const User& u = account.SelectedUser;
    EXPECT_EQ((std::array{u.HitAddStemina, u.CriticalPos, u.CriticalQuan, u.ParryingAttack, u.ParryingDefense,
                          u.DeathShot, u.GGBG, u.AddGold, u.AddAttribute, u.AddMove, u.TutorialTextIndex}),
              (std::array{100, 10, 200, 20, 20, 0, 0, 0, 0, 0, -1}));
}

// The working directory is moved into the empty test folder so that a write to a relative path
// would leave something there to find. The checks before the directory is restored are EXPECTs,
// which do not return early, so a failure cannot leave later tests in the wrong directory.
TEST_F(PlayerAccountNew, WithoutADataFolderNothingIsWrittenAnywhere) {
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    PlayerAccount account;  // not in a world: no platform to name the folder
    account.SelectedUser.GameGold = 70;
    EXPECT_FALSE(account.SaveUser());
    // Gold stands at 75 in memory by now (70 + 5). The load must bring it to 0, which shows that
    // LoadUser still replaces the user with a fresh record when there is no file to read.
    account.AddGameGold(5);
    account.LoadUser();
    EXPECT_EQ(account.SelectedUser.GameGold, 0);
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// One row of the stat table. The setup edits a default user, and the expected list pairs pointers
// to fields with values; a field that is not listed is not checked, so a row names just what it is
// about.
struct StatCase {
    const char* name;
    std::function<void(User&)> setup;
    std::vector<std::pair<int32_t User::*, int32_t>> expected;
};

// Sets the ownership flags directly, without saving and without equipping anything. Codes must be
// valid indexes of ItemOwned.
void own(User& u, std::initializer_list<int> codes) {
    for (int c : codes) u.ItemOwned[c] = true;
}

// Expected values are absolute results, not increments. A new account has attack 10, shield 3,
// health 150 and stemina 100, and other rows are best read against those numbers.
TEST_F(PlayerAccountTest, LoadStat) {
    // The parry rows show truncation too. Three points a level on a base of 20 would give 35, 47
    // and 50 at levels 5, 9 and 10, but the rows expect 34, 47 and 49. Exact integer arithmetic
    // would therefore fail two of them.
    const StatCase cases[] = {
        {"new account",
         [](User&) {},
         {{&User::Health, 150},
          {&User::Attack, 10},
          {&User::Shield, 3},
          {&User::Stemina, 100},
          {&User::CriticalPos, 10},
          {&User::CriticalQuan, 200},
          {&User::ParryingAttack, 20},
          {&User::ParryingDefense, 20},
          {&User::HitAddStemina, 100},
          {&User::AddMove, 0},
          {&User::DeathShot, 0},
          {&User::GGBG, 0},
          {&User::AddGold, 0},
          {&User::AddAttribute, 0}}},
        // 10 * 0.01 in single precision is just below 0.1, so the bonus truncates one short.
        {"attack attribute on attack 100",
         [](User& u) {
             u.Equipped = 5;
             u.AttributeLevel[0] = 1;
         },
         {{&User::Attack, 109}}},
        {"attack attribute on attack 150",
         [](User& u) {
             // Unit 5 with item 37 has attack 150. One level adds a tenth, which falls just under
             // 15 and truncates to 14, hence 164.
             u.Equipped = 5;
             u.EquippedItem = 37;
             u.AttributeLevel[0] = 1;
         },
         {{&User::Attack, 164}}},
        {"parry attack level 5", [](User& u) { u.AttributeLevel[5] = 5; }, {{&User::ParryingAttack, 34}}},
        {"parry attack level 9", [](User& u) { u.AttributeLevel[5] = 9; }, {{&User::ParryingAttack, 47}}},
        {"parry attack level 10", [](User& u) { u.AttributeLevel[5] = 10; }, {{&User::ParryingAttack, 49}}},
        {"parry defence level 5", [](User& u) { u.AttributeLevel[6] = 5; }, {{&User::ParryingDefense, 34}}},
        {"integer attributes",
         [](User& u) {
             // These bonuses come out in whole steps and in both directions: HitAddStemina drops
             // from 100 to 70 while CriticalPos rises from 10 to 22. Attribute 9 at level 2
             // accounts for AddGold 20, and attribute 11 at level 1 for AddAttribute 10.
             u.AttributeLevel[1] = 3;
             u.AttributeLevel[2] = 4;
             u.AttributeLevel[3] = 2;
             u.AttributeLevel[7] = 3;
             u.AttributeLevel[9] = 2;
             u.AttributeLevel[11] = 1;
         },
         {{&User::HitAddStemina, 70},
          {&User::CriticalPos, 22},
          {&User::DeathShot, 2},
          {&User::GGBG, 6},
          {&User::AddGold, 20},
          {&User::AddAttribute, 10}}},
        // Attack 3 and 33, defence 1 and 3: truncating per item gives 4 + 49 and 1 + 4, not 54 and 6.
        {"item 45 scales owned stats per item",
         [](User& u) {
             // The factor is one and a half. Attack is 10 + 4 + 49 from the base and the owned
             // items, plus 60 from item 45, which makes 123. Shield is 3 + 1 + 4 plus 33, which
             // makes 41. Scaling the sums instead would give one more in both.
             own(u, {1, 41, 2, 6});
             u.EquippedItem = 45;
         },
         {{&User::Attack, 123}, {&User::Shield, 41}, {&User::Health, 390}, {&User::Stemina, 320}}},
        {"item 40 copying 45 scales too",
         [](User& u) {
             // Attack is 10 + 4 + 49 plus item 40's own 50, which makes 113. Without the copied
             // scaling it would be 10 + 3 + 33 + 50 = 96.
             own(u, {1, 41});
             u.EquippedItem = 40;
             u.ExCal = 45;
         },
         {{&User::Attack, 113}}},
        {"item 46 does not scale",
         [](User& u) {
             // Same owned items as the item 45 row, but counted as they are: 10 + 3 + 33 + 60
             // gives attack 106.
             own(u, {1, 41, 2, 6});
             u.EquippedItem = 46;
         },
         {{&User::Attack, 106}, {&User::Shield, 43}}},
        {"item 40 copying 2 keeps its own stats",
         [](User& u) {
             // Copying takes over the effect and not the stats: CriticalQuan goes from 200 to 250
             // as with item 2, while health, attack, shield and stemina equal those of the row
             // that copies nothing.
             u.EquippedItem = 40;
             u.ExCal = 2;
         },
         {{&User::CriticalQuan, 250},
          {&User::Health, 370},
          {&User::Attack, 60},
          {&User::Shield, 33},
          {&User::Stemina, 300}}},
        {"item 40 copying nothing",
         [](User& u) { u.EquippedItem = 40; },
         {{&User::CriticalQuan, 200},
          {&User::Health, 370},
          {&User::Attack, 60},
          {&User::Shield, 33},
          {&User::Stemina, 300}}},
        {"item 40 copying 3 applies it to item 40's stats",
         [](User& u) {
             // Item 40 gives attack 60, and the copied effect adds a fifth of that, so 72. Item
             // 3's own attack plays no part.
             u.EquippedItem = 40;
             u.ExCal = 3;
         },
         {{&User::Attack, 72}}},
        {"item 40 copying itself",
         [](User& u) {
             // Copying itself must neither recurse nor count the stats twice, so the result equals
             // that of copying nothing.
             u.EquippedItem = 40;
             u.ExCal = 40;
         },
         {{&User::Attack, 60}, {&User::Health, 370}}},
        {"item 0", [](User& u) { u.EquippedItem = 0; }, {{&User::AddMove, 20}}},
        {"item 1", [](User& u) { u.EquippedItem = 1; }, {{&User::CriticalPos, 20}}},
        {"item 2", [](User& u) { u.EquippedItem = 2; }, {{&User::CriticalQuan, 250}}},
        {"item 3", [](User& u) { u.EquippedItem = 3; }, {{&User::Attack, 18}}},
        {"item 4 on top of attribute 9",
         [](User& u) {
             // The two sources add up: 20 from attribute 9 at level 2 and 20 from item 4.
             u.EquippedItem = 4;
             u.AttributeLevel[9] = 2;
         },
         {{&User::AddGold, 40}}},
        {"item 8", [](User& u) { u.EquippedItem = 8; }, {{&User::Stemina, 168}}},
        {"item 10", [](User& u) { u.EquippedItem = 10; }, {{&User::Shield, 14}}},
        {"item 11 without item 12", [](User& u) { u.EquippedItem = 11; }, {{&User::Stemina, 160}}},
        {"item 11 with item 12",
         [](User& u) {
             // Owning item 12 is enough for the pair to work; it is not equipped. Stemina rises
             // from the 160 of the row before to 224.
             own(u, {12});
             u.EquippedItem = 11;
         },
         {{&User::Stemina, 224}}},
        {"item 12 with item 11",
         [](User& u) {
             own(u, {11});
             u.EquippedItem = 12;
         },
         {{&User::Attack, 35}}},
        {"item 14 on top of attribute 11",
         [](User& u) {
             // Again a sum: 10 from attribute 11 at level 1 and 20 from item 14.
             u.EquippedItem = 14;
             u.AttributeLevel[11] = 1;
         },
         {{&User::AddAttribute, 30}}},
        {"item 16", [](User& u) { u.EquippedItem = 16; }, {{&User::ParryingAttack, 30}}},
        {"item 25", [](User& u) { u.EquippedItem = 25; }, {{&User::Attack, 90}}},
        {"item 26", [](User& u) { u.EquippedItem = 26; }, {{&User::Attack, 56}, {&User::Shield, 30}}},
        {"item 33", [](User& u) { u.EquippedItem = 33; }, {{&User::Attack, 110}}},
        {"item 35", [](User& u) { u.EquippedItem = 35; }, {{&User::Attack, 70}}},
        {"item 39", [](User& u) { u.EquippedItem = 39; }, {{&User::Health, 650}}},
        {"item 49",
         [](User& u) { u.EquippedItem = 49; },
         {{&User::Health, 820}, {&User::Attack, 150}, {&User::Shield, 78}, {&User::Stemina, 680}}},
        {"unknown unit leaves the stats",
         [](User& u) {
             // Code 6 is one past the last unit. It is written straight into the field because
             // EquipUnit refuses it. The -5 is a marker: finding it afterwards shows that LoadStat
             // left the field alone instead of computing from a unit that does not exist.
             u.Equipped = 6;
             u.Health = -5;
         },
         {{&User::Health, -5}}},
        {"unknown item leaves the stats",
         [](User& u) {
             u.EquippedItem = 50;
             u.Attack = -5;
         },
         {{&User::Attack, -5}}},
    };
    // The user is reset before the setup runs, so a level or item from one row cannot leak into
    // the next. Calling LoadStat through the account uses the catalogue bound in SetUp.
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c.name);
        user() = User{};
        c.setup(user());
        account->LoadStat();
        for (const auto& [field, value] : c.expected) EXPECT_EQ(user().*field, value);
    }
}

// AddMove and CriticalQuan must start from their base values in each computation. If effects were
// added to what was there before, the 20 from item 0 would survive the switch to item 2. Neither
// item is owned, and setEquip still takes both.
TEST_F(PlayerAccountTest, EquipEffectsDoNotOutliveTheItem) {
    account->setEquip(0);
    account->LoadStat();
    EXPECT_EQ(user().AddMove, 20);
    account->setEquip(2);
    account->LoadStat();
    EXPECT_EQ(user().AddMove, 0);
    EXPECT_EQ(user().CriticalQuan, 250);
    account->setEquip(-1);
    account->LoadStat();
    EXPECT_EQ(user().CriticalQuan, 200);
}

TEST_F(PlayerAccountTest, AChangeOfEquipmentRecomputesTheDerivedStatsBeforeItIsSaved) {
    user().ItemOwned[ItemCode::CopyEffect] = true;
    // The rows run in this order on one account and build on each other: setExcal(2) takes effect
    // because the row before it equipped the copying item, and the last row removes that item
    // again.
    const std::pair<const char*, std::function<void(PlayerAccount&)>> changes[] = {
        {"EquipUnit", [](PlayerAccount& a) { a.EquipUnit(3); }},
        {"setEquip", [](PlayerAccount& a) { a.setEquip(ItemCode::CopyEffect); }},
        {"setExcal", [](PlayerAccount& a) { a.setExcal(2); }},
        {"setEquip -1", [](PlayerAccount& a) { a.setEquip(-1); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The same impossible value goes into four fields, so a change that skipped the
        // recomputation would leave it visible.
        user().Health = user().Attack = user().CriticalQuan = user().AddMove = -7;  // stale
        change(*account);
        // The reference is a copy of the changed user, recomputed directly from the catalogue. If
        // the account had already done so, a second computation gives the same numbers.
        User expected = user();
        expected.LoadStat(*info);
        EXPECT_EQ((std::array{user().Health, user().Attack, user().CriticalQuan, user().AddMove}),
                  (std::array{expected.Health, expected.Attack, expected.CriticalQuan, expected.AddMove}));
        // Guards against a comparison of two untouched markers, which would be equal if LoadStat
        // had returned early in both places. Health is then read from the file, since it is saved
        // while CriticalQuan and AddMove are not; a recomputation made after the write would leave
        // -7 there.
        EXPECT_NE(user().Health, -7);
        EXPECT_EQ(saved().Health, expected.Health);
    }
}

// Both readers return int64_t so that counters, codes and ownership flags fit one table; an owned
// item reads as 1.
struct SaveCase {
    const char* name;
    std::function<void(PlayerAccount&)> op;
    std::function<int64_t(const User&)> inMemory;
    std::function<int64_t(const PlayerData&)> inFile;
    int64_t expected;
};

TEST_F(PlayerAccountTest, EveryChangeIsSaved) {
    // Rows share one account and are not reset. Stage 7 is unlocked after 51 and must win, so
    // UnlockStage stores what it is given rather than the highest value. LastPlay(12) is likewise
    // accepted while the unlocked stage is 7. The currency rows rely on starting from zero.
    const SaveCase cases[] = {
        {"EquipUnit", [](PlayerAccount& a) { a.EquipUnit(4); }, [](const User& u) { return u.Equipped; },
         [](const PlayerData& d) { return d.Equipped; }, 4},
        {"setEquip", [](PlayerAccount& a) { a.setEquip(7); }, [](const User& u) { return u.EquippedItem; },
         [](const PlayerData& d) { return d.EquippedItem; }, 7},
        {"setEquip -1 unequips", [](PlayerAccount& a) { a.setEquip(-1); },
         [](const User& u) { return u.EquippedItem; }, [](const PlayerData& d) { return d.EquippedItem; },
         -1},
        {"setExcal", [](PlayerAccount& a) { a.setExcal(3); }, [](const User& u) { return u.ExCal; },
         [](const PlayerData& d) { return d.ExCal; }, 3},
        {"AddGameGold spends below zero", [](PlayerAccount& a) { a.AddGameGold(-800); },
         [](const User& u) { return u.GameGold; }, [](const PlayerData& d) { return d.GameGold; }, -800},
        {"AddGameDiamond", [](PlayerAccount& a) { a.AddGameDiamond(25); },
         [](const User& u) { return u.GameDiamond; }, [](const PlayerData& d) { return d.GameDiamond; }, 25},
        {"AddGameAttribute", [](PlayerAccount& a) { a.AddGameAttribute(300); },
         [](const User& u) { return u.GameAttribute; }, [](const PlayerData& d) { return d.GameAttribute; },
         300},
        {"SetAttributeLevel", [](PlayerAccount& a) { a.SetAttributeLevel(5, 9); },
         [](const User& u) { return u.AttributeLevel[5]; },
         [](const PlayerData& d) { return d.AttributeLevel->at(5); }, 9},
        {"AcquireItem", [](PlayerAccount& a) { a.AcquireItem(49); },
         [](const User& u) { return u.ItemOwned[49]; },
         [](const PlayerData& d) { return d.ItemOwned->at(49); }, 1},
        {"UnlockStage after the last stage", [](PlayerAccount& a) { a.UnlockStage(51); },
         [](const User& u) { return u.UnlockedStage; }, [](const PlayerData& d) { return d.UnlockedStage; },
         51},
        {"LastPlay of the last stage", [](PlayerAccount& a) { a.LastPlay(49); },
         [](const User& u) { return u.LastPlayedStage; },
         [](const PlayerData& d) { return d.LastPlayedStage; }, 49},
        {"UnlockStage", [](PlayerAccount& a) { a.UnlockStage(7); },
         [](const User& u) { return u.UnlockedStage; }, [](const PlayerData& d) { return d.UnlockedStage; },
         7},
        {"LastPlay", [](PlayerAccount& a) { a.LastPlay(12); },
         [](const User& u) { return u.LastPlayedStage; },
         [](const PlayerData& d) { return d.LastPlayedStage; }, 12},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the file from the row before would satisfy the existence check. That check
        // matters because a missing file loads as a fresh record: the row that unequips expects
        // -1, which a fresh record also holds.
        std::filesystem::remove(saveFile());
        c.op(*account);
        EXPECT_EQ(c.inMemory(user()), c.expected);
        ASSERT_TRUE(std::filesystem::exists(saveFile()));
        EXPECT_EQ(c.inFile(saved()), c.expected);
    }
}

// Single precision holds whole numbers exactly up to 16777216, so 16777217 arrives as 16777216. In
// the fourth row -16777219 rounds to -16777220 and adding 5 gives -16777215; an exact sum would be
// -16777214. The amount is thus rounded before it is added.
TEST_F(PlayerAccountTest, AmountsPassThroughSinglePrecision) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Holds pointers to the method and to the matching field in the user and in the saved record,
    // so one loop serves the three currencies.
    struct Row {
        void (PlayerAccount::*add)(int);
        int32_t User::*field;
        int32_t PlayerData::*saved;
        int32_t start;
        int amount;
        int32_t expected;
    };
    const Row rows[] = {
        {&PlayerAccount::AddGameGold, &User::GameGold, &PlayerData::GameGold, 0, 16777217, 16777216},
        {&PlayerAccount::AddGameDiamond, &User::GameDiamond, &PlayerData::GameDiamond, 0, 16777217, 16777216},
        {&PlayerAccount::AddGameAttribute, &User::GameAttribute, &PlayerData::GameAttribute, 0, 16777217,
         16777216},
        {&PlayerAccount::AddGameGold, &User::GameGold, &PlayerData::GameGold, 5, -16777219, -16777215},
        {&PlayerAccount::AddGameGold, &User::GameGold, &PlayerData::GameGold, 100, -800, -700},
        // Sums beyond int32 clamp instead of wrapping to the other sign.
        {&PlayerAccount::AddGameGold, &User::GameGold, &PlayerData::GameGold, kMax - 100, 1000, kMax},
        {&PlayerAccount::AddGameDiamond, &User::GameDiamond, &PlayerData::GameDiamond, kMin + 10, -100, kMin},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.start << " + " << r.amount);
        // The start value is written straight to memory, so the file can show the expected sum
        // only if the call itself saved it.
        user().*r.field = r.start;
        ((*account).*r.add)(r.amount);
        EXPECT_EQ(user().*r.field, r.expected);
        EXPECT_EQ(saved().*r.saved, r.expected);
    }
}

// Accepted codes are 0 to 5 for units, 0 to 49 for items, 0 to 11 for attributes, 1 to 51 for the
// unlocked stage and 0 to 49 for the last played one. Equipping also takes -1 for no item, which
// is why its lower case is -2.
TEST_F(PlayerAccountTest, CodesOutsideTheTablesAreRefused) {
    const std::pair<const char*, std::function<void(PlayerAccount&)>> ops[] = {
        {"EquipUnit 6", [](PlayerAccount& a) { a.EquipUnit(6); }},
        {"EquipUnit -1", [](PlayerAccount& a) { a.EquipUnit(-1); }},
        {"setEquip 50", [](PlayerAccount& a) { a.setEquip(50); }},
        {"setEquip -2", [](PlayerAccount& a) { a.setEquip(-2); }},
        {"setExcal 50", [](PlayerAccount& a) { a.setExcal(50); }},
        {"setExcal -2", [](PlayerAccount& a) { a.setExcal(-2); }},
        {"AcquireItem 50", [](PlayerAccount& a) { a.AcquireItem(50); }},
        {"AcquireItem -1", [](PlayerAccount& a) { a.AcquireItem(-1); }},
        {"SetAttributeLevel 12", [](PlayerAccount& a) { a.SetAttributeLevel(12, 1); }},
        {"SetAttributeLevel -1", [](PlayerAccount& a) { a.SetAttributeLevel(-1, 1); }},
        {"UnlockStage 0", [](PlayerAccount& a) { a.UnlockStage(0); }},
        {"UnlockStage 52", [](PlayerAccount& a) { a.UnlockStage(52); }},
        {"LastPlay -1", [](PlayerAccount& a) { a.LastPlay(-1); }},
        {"LastPlay 50", [](PlayerAccount& a) { a.LastPlay(50); }},
    };
    // The reference record is read from a file known to exist, because a failed save here would
    // stop the test.
    ASSERT_TRUE(account->SaveUser());
    const PlayerData before = saved();
    for (const auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        // Two separate proofs follow. With the file gone, its continued absence shows that the
        // refused call did not save. Saving by hand afterwards and comparing shows that it did not
        // change the saved fields in memory either.
        std::filesystem::remove(saveFile());
        op(*account);
        EXPECT_FALSE(std::filesystem::exists(saveFile()));
        ASSERT_TRUE(account->SaveUser());
        EXPECT_EQ(saved(), before);
    }
}

TEST_F(PlayerAccountTest, LoadUserCopiesTheSavedFieldsOnly) {
    // Starting from a fresh record matters: it supplies the 50 item flags that the at() calls
    // below index. The arrays assigned here keep the required lengths of 6 and 12, without which
    // the load would reject the record.
    PlayerData r = PlayerData::Fresh();
    r.Owned = std::vector<bool>{true, true, false, true, false, false};
    r.Equipped = 3;
    r.GameGold = 11;
    r.GameAttribute = 22;
    r.GameDiamond = 33;
    r.UnlockedStage = 17;
    r.Health = 44;
    r.Attack = 55;
    r.Shield = 66;
    r.Stemina = 77;
    r.LastPlayedStage = 16;
    r.EquippedItem = 40;
    r.ExCal = 12;
    r.DHDBanner = true;
    r.sound = false;
    r.vibe = false;
    r.Tutorialing = false;
    r.ItemOwned->at(0) = r.ItemOwned->at(12) = r.ItemOwned->at(49) = true;
    r.AttributeLevel = std::vector<int32_t>{1, 2, 3, 1, 5, 6, 7, 2, 9, 10, 11, 4};
    ASSERT_TRUE(SystemSL(dir_).SaveData(r));
    // Set after the record was written and different from the starting values (-1, 10 and 0), so
    // either overwriting or resetting them would show.
    user().TutorialTextIndex = 8;
    user().CriticalPos = 99;
    user().AddMove = 20;

    account->LoadUser();

    EXPECT_EQ(std::vector<bool>(user().Owned.begin(), user().Owned.end()), *r.Owned);
    EXPECT_EQ(std::vector<bool>(user().ItemOwned.begin(), user().ItemOwned.end()), *r.ItemOwned);
    EXPECT_EQ(std::vector<int32_t>(user().AttributeLevel.begin(), user().AttributeLevel.end()),
              *r.AttributeLevel);
    // The numbers are distinct, so two fields swapped while copying would be caught. The order of
    // the two lists must match.
    EXPECT_EQ((std::array{user().Equipped, user().GameGold, user().GameAttribute, user().GameDiamond,
                          user().UnlockedStage, user().Health, user().Attack, user().Shield, user().Stemina,
                          user().LastPlayedStage, user().EquippedItem, user().ExCal}),
              (std::array{3, 11, 22, 33, 17, 44, 55, 66, 77, 16, 40, 12}));
    EXPECT_EQ((std::array{user().DHDBanner, user().sound, user().vibe, user().Tutorialing}),
              (std::array{true, false, false, false}));
    // Not saved, so not loaded; and loading does not recompute the stats.
    EXPECT_EQ((std::array{user().TutorialTextIndex, user().CriticalPos, user().AddMove}),
              (std::array{8, 99, 20}));
    EXPECT_EQ(saved(), r);
}

// The bad file has to be replaced, not just moved away. Comparing the loaded record is not enough
// for that, since a missing file gives the same one, so the bytes under the save's name are looked
// at as well.
TEST_F(PlayerAccountTest, LoadUserReplacesAnUnreadableFile) {
    const std::vector<uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    writeFile(saveFile(), garbage);
    user().GameGold = 999;
    account->LoadUser();
    EXPECT_EQ(user().GameGold, 0);
    EXPECT_NE(readFile(saveFile()), garbage);
    EXPECT_EQ(saved(), PlayerData::Fresh());
}

// Changes are made first so that resetting has something to undo. TutorialTextIndex is not part of
// the saved record and keeps its 3, so InitUser is not the same as assigning a new User.
TEST_F(PlayerAccountTest, InitUserResetsProgressAndSaves) {
    account->AddGameGold(500);
    account->AcquireItem(3);
    account->SetAttributeLevel(0, 4);
    account->UnlockStage(9);
    user().TutorialTextIndex = 3;

    account->InitUser();

    EXPECT_EQ(saved(), PlayerData::Fresh());
    EXPECT_EQ(user().GameGold, 0);
    EXPECT_FALSE(user().ItemOwned[3]);
    EXPECT_EQ(user().AttributeLevel[0], 0);
    EXPECT_EQ(user().UnlockedStage, 1);
    EXPECT_EQ(user().TutorialTextIndex, 3);
}

}  // namespace
}  // namespace game
