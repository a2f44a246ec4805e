/*
 * Works out costs, level texts, descriptions and button triggers from a catalogue attribute and a
 * level. The functions keep no state, so the same input gives the same answer. Both description
 * functions share one rule, describe, which fills the pieces into the text.
 */
#include "game/screens/TrainingRules.h"

#include <limits>

#include "engine/text/Marked.h"

namespace game::training {

namespace {

// Takes the sum in 64 bits and clamps before the cast, so a huge level gives the limit and not a
// wrapped, possibly negative cost.
int32_t saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop. from must not be empty.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// The pieces: Value1, the current total, the level phrase as the description writes it.
std::string describe(const std::string& format, const std::vector<std::string>& args) {
    std::string d = format;
    if (args.size() < 3) return d;
    const std::string& value = args[0];
    // Value1 goes in first because the next search looks for the finished number. With Value1 5
    // and level 3, the phrase followed by "*5%" is found and "(15%)" is added after it.
    if (d.find("Value1") != std::string::npos) replaceAll(d, "Value1", value);
    if (d.find("<#008000>" + args[2] + "*" + value + "%<#FFFFFF>") != std::string::npos)
        replaceAll(d, "%<#FFFFFF>", "%<#4040S0>(" + args[1] + "%)<#FFFFFF>");
    return d;
}

}  // namespace

// With base 10 and 5 per level, level 3 costs 10 + 3 * 5 = 25. Widening before the multiplication
// keeps the product from overflowing.
int32_t nextLevelCost(const GameInfo::Attribute& a, int32_t level) {
    return saturate(int64_t{a.BaseAttributePoint} + int64_t{level} * a.LevelAttributePoint);
}

bool maxed(const GameInfo::Attribute& a, int32_t level) {
    return level >= a.MaxLevel;
}

std::string levelText(const GameInfo::Attribute& a, int32_t level, bool spaced) {
    return std::to_string(level) + (spaced ? " / " : "/") + std::to_string(a.MaxLevel);
}

std::string description(const GameInfo::Attribute& a, int32_t level) {
    return descriptionPieces(a, level).text();
}

// The order of the pieces is fixed: describe reads them by position. The total is multiplied in 64
// bits and is not clamped.
engine::Composed descriptionPieces(const GameInfo::Attribute& a, int32_t level) {
    return {a.Description,
            {std::to_string(a.Value1), std::to_string(int64_t{a.Value1} * level), engine::N_("특성 레벨")},
            describe};
}

// The order of the tests matters: selection wins over maxed, and maxed over trained. With MaxLevel
// 30, level 30 gives "isEquipped", 12 "isOwned" and 0 "isUnowned".
const char* buttonTrigger(const GameInfo::Attribute& a, int32_t level, bool selected) {
    if (selected) return "isSelected";
    if (maxed(a, level)) return "isEquipped";
    return level >= 1 ? "isOwned" : "isUnowned";
}

}  // namespace game::training
