#pragma once
// The catalogue's player-facing strings (item and attribute names and descriptions, grade names and
// grade colour tags), indexed by code. GameInfo copies them into its records when it builds.

#include <array>
#include <cstdint>
#include <string_view>

namespace game::catalogue_text {

struct AttributeRow {
    std::string_view Name;
    int32_t MaxLevel;
    int32_t BaseAttributePoint;
    int32_t LevelAttributePoint;
    int32_t Value1;
    // A template: the attribute screen replaces the word "Value1" by the row's Value1.
    std::string_view Description;
};

extern const std::array<std::string_view, 50> kItemNames;
extern const std::array<std::string_view, 50> kItemDescriptions;
extern const std::array<AttributeRow, 12> kAttributes;
extern const std::array<std::string_view, 10> kItemGrades;
extern const std::array<std::string_view, 10> kItemColors;

}  // namespace game::catalogue_text
