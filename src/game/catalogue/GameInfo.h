#pragma once
// The game's catalogue: every static table (units, items, attributes, stages, bosses, enemies), the item
// grade names and colour tags, and the index of the stage being played.
//
// Built once by the constructor. Every table is fixed after building (rounds that need an adjusted copy of,
// say, a boss pattern copy it); only SelectedStage changes. In every table a record's Code equals its index.
// Valid indices: unit 0-5, item 0-49, attribute 0-11, stage 0-49, boss 0-9 (boss n fights in stage 5n+4).
//
// Not copyable or movable: the account holder keeps a pointer to it for LoadStat (PlayerAccount::setUp).

#include <array>

#include <cstdint>
#include <string>
#include "engine/core/Component.h"
#include "game/catalogue/CatalogueCounts.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace game {

class GameInfo : public engine::Component {
  public:
    // A unit (the knight's equipment set).
    struct Equipment {
        int32_t Code = 0;
        int32_t Health = 0;
        int32_t Attack = 0;
        int32_t Shield = 0;
        int32_t Stemina = 0;
        int32_t Price = 0;  // unit 4 is paid in diamonds, the others in gold; unit 5 is not sold
    };

    struct Item {
        int32_t Code = 0;
        // Resource paths of the sprite shown when the item is owned ("item/w_NNN") and when it is not
        // ("item/g_NNN"), NNN = Code + 1 in three digits.
        std::string spritePath;
        std::string gspritePath;
        std::string Name;
        std::string Description;  // lore line, "\r\n", then the coloured "[장착효과]" line
        // Added while the item is equipped.
        int32_t EqHealth = 0;
        int32_t EqAttack = 0;
        int32_t EqDefense = 0;
        int32_t EqStemina = 0;
        // Added while the item is owned; exactly one of them is non-zero.
        int32_t Health = 0;
        int32_t Attack = 0;
        int32_t Defense = 0;
        int32_t Stemina = 0;
    };

    struct Attribute {
        int32_t Code = 0;
        std::string Name;
        std::string Description;  // template: the word "Value1" is replaced by Value1 when shown
        int32_t MaxLevel = 0;
        // Training from level L to L + 1 costs BaseAttributePoint + L * LevelAttributePoint.
        int32_t BaseAttributePoint = 0;
        int32_t LevelAttributePoint = 0;
        int32_t Value1 = 0;
        int32_t Value2 = 0;
        int32_t Value3 = 0;
        int32_t Value4 = 0;
        int32_t Value5 = 0;
    };

    struct Stage {
        int32_t Code = 0;
        std::string StageName;  // "Stage G-N", or "1st BOSS" ... "9th BOSS", "Last BOSS"
        int32_t StageLevel = 0;
        int32_t RewardGold = 0;
        int32_t RewardAttribute = 0;
    };

    struct Boss {
        int32_t Code = 0;
        int32_t Health = 0;                  // not filled by the catalogue
        std::array<int32_t, 3> MaxHealth{};  // per phase
        std::array<int32_t, 3> Pattern{};    // cube count of the line pattern per phase
        int32_t BaseHealth = 0;
        int32_t PhaseHealth = 0;
        std::array<int32_t, 3> Attack{};  // per phase
        int32_t BaseAttack = 0;
        int32_t PhaseAttack = 0;
    };

    struct Enemy {
        int32_t Code = 0;
        int32_t MaxHealth = 0;
        int32_t ATK = 0;
        int32_t DEF = 0;
        int32_t Evasion = 0;
        float Speed = 0;
        float ATKSpeed = 0;
        float AwakeDistance = 1.5f;
        float BattleDistance = 0.5f;
    };

    static constexpr int32_t EquipmentCount = kUnitCount;
    static constexpr int32_t ItemCount = kItemCount;
    static constexpr int32_t AttributeCount = kAttributeCount;
    static constexpr int32_t StageCount = kStageCount;
    static constexpr int32_t BossCount = 10;
    static constexpr int32_t EnemyCount = 1000;

    // Unit constants, by unit code.
    static constexpr std::array<int32_t, EquipmentCount> Health{150, 220, 400, 750, 1000, 1500};
    static constexpr std::array<int32_t, EquipmentCount> Attack{10, 18, 35, 65, 80, 100};
    static constexpr std::array<int32_t, EquipmentCount> Shield{3, 6, 18, 50, 75, 90};
    static constexpr std::array<int32_t, EquipmentCount> Stemina{100, 130, 200, 250, 350, 500};
    static constexpr std::array<int32_t, EquipmentCount> Price{0, 800, 3000, 7000, 500, 15000};

    // Builds every table. In a scene its created hook makes it long-lived.
    GameInfo();
    std::string_view typeName() const override { return "GameInfo"; }
    void created() override;
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    // Index (0-49) of the stage being played; 0 at creation.
    int32_t SelectedStage = 0;

    const std::array<Equipment, EquipmentCount> equipments;
    const std::array<Item, ItemCount> items;
    const std::array<std::string, 10> ItemGrade;  // by grade index = item code / 5
    const std::array<std::string, 10> ItemColor;  // colour tag of each grade, passed to the renderer as is
    const std::array<Attribute, AttributeCount> attributes;
    const std::array<Stage, StageCount> stages;
    const std::array<Boss, BossCount> bosses;
    const std::array<Enemy, EnemyCount> Enemies;

    const std::array<std::string, 10>& getItemColor() const { return ItemColor; }

    // The first enemy record whose Code equals `Code`, or nullptr when none does (any code outside 0-999).
    const Enemy* getEnemy(int Code) const;

    int32_t getSelectedStage() const { return SelectedStage; }
    void setSelectedStage(int N) { SelectedStage = N; }

    // game.SelectedStage, settable to a stage the game has: the enemies' stats are computed from it.
    static const engine::FieldTable<GameInfo>& fieldTable();
};

}  // namespace game
