// Builds the catalogue's tables in the fixed order the game relies on; the account is loaded last.

#include "game/catalogue/GameInfo.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>

#include "game/catalogue/CatalogueText.h"

namespace game {

namespace {

using EquipmentTable = std::array<GameInfo::Equipment, GameInfo::EquipmentCount>;
using ItemTable = std::array<GameInfo::Item, GameInfo::ItemCount>;
using AttributeTable = std::array<GameInfo::Attribute, GameInfo::AttributeCount>;
using StageTable = std::array<GameInfo::Stage, GameInfo::StageCount>;
using BossTable = std::array<GameInfo::Boss, GameInfo::BossCount>;
using EnemyTable = std::array<GameInfo::Enemy, GameInfo::EnemyCount>;

// Enemy rows; every code not listed (5, 30-998) keeps the new-record values.
constexpr GameInfo::Enemy kEnemyRows[] = {
    {0, 40, 10, 0, 10, 0.01f, 0.25f, 1.5f, 0.5f},    {1, 45, 12, 0, 10, 0.01f, 0.25f, 1.5f, 0.5f},
    {2, 50, 14, 0, 10, 0.01f, 0.25f, 1.5f, 0.5f},    {3, 60, 18, 0, 10, 0.015f, 0.3f, 1.5f, 0.5f},
    {4, 55, 16, 0, 10, 0.01f, 0.25f, 1.5f, 0.5f},    {6, 70, 22, 1, 10, 0.01f, 0.25f, 1.5f, 0.5f},
    {7, 60, 18, 0, 10, 0.01f, 0.25f, 1.5f, 0.5f},    {8, 70, 20, 0, 10, 0.015f, 0.3f, 1.5f, 0.5f},
    {9, 80, 24, 1, 10, 0.01f, 0.25f, 1.5f, 0.5f},    {10, 70, 20, 0, 10, 0.01f, 0.25f, 1.5f, 0.5f},
    {11, 80, 24, 0, 10, 0.015f, 0.3f, 1.5f, 0.5f},   {12, 90, 26, 1, 10, 0.01f, 0.25f, 1.5f, 0.5f},
    {13, 80, 24, 0, 10, 0.01f, 0.25f, 1.5f, 0.5f},   {14, 90, 26, 0, 10, 0.015f, 0.3f, 1.5f, 0.5f},
    {15, 100, 28, 1, 10, 0.01f, 0.25f, 1.5f, 0.5f},  {16, 90, 26, 0, 10, 0.01f, 0.25f, 1.5f, 0.5f},
    {17, 100, 28, 0, 10, 0.015f, 0.3f, 1.5f, 0.5f},  {18, 120, 30, 1, 10, 0.015f, 0.3f, 1.5f, 0.5f},
    {19, 130, 32, 2, 10, 0.015f, 0.35f, 1.5f, 0.5f}, {20, 140, 35, 3, 10, 0.01f, 0.25f, 1.5f, 0.5f},
    {21, 160, 40, 5, 10, 0.015f, 0.3f, 1.5f, 0.5f},  {22, 200, 45, 8, 10, 0.015f, 0.35f, 1.5f, 0.5f},
    {23, 160, 40, 5, 10, 0.01f, 0.25f, 1.5f, 0.5f},  {24, 200, 40, 7, 10, 0.01f, 0.25f, 1.5f, 0.5f},
    {25, 220, 55, 10, 10, 0.01f, 0.25f, 1.5f, 0.5f}, {26, 180, 50, 8, 10, 0.01f, 0.25f, 1.5f, 0.5f},
    {27, 210, 60, 10, 10, 0.01f, 0.25f, 1.5f, 0.5f}, {28, 240, 70, 12, 10, 0.01f, 0.25f, 1.5f, 0.5f},
    {29, 250, 75, 12, 10, 0.02f, 0.25f, 1.5f, 0.5f}, {999, 250, 14, 12, 10, 0.01f, 1.0f, 1.5f, 1.0f},
};

// Cubes per pattern: the row is the boss, the column the phase. Counts stay within 3 to 9 and do
// not fall from phase to phase; 9, the last boss's final phase, uses the whole grid, and
// PatternGenerator would clamp anything larger.
constexpr std::array<std::array<int32_t, 3>, GameInfo::BossCount> kBossPatterns{{
    {3, 3, 4},
    {3, 4, 4},
    {4, 4, 5},
    {4, 5, 5},
    {5, 5, 6},
    {5, 6, 6},
    {6, 6, 7},
    {6, 7, 7},
    {7, 7, 8},
    {7, 8, 9},
}};

// Turns the per-stat constant arrays into one record per unit. The values are matched to
// Equipment's members by position, so reordering that struct would silently swap stats. Unit 2
// becomes code 2, health 400, attack 35, shield 18, stamina 200, price 3000.
EquipmentTable buildEquipments() {
    EquipmentTable units;
    for (int32_t j = 0; j < GameInfo::EquipmentCount; ++j) {
        units[j] = {j,
                    GameInfo::Health[j],
                    GameInfo::Attack[j],
                    GameInfo::Shield[j],
                    GameInfo::Stemina[j],
                    GameInfo::Price[j]};
    }
    return units;
}

// Stages come in groups of five, the fifth being the boss. Index 7 gives "Stage 2-3" (7 / 5 + 1
// and 7 % 5 + 1), index 4 "1st BOSS" and index 49 "Last BOSS". The index must be 0 to 49, as the
// boss names have ten entries and no bounds check.
std::string stageName(int32_t i) {
    static constexpr const char* kBossNames[] = {"1st BOSS", "2nd BOSS", "3rd BOSS", "4th BOSS", "5th BOSS",
                                                 "6th BOSS", "7th BOSS", "8th BOSS", "9th BOSS", "Last BOSS"};
    if (i % 5 == 4) return kBossNames[i / 5];
    return "Stage " + std::to_string(i / 5 + 1) + "-" + std::to_string(i % 5 + 1);
}

StageTable buildStages() {
    StageTable stages;
    for (int32_t i = 0; i < GameInfo::StageCount; ++i) {
        // Filled by position: code, name, level, gold, attribute points. The level is the index
        // itself, and both rewards grow linearly: stage 10 pays 100 gold and 70 points.
        stages[i] = {i, stageName(i), i, 30 + 7 * i, 20 + 5 * i};
    }
    return stages;
}

// The row's views are copied into owned strings, and its position becomes the code. Value2 to
// Value5 have no source in the text table and stay 0.
AttributeTable buildAttributes() {
    AttributeTable attributes;
    for (int32_t c = 0; c < GameInfo::AttributeCount; ++c) {
        const auto& row = catalogue_text::kAttributes[c];
        GameInfo::Attribute& a = attributes[c];
        a.Code = c;
        a.Name = row.Name;
        a.Description = row.Description;
        a.MaxLevel = row.MaxLevel;
        a.BaseAttributePoint = row.BaseAttributePoint;
        a.LevelAttributePoint = row.LevelAttributePoint;
        a.Value1 = row.Value1;
    }
    return attributes;
}

BossTable buildBosses() {
    BossTable bosses;
    for (int32_t n = 0; n < GameInfo::BossCount; ++n) {
        GameInfo::Boss& b = bosses[n];
        b.Code = n;
        b.Pattern = kBossPatterns[n];
        // Health grows with the square of the boss number, attack linearly, and each later phase
        // adds half the base. Boss 3 has base health 200 and phase health 100, so 200, 300, 400;
        // its attack is 70, 105, 140. Both bases are even for every n, so the halving loses
        // nothing.
        b.BaseHealth = 20 * n * n + 20;
        b.PhaseHealth = b.BaseHealth / 2;
        b.BaseAttack = 20 * n + 10;
        b.PhaseAttack = b.BaseAttack / 2;
        for (int32_t k = 0; k < 3; ++k) {
            b.MaxHealth[k] = b.BaseHealth + b.PhaseHealth * k;
            b.Attack[k] = b.BaseAttack + b.PhaseAttack * k;
        }
    }
    return bosses;
}

std::string itemSpritePath(const char* folderPrefix, int32_t code) {
    // Room for the seven-character prefixes used here, three digits and the terminator; snprintf
    // would cut a longer path short instead of overrunning. Code 0 with "item/w_" gives
    // "item/w_001".
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%03d", folderPrefix, static_cast<int>(code + 1));
    return buf;
}

ItemTable buildItems() {
    ItemTable items;
    for (int32_t k = 0; k < GameInfo::ItemCount; ++k) {
        items[k].Code = k;
        items[k].spritePath = itemSpritePath("item/w_", k);
        items[k].gspritePath = itemSpritePath("item/g_", k);
    }
    for (int32_t k = 0; k < GameInfo::ItemCount; ++k) {
        items[k].Name = catalogue_text::kItemNames[k];
        items[k].Description = catalogue_text::kItemDescriptions[k];
    }
    // Stat rule: equip totals grow by one stat per item in turn; the owned stat follows a running step
    // value, and each boss stage's item (k mod 5 = 4) gets a larger owned stat.
    int32_t e = 0, d = 0, c = 0, b = 0, a = 3;
    for (int32_t k = 0; k < GameInfo::ItemCount; ++k) {
        GameInfo::Item& it = items[k];
        const int32_t r = k % 4;
        switch (r) {
            case 0:
                e += 20;
                break;
            case 1:
                d += 5;
                break;
            case 2:
                c += 3;
                break;
            default:
                b += 20;
                break;
        }
        // Each item takes all four totals, not just the one raised this turn. Item 5 gets health
        // 40, attack 10, defence 3 and stamina 20.
        it.EqHealth = e;
        it.EqAttack = d;
        it.EqDefense = c;
        it.EqStemina = b;
        it.Health = it.Attack = it.Defense = it.Stemina = 0;
        switch (r) {
            case 0:
                it.Health = 3 * a;
                break;
            case 1:
                it.Attack = a;
                break;
            case 2:
                // Whole-number division rounds down: item 2 has a = 3 and gets 1, item 10 has a =
                // 9 and gets 4.
                it.Defense = a / 2;
                break;
            default:
                it.Stemina = 3 * a;
                // Raised only after the fourth item has used it, so four items in a row share a
                // step: items 0 to 3 use 3, items 4 to 7 use 6.
                a += 3;
                break;
        }
        // Overwrites the owned stat just set instead of adding a second one: for k = 5m + 4, both
        // k % 4 and (k / 5) % 4 equal m % 4. Item 4 first gets health 18 (3 x 6), then 33 (6 +
        // 27). Changing either cycle length would break the rule that one owned stat is non-zero.
        if (k % 5 == 4) {
            switch ((k / 5) % 4) {
                case 0:
                    it.Health = a + 27;
                    break;
                case 1:
                    it.Attack = a + 9;
                    break;
                case 2:
                    it.Defense = a + 4;
                    break;
                default:
                    it.Stemina = a + 27;
                    break;
            }
        }
    }
    return items;
}

EnemyTable buildEnemies() {
    EnemyTable enemies;
    // Numbers every slot first, so codes without a row can still be found by getEnemy(). A listed
    // row then replaces its whole record, code included, and must stay below EnemyCount because
    // the code is used as the index. Code 5 keeps zero health and the default distances.
    for (int32_t i = 0; i < GameInfo::EnemyCount; ++i) enemies[i].Code = i;
    for (const GameInfo::Enemy& row : kEnemyRows) enemies[row.Code] = row;
    return enemies;
}

// Copies element by element because a string_view does not convert implicitly to a string, though
// it can be assigned to one. The shared N ties both sizes together at compile time.
template <std::size_t N>
std::array<std::string, N> toStrings(const std::array<std::string_view, N>& views) {
    std::array<std::string, N> out;
    std::copy(views.begin(), views.end(), out.begin());
    return out;
}

}  // namespace

// Runs on a constructed object, so the tables are already complete when it is made long-lived.
void GameInfo::created() {
    world().makeLongLived(gameObject());
}

// The tables are const, so they can only be filled in this list. Members are initialised in
// declaration order, but no builder reads another member, so the tables do not depend on each
// other.
GameInfo::GameInfo()
    : equipments(buildEquipments()),
      items(buildItems()),
      ItemGrade(toStrings(catalogue_text::kItemGrades)),
      ItemColor(toStrings(catalogue_text::kItemColors)),
      attributes(buildAttributes()),
      stages(buildStages()),
      bosses(buildBosses()),
      Enemies(buildEnemies()) {}

// Scans from the start and compares codes, so a negative or too large code ends in nullptr without
// indexing out of range. A non-null result does not mean the enemy has stats: code 5 returns a
// record with zero health. The pointer refers into this object's own table and lasts as long as
// the object does.
const GameInfo::Enemy* GameInfo::getEnemy(int Code) const {
    for (const Enemy& e : Enemies) {
        if (e.Code == Code) return &e;
    }
    return nullptr;
}

}  // namespace game
