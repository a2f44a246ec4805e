#pragma once
// Reads the save file's MS-NRBF stream back into a `PlayerData`, and nothing else.
//
// Accepted: a serialization header, then the one `PlayerData` object as ClassWithMembersAndTypes
// (or ClassWithMembers, whose member types the reader knows), with the 19 members in declaration
// order; each array member null, a reference to an array record (before or after it), or the array
// record inline; arrays as ArraySinglePrimitive or as one-dimensional zero-based BinaryArray of the
// member's element type; BinaryLibrary records in front of the class and array records; then
// MessageEnd and the end of the bytes. Any object ids and library names.
//
// Everything else is "unusable" (an empty result): other classes and record kinds, wrong member
// names, types or order, a Boolean byte other than 0 or 1, dangling or unused references, duplicate
// ids. Every length is checked against the bytes left before anything is allocated, there is no
// recursion, and no type is ever looked up or created from the stream.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/account/NrbfFormat.h"
#include "game/account/PlayerData.h"

namespace game {

class NrbfReader {
  public:
    static std::optional<PlayerData> decode(std::span<const uint8_t> bytes);

  private:
    struct Array {
        int32_t id = 0;
        nrbf::Primitive type = nrbf::Primitive::Boolean;
        std::vector<bool> bools;
        std::vector<int32_t> ints;
        bool used = false;
    };
    static constexpr size_t kMemberCount = nrbf::kPlayerDataMembers.size();
    // Each array member names at most one array, so a valid stream never holds more.
    static constexpr size_t kMaxArrays = 3;

    explicit NrbfReader(std::span<const uint8_t> in) : in_(in) {}

    bool parse(PlayerData& out);
    bool header(int32_t& rootId);
    bool nextRecord(nrbf::Record& r);
    bool library();
    bool classRecord(nrbf::Record kind, int32_t& objectId);
    bool memberValues(PlayerData& out);
    bool arrayMember(size_t index);
    bool arrayRecord(nrbf::Record kind);
    bool resolve(PlayerData& out);
    bool idIsNew(int32_t id) const;

    bool u8(uint8_t& v);
    bool i32(int32_t& v);
    bool boolean(bool& v);
    bool string(std::string_view& s);
    bool expect(std::string_view s);
    size_t left() const { return in_.size() - pos_; }

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    int32_t rootId_ = 0;
    std::unordered_set<int32_t> libraries_;
    std::vector<Array> arrays_;
    std::array<int32_t, kMemberCount> refs_{};  // array id each array member names; 0 = null
};

}  // namespace game
