/*
 * Pins down the contents of the game's catalogue: stages, units, bosses, enemies, items,
 * attributes, grades and colour tags. Most tests share a fixture that builds a PlayerAccount over
 * the save folder, builds an empty GameInfo and lets the account's setUp fill it; the tests then
 * read the tables by index and compare them with literal rows. Some check sampled rows, others a
 * rule across a whole table or a digest of the texts. The last two tests build account and
 * catalogue themselves, because they look at the other half of setUp: loading a save or writing a
 * fresh one.
 */
#include "game/catalogue/GameInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/account/PlayerAccount.h"
#include "game/account/SaveFolder.h"
#include "game/account/SystemSL.h"

namespace game {
namespace {

// Gives each test its own freshly filled catalogue, so a test that changes it, such as the one
// selecting a stage, can't affect another.
class GameInfoTest : public testing::SaveFolder {
  protected:
    // The base set-up comes first, before dir_ is handed to the account, and info must hold a
    // value before it is dereferenced for setUp.
    void SetUp() override {
        SaveFolder::SetUp();
        account.emplace(dir_);
        info.emplace();
        account->setUp(*info);
    }

    // Held as optionals so that construction waits for SetUp, when dir_ can be passed; a plain
    // member would be built together with the fixture.
    std::optional<PlayerAccount> account;
    std::optional<GameInfo> info;
};

// The rewards grow by a fixed step per index: gold is 30 + 7 * index and attribute is 20 + 5 *
// index, so index 44 gives 30 + 308 = 338 and 20 + 220 = 240. Names run in groups of five whose
// fifth stage is a boss: index 48 is 48 / 5 + 1 = 10 and 48 % 5 + 1 = 4, hence "Stage 10-4". The
// final boss breaks the numbering with a name of its own.
TEST_F(GameInfoTest, StageNamesAndRewards) {
    struct Row {
        int index;
        const char* name;
        int gold;
        int attribute;
    };
    const Row rows[] = {
        {0, "Stage 1-1", 30, 20},     {3, "Stage 1-4", 51, 35},    {4, "1st BOSS", 58, 40},
        {5, "Stage 2-1", 65, 45},     {44, "9th BOSS", 338, 240},  {45, "Stage 10-1", 345, 245},
        {48, "Stage 10-4", 366, 260}, {49, "Last BOSS", 373, 265},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const GameInfo::Stage& s = info->stages[r.index];
        EXPECT_EQ(s.StageName, r.name);
        EXPECT_EQ(s.RewardGold, r.gold);
        EXPECT_EQ(s.RewardAttribute, r.attribute);
        // StageLevel counts from 0 like the index, while the numbers in StageName count from 1.
        EXPECT_EQ(s.StageLevel, r.index);
    }
}

// The tables have no separate lookup by code: the tests here subscript them with a code directly.
// That only works while each record sits at the position its Code names, so inserting or
// reordering a record must fail here.
TEST_F(GameInfoTest, EveryRecordCodeEqualsItsIndex) {
    for (int i = 0; i < GameInfo::EquipmentCount; ++i) EXPECT_EQ(info->equipments[i].Code, i);
    for (int i = 0; i < GameInfo::ItemCount; ++i) EXPECT_EQ(info->items[i].Code, i);
    for (int i = 0; i < GameInfo::AttributeCount; ++i) EXPECT_EQ(info->attributes[i].Code, i);
    for (int i = 0; i < GameInfo::StageCount; ++i) EXPECT_EQ(info->stages[i].Code, i);
    for (int i = 0; i < GameInfo::BossCount; ++i) EXPECT_EQ(info->bosses[i].Code, i);
    for (int i = 0; i < GameInfo::EnemyCount; ++i) EXPECT_EQ(info->Enemies[i].Code, i);
}

TEST_F(GameInfoTest, Units) {
    const GameInfo::Equipment& u3 = info->equipments[3];
    const GameInfo::Equipment& u4 = info->equipments[4];
    // Comparing whole arrays reports the five stats together. The extra parentheses are needed
    // because the preprocessor would otherwise split the macro's arguments at the commas inside
    // the braces.
    EXPECT_EQ((std::array{u3.Health, u3.Attack, u3.Shield, u3.Stemina, u3.Price}),
              (std::array{750, 65, 50, 250, 7000}));
    // Unit 4 is the diamond unit: its price is lower than unit 3's gold price.
    EXPECT_EQ((std::array{u4.Health, u4.Attack, u4.Shield, u4.Stemina, u4.Price}),
              (std::array{1000, 80, 75, 350, 500}));
}

// Base health is 20 + 20 * code * code and base attack is 10 + 20 * code; the phase step is half
// the base. Each of the three phases adds one step: code 3 has base 200 and step 100, so 200, 300,
// 400, and attack 70 with step 35, so 70, 105, 140. A change to one base value therefore has to
// carry through its step and its three phase totals.
TEST_F(GameInfoTest, BossesFollowTheirRule) {
    struct Row {
        int code;
        std::array<int, 3> pattern;
        int baseHealth, phaseHealth;
        std::array<int, 3> maxHealth;
        int baseAttack, phaseAttack;
        std::array<int, 3> attack;
    };
    const Row rows[] = {
        {0, {3, 3, 4}, 20, 10, {20, 30, 40}, 10, 5, {10, 15, 20}},
        {1, {3, 4, 4}, 40, 20, {40, 60, 80}, 30, 15, {30, 45, 60}},
        {2, {4, 4, 5}, 100, 50, {100, 150, 200}, 50, 25, {50, 75, 100}},
        {3, {4, 5, 5}, 200, 100, {200, 300, 400}, 70, 35, {70, 105, 140}},
        {4, {5, 5, 6}, 340, 170, {340, 510, 680}, 90, 45, {90, 135, 180}},
        {5, {5, 6, 6}, 520, 260, {520, 780, 1040}, 110, 55, {110, 165, 220}},
        {6, {6, 6, 7}, 740, 370, {740, 1110, 1480}, 130, 65, {130, 195, 260}},
        {7, {6, 7, 7}, 1000, 500, {1000, 1500, 2000}, 150, 75, {150, 225, 300}},
        {8, {7, 7, 8}, 1300, 650, {1300, 1950, 2600}, 170, 85, {170, 255, 340}},
        {9, {7, 8, 9}, 1640, 820, {1640, 2460, 3280}, 190, 95, {190, 285, 380}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const GameInfo::Boss& b = info->bosses[r.code];
        EXPECT_EQ(b.Pattern, r.pattern);
        EXPECT_EQ(b.BaseHealth, r.baseHealth);
        EXPECT_EQ(b.PhaseHealth, r.phaseHealth);
        EXPECT_EQ(b.MaxHealth, r.maxHealth);
        EXPECT_EQ(b.BaseAttack, r.baseAttack);
        EXPECT_EQ(b.PhaseAttack, r.phaseAttack);
        EXPECT_EQ(b.Attack, r.attack);
        // Set-up leaves Health at 0 in the catalogue; the totals per phase are found in MaxHealth.
        EXPECT_EQ(b.Health, 0);
    }
}

// Separates two kinds of absence. A code inside the table without a real enemy, such as 5, 30 or
// 998, still returns a record, with zero stats but the usual 1.5 and 0.5 distances. A code outside
// the table returns null, so a caller can't take a non-null result as proof of a usable enemy.
TEST_F(GameInfoTest, GetEnemy) {
    struct Row {
        int code;
        int maxHealth, atk, def, evasion;
        float speed, atkSpeed, awake, battle;
    };
    const Row rows[] = {
        {0, 40, 10, 0, 10, 0.01f, 0.25f, 1.5f, 0.5f},    {3, 60, 18, 0, 10, 0.015f, 0.3f, 1.5f, 0.5f},
        {5, 0, 0, 0, 0, 0.0f, 0.0f, 1.5f, 0.5f},         {6, 70, 22, 1, 10, 0.01f, 0.25f, 1.5f, 0.5f},
        {29, 250, 75, 12, 10, 0.02f, 0.25f, 1.5f, 0.5f}, {30, 0, 0, 0, 0, 0.0f, 0.0f, 1.5f, 0.5f},
        {998, 0, 0, 0, 0, 0.0f, 0.0f, 1.5f, 0.5f},       {999, 250, 14, 12, 10, 0.01f, 1.0f, 1.5f, 1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const GameInfo::Enemy* e = info->getEnemy(r.code);
        // Asserted rather than expected, because the lines below dereference the pointer.
        ASSERT_NE(e, nullptr);
        // The result points at the catalogue's own record, not at a copy, so writing through such
        // a pointer would change the catalogue.
        EXPECT_EQ(e, &info->Enemies[r.code]);
        EXPECT_EQ((std::array{e->MaxHealth, e->ATK, e->DEF, e->Evasion}),
                  (std::array{r.maxHealth, r.atk, r.def, r.evasion}));
        // Exact float comparison works here because both sides are meant to be the same float
        // literals, with no arithmetic between them.
        EXPECT_EQ((std::array{e->Speed, e->ATKSpeed, e->AwakeDistance, e->BattleDistance}),
                  (std::array{r.speed, r.atkSpeed, r.awake, r.battle}));
    }
    // One past the highest valid code, a negative code and one far beyond: both ends of the range
    // are guarded.
    for (int unknown : {1000, -1, 5000}) EXPECT_EQ(info->getEnemy(unknown), nullptr) << unknown;
}

// The equip stats climb in turn, one per code, in a cycle of four: health rises by 20 at code 4,
// attack by 5 at code 5, defense by 3 at code 6, stemina by 20 at code 7. For code 22 that gives
// 20 * (22 / 4 + 1) = 120, 5 * (25 / 4) = 30, 3 * (24 / 4) = 18 and 20 * (23 / 4) = 100, in
// integer division. The owned stat follows code % 4 in the same order. Some codes that close a
// grade hold a value off the regular step, such as code 4 with 33 instead of 18, which is why the
// rows are written out in full.
TEST_F(GameInfoTest, ItemStatsFollowTheStatRule) {
    struct Row {
        int code, grade;
        int eqHealth, eqAttack, eqDefense, eqStemina;
        int health, attack, defense, stemina;
    };
    const Row rows[] = {
        {0, 0, 20, 0, 0, 0, 9, 0, 0, 0},         {1, 0, 20, 5, 0, 0, 0, 3, 0, 0},
        {2, 0, 20, 5, 3, 0, 0, 0, 1, 0},         {3, 0, 20, 5, 3, 20, 0, 0, 0, 9},
        {4, 0, 40, 5, 3, 20, 33, 0, 0, 0},       {5, 1, 40, 10, 3, 20, 0, 6, 0, 0},
        {6, 1, 40, 10, 6, 20, 0, 0, 3, 0},       {7, 1, 40, 10, 6, 40, 0, 0, 0, 18},
        {8, 1, 60, 10, 6, 40, 27, 0, 0, 0},      {9, 1, 60, 15, 6, 40, 0, 18, 0, 0},
        {10, 2, 60, 15, 9, 40, 0, 0, 4, 0},      {11, 2, 60, 15, 9, 60, 0, 0, 0, 27},
        {12, 2, 80, 15, 9, 60, 36, 0, 0, 0},     {13, 2, 80, 20, 9, 60, 0, 12, 0, 0},
        {14, 2, 80, 20, 12, 60, 0, 0, 16, 0},    {15, 3, 80, 20, 12, 80, 0, 0, 0, 36},
        {16, 3, 100, 20, 12, 80, 45, 0, 0, 0},   {17, 3, 100, 25, 12, 80, 0, 15, 0, 0},
        {18, 3, 100, 25, 15, 80, 0, 0, 7, 0},    {19, 3, 100, 25, 15, 100, 0, 0, 0, 45},
        {20, 4, 120, 25, 15, 100, 54, 0, 0, 0},  {21, 4, 120, 30, 15, 100, 0, 18, 0, 0},
        {22, 4, 120, 30, 18, 100, 0, 0, 9, 0},   {23, 4, 120, 30, 18, 120, 0, 0, 0, 54},
        {24, 4, 140, 30, 18, 120, 48, 0, 0, 0},  {25, 5, 140, 35, 18, 120, 0, 21, 0, 0},
        {26, 5, 140, 35, 21, 120, 0, 0, 10, 0},  {27, 5, 140, 35, 21, 140, 0, 0, 0, 63},
        {28, 5, 160, 35, 21, 140, 72, 0, 0, 0},  {29, 5, 160, 40, 21, 140, 0, 33, 0, 0},
        {30, 6, 160, 40, 24, 140, 0, 0, 12, 0},  {31, 6, 160, 40, 24, 160, 0, 0, 0, 72},
        {32, 6, 180, 40, 24, 160, 81, 0, 0, 0},  {33, 6, 180, 45, 24, 160, 0, 27, 0, 0},
        {34, 6, 180, 45, 27, 160, 0, 0, 31, 0},  {35, 7, 180, 45, 27, 180, 0, 0, 0, 81},
        {36, 7, 200, 45, 27, 180, 90, 0, 0, 0},  {37, 7, 200, 50, 27, 180, 0, 30, 0, 0},
        {38, 7, 200, 50, 30, 180, 0, 0, 15, 0},  {39, 7, 200, 50, 30, 200, 0, 0, 0, 60},
        {40, 8, 220, 50, 30, 200, 99, 0, 0, 0},  {41, 8, 220, 55, 30, 200, 0, 33, 0, 0},
        {42, 8, 220, 55, 33, 200, 0, 0, 16, 0},  {43, 8, 220, 55, 33, 220, 0, 0, 0, 99},
        {44, 8, 240, 55, 33, 220, 63, 0, 0, 0},  {45, 9, 240, 60, 33, 220, 0, 36, 0, 0},
        {46, 9, 240, 60, 36, 220, 0, 0, 18, 0},  {47, 9, 240, 60, 36, 240, 0, 0, 0, 108},
        {48, 9, 260, 60, 36, 240, 117, 0, 0, 0}, {49, 9, 260, 65, 36, 240, 0, 48, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const GameInfo::Item& it = info->items[r.code];
        // The grade follows from the code alone, five items to a grade: 22 / 5 = 4, and 49 / 5 = 9
        // is the last.
        EXPECT_EQ(r.code / 5, r.grade);
        EXPECT_EQ((std::array{it.EqHealth, it.EqAttack, it.EqDefense, it.EqStemina}),
                  (std::array{r.eqHealth, r.eqAttack, r.eqDefense, r.eqStemina}));
        EXPECT_EQ((std::array{it.Health, it.Attack, it.Defense, it.Stemina}),
                  (std::array{r.health, r.attack, r.defense, r.stemina}));
        // Each comparison counts as 0 or 1, so the sum is the number of owned stats in use.
        // Exactly one must be set, whatever its value.
        const int nonZeroOwned = (it.Health != 0) + (it.Attack != 0) + (it.Defense != 0) + (it.Stemina != 0);
        EXPECT_EQ(nonZeroOwned, 1);
    }
}

// File numbers start at 1 and are padded to three digits, so code 12 maps to 013. The paths carry
// no extension; the sprite test below appends ".png" itself.
TEST_F(GameInfoTest, ItemSpritePathsUseCodePlusOne) {
    struct Row {
        int code;
        const char* owned;
        const char* notOwned;
    };
    const Row rows[] = {
        {0, "item/w_001", "item/g_001"}, {12, "item/w_013", "item/g_013"}, {49, "item/w_050", "item/g_050"}};
    for (const Row& r : rows) {
        EXPECT_EQ(info->items[r.code].spritePath, r.owned);
        EXPECT_EQ(info->items[r.code].gspritePath, r.notOwned);
    }
}

TEST_F(GameInfoTest, ItemTextsAreKeptExactly) {
    EXPECT_EQ(info->items[0].Name, "아이언 스워드");
    EXPECT_EQ(info->items[49].Name, "아누");
    EXPECT_EQ(info->items[0].Description,
              "[설명] 일반적인 철로 제련된 철검입니다. 짧고 가벼운 것이 특징입니다.\r\n"
              "<#4040S0>[장착효과]<#FFFFFF> 이동거리가 20% 상승합니다.");
    EXPECT_EQ(
        info->items[48].Description,
        "[설명] 파괴의 신 시바가 사용했다고 전해지는 검입니다. 끝이 없는 무한한 힘을 자랑합니다. \r\n"
        "<#4040S0>[장착효과]<#FFFFFF> 공격이 끊기지 않으면 공격 시 공격력이 5% 상승합니다. 공격이 끊기면 "
        "효과는 사라집니다.");

    // Each description is the lore line, one CR LF, then the equip-effect line; some lore lines end in
    // a blank that belongs to the text.
    const std::set<int> blankBeforeBreak{13, 14, 15, 33, 34, 35, 44, 47, 48};
    // The samples above fix a few texts; this loop checks the shape of each description, so a
    // damaged line break is reported with the code of its item.
    for (const GameInfo::Item& it : info->items) {
        SCOPED_TRACE(it.Code);
        const std::string& d = it.Description;
        const auto brk = d.find("\r\n");
        // Asserted because the checks below compute positions from brk, which would be meaningless
        // for npos.
        ASSERT_NE(brk, std::string::npos);
        EXPECT_EQ(d.find("\r\n", brk + 1), std::string::npos);
        // The first line feed must be the one in the CR LF just found, so no bare one can come
        // before it.
        EXPECT_EQ(d.find('\n'), brk + 1);
        EXPECT_TRUE(d.starts_with("[설명] "));
        // Skipping two characters lands just after the CR LF. The view avoids copying the rest of
        // the text.
        EXPECT_TRUE(std::string_view(d).substr(brk + 2).starts_with("<#4040S0>[장착효과]<#FFFFFF> "));
        // Checks both directions: a listed item must keep its blank, and an unlisted one must not
        // gain any.
        EXPECT_EQ(d[brk - 1] == ' ', blankBeforeBreak.count(it.Code) == 1);
    }
}

TEST_F(GameInfoTest, EveryItemSpriteIsGeneratedAndTheFiftyWeaponsDiffer) {
    const std::filesystem::path generated = BRASSWICK_GENERATED_ASSETS;
    // Reads a whole file as raw bytes. A file that can't be opened yields an empty string, which
    // then fails the PNG signature check below instead of passing unnoticed.
    auto bytes = [&](const std::string& path) {
        std::ifstream in(generated / (path + ".png"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::set<std::string> owned;
    for (const GameInfo::Item& it : info->items) {
        SCOPED_TRACE(it.Code);
        const std::string w = bytes(it.spritePath), g = bytes(it.gspritePath);
        ASSERT_TRUE(w.starts_with("\x89PNG") && g.starts_with("\x89PNG"));
        EXPECT_NE(w, g);
        owned.insert(w);
    }
    // The set merges identical files, so fifty entries mean that no two owned sprites have the
    // same bytes.
    EXPECT_EQ(owned.size(), 50u);
}

// FNV-1a 64 of the strings in code order, each followed by a NUL byte.
uint64_t digest(const std::vector<std::string_view>& texts) {
    // The NUL after each string keeps the boundaries in the digest: "ab", "c" and "a", "bc" would
    // otherwise hash alike. The order of the strings matters too.
    uint64_t h = 0xcbf29ce484222325ull;
    for (std::string_view t : texts) {
        // The cast matters for the Korean texts: where char is signed, a UTF-8 byte above 0x7f
        // would be sign-extended and alter the upper bits of h.
        for (char ch : t) h = (h ^ static_cast<uint8_t>(ch)) * 0x100000001b3ull;
        h *= 0x100000001b3ull;  // the NUL: xor with 0 changes nothing
    }
    return h;
}

// Digests taken from the reference texts, so any changed byte (a lost blank before a line break, a
// "\n" without its "\r", a fixed-up colour tag) is caught in all 122 texts, not only in the samples.
TEST_F(GameInfoTest, EveryTextMatchesItsReferenceByteForByte) {
    // The vectors hold views into the catalogue's strings, so info must stay unchanged until the
    // digests are taken.
    std::vector<std::string_view> names, descriptions, attributes, grades, colours;
    for (const GameInfo::Item& it : info->items) {
        names.push_back(it.Name);
        descriptions.push_back(it.Description);
    }
    // Name and description alternate in one list, so swapping the two within an attribute changes
    // the digest as well.
    for (const GameInfo::Attribute& a : info->attributes) {
        attributes.push_back(a.Name);
        attributes.push_back(a.Description);
    }
    for (const std::string& g : info->ItemGrade) grades.push_back(g);
    for (const std::string& c : info->getItemColor()) colours.push_back(c);
    EXPECT_EQ(digest(names), 0x88addd773153b061ull);
    EXPECT_EQ(digest(descriptions), 0x87cb35525cf7ea46ull);
    EXPECT_EQ(digest(attributes), 0x2a730f5d8b217d02ull);
    EXPECT_EQ(digest(grades), 0x72a532da17805daaull);
    EXPECT_EQ(digest(colours), 0x51f27efe82d9a1ebull);
}

TEST_F(GameInfoTest, Attributes) {
    struct Row {
        int code;
        const char* name;
        int maxLevel, basePoint, levelPoint, value1;
    };
    const Row rows[] = {
        {0, "검 강화", 30, 25, 30, 10},     {1, "능숙한 연격", 8, 70, 70, 10},
        {2, "급소 적중", 10, 150, 120, 3},  {3, "죽음의 일격", 3, 2500, 1000, 1},
        {5, "반격의 달인", 10, 70, 70, 15}, {6, "빅 쉴드", 10, 120, 70, 15},
        {7, "금강불괴", 3, 3000, 1500, 2},  {9, "그리디 핸드", 10, 20, 25, 10},
        {11, "인텔리전트", 10, 20, 25, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const GameInfo::Attribute& a = info->attributes[r.code];
        EXPECT_EQ(a.Name, r.name);
        EXPECT_EQ((std::array{a.MaxLevel, a.BaseAttributePoint, a.LevelAttributePoint, a.Value1}),
                  (std::array{r.maxLevel, r.basePoint, r.levelPoint, r.value1}));
        // The sampled attributes use Value1 alone; the other four values stay 0.
        EXPECT_EQ((std::array{a.Value2, a.Value3, a.Value4, a.Value5}), (std::array{0, 0, 0, 0}));
    }
    // The text keeps the formula as written: "Value1" stands in the description literally and
    // isn't replaced by this attribute's 10.
    EXPECT_EQ(info->attributes[0].Description,
              "<#S04040>공격력<#FFFFFF>을 <#008000>특성 레벨*Value1%<#FFFFFF>만큼 상승시킵니다.");
    EXPECT_EQ(info->attributes[7].Description,
              "피격 시 <#008000>특성 레벨*Value1%<#FFFFFF> 확률로 피해를 무시합니다.");
}

TEST_F(GameInfoTest, GradesAndColourTags) {
    // The tags contain letters where hex digits would be expected. They are compared exactly as
    // they stand, so tidying one up fails here and in the digest test.
    const std::array<std::string, 10> colors{"<#FFFFFF>", "<#808080>", "<#40S040>", "<#A0A040>", "<#4040SO>",
                                             "<#S040S0>", "<#S04040>", "<#S0S040>", "<#40A0A0>", "<#A040A0>"};
    EXPECT_EQ(info->getItemColor(), colors);
    EXPECT_EQ(info->getItemColor()[4].at(7), 'O');  // the letter, not the digit
    EXPECT_EQ(info->ItemGrade[0], "커먼");
    EXPECT_EQ(info->ItemGrade[4], "레어");
    EXPECT_EQ(info->ItemGrade[9], "앱솔루트");
}

TEST_F(GameInfoTest, SelectedStage) {
    EXPECT_EQ(info->getSelectedStage(), 0);
    info->setSelectedStage(37);
    EXPECT_EQ(info->getSelectedStage(), 37);
}

using GameInfoBuild = testing::SaveFolder;

// The save has to be on disk before the account's setUp runs, which is why this test uses the bare
// folder fixture and builds the objects itself.
TEST_F(GameInfoBuild, LoadsTheSavedAccountAndBindsItself) {
    PlayerData saved = PlayerData::Fresh();
    saved.GameGold = 1234;
    saved.Tutorialing = false;
    ASSERT_TRUE(SystemSL(dir_).SaveData(saved));

    PlayerAccount account(dir_);
    GameInfo info;
    account.setUp(info);
    // Compares addresses: the account refers to the very catalogue it was given, so that object
    // has to stay in place while the account uses it.
    EXPECT_EQ(account.catalogue(), &info);
    EXPECT_EQ(account.SelectedUser.GameGold, 1234);
    EXPECT_FALSE(account.SelectedUser.Tutorialing);
}

TEST_F(GameInfoBuild, WithoutASaveFileWritesAFreshAccount) {
    PlayerAccount account(dir_);
    GameInfo info;
    account.setUp(info);
    // A second SystemSL on the same folder reads the file back, so the comparison covers what was
    // written to disk and not the account's state in memory.
    SystemSL reader(dir_);
    ASSERT_TRUE(std::filesystem::exists(reader.filePath()));
    EXPECT_EQ(reader.LoadData(), PlayerData::Fresh());
}

}  // namespace
}  // namespace game
