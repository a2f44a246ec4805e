#pragma once
// The pieces of the MS-NRBF binary serialization format that a save file uses, and the member
// layout of `PlayerData` in it. The writer and the reader both walk `kPlayerDataMembers`, so the
// two can never disagree on names, order or types.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/account/PlayerData.h"

namespace game::nrbf {

// Record type bytes (RecordTypeEnumeration). Only the ones a `PlayerData` stream can hold.
enum class Record : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembers = 3,
    ClassWithMembersAndTypes = 5,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

// BinaryTypeEnumeration values used by the members.
enum class BinaryType : uint8_t { Primitive = 0, PrimitiveArray = 7 };

// PrimitiveTypeEnumeration values used by the members.
enum class Primitive : uint8_t { Boolean = 1, Int32 = 8 };

// BinaryArrayTypeEnumeration: a one-dimensional, zero-based array.
inline constexpr uint8_t kBinaryArraySingle = 0;

inline constexpr std::string_view kClassName = "PlayerData";
inline constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

enum class MemberKind : uint8_t { Int32, Boolean, BoolArray, Int32Array };

struct Member {
    std::string_view name;
    MemberKind kind;
    int32_t PlayerData::*i32 = nullptr;
    bool PlayerData::*boolean = nullptr;
    std::optional<std::vector<bool>> PlayerData::*bools = nullptr;
    std::optional<std::vector<int32_t>> PlayerData::*ints = nullptr;
};

constexpr Member intMember(std::string_view n, int32_t PlayerData::*m) {
    return {n, MemberKind::Int32, m};
}
constexpr Member boolMember(std::string_view n, bool PlayerData::*m) {
    return {n, MemberKind::Boolean, nullptr, m};
}

// Declaration order of the C# class, which is the member order in the file.
inline constexpr std::array<Member, 19> kPlayerDataMembers{{
    {"Owned", MemberKind::BoolArray, nullptr, nullptr, &PlayerData::Owned},
    intMember("Equipped", &PlayerData::Equipped),
    intMember("GameGold", &PlayerData::GameGold),
    intMember("GameAttribute", &PlayerData::GameAttribute),
    intMember("GameDiamond", &PlayerData::GameDiamond),
    intMember("UnlockedStage", &PlayerData::UnlockedStage),
    intMember("Health", &PlayerData::Health),
    intMember("Attack", &PlayerData::Attack),
    intMember("Shield", &PlayerData::Shield),
    intMember("Stemina", &PlayerData::Stemina),
    intMember("LastPlayedStage", &PlayerData::LastPlayedStage),
    intMember("EquippedItem", &PlayerData::EquippedItem),
    intMember("ExCal", &PlayerData::ExCal),
    boolMember("DHDBanner", &PlayerData::DHDBanner),
    boolMember("sound", &PlayerData::sound),
    boolMember("vibe", &PlayerData::vibe),
    boolMember("Tutorialing", &PlayerData::Tutorialing),
    {"ItemOwned", MemberKind::BoolArray, nullptr, nullptr, &PlayerData::ItemOwned},
    {"AttributeLevel", MemberKind::Int32Array, nullptr, nullptr, nullptr, &PlayerData::AttributeLevel},
}};

constexpr bool isArray(MemberKind k) {
    return k == MemberKind::BoolArray || k == MemberKind::Int32Array;
}

// The primitive type of a scalar member, or of an array member's elements.
constexpr Primitive primitiveOf(MemberKind k) {
    return (k == MemberKind::Int32 || k == MemberKind::Int32Array) ? Primitive::Int32 : Primitive::Boolean;
}

}  // namespace game::nrbf
