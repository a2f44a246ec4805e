/*
 * Decodes a save stream in one forward pass and then links its arrays. Parsing goes through the
 * header, the class record, the member values and any trailing array records up to MessageEnd.
 * Array members leave only an id in refs_ while the contents collect in arrays_; resolve joins the
 * two at the end, because a reference may come before its array. The small readers at the bottom
 * advance pos_ after checking the bytes left, and a false from any step makes the whole result
 * empty.
 */
#include "game/account/NrbfReader.h"

#include <algorithm>

namespace game {

using namespace nrbf;

// Each call uses a new reader, and a partly filled record is dropped on failure, so the caller
// gets a complete record or none.
std::optional<PlayerData> NrbfReader::decode(std::span<const uint8_t> bytes) {
    PlayerData out;
    NrbfReader reader(bytes);
    if (!reader.parse(out)) return std::nullopt;
    return out;
}

bool NrbfReader::parse(PlayerData& out) {
    Record r{};
    // The root id must be known first: the class record has to carry it, and idIsNew keeps arrays
    // from reusing it.
    if (!header(rootId_) || !nextRecord(r)) return false;
    if (r != Record::ClassWithMembersAndTypes && r != Record::ClassWithMembers) return false;
    int32_t objectId = 0;
    if (!classRecord(r, objectId) || objectId != rootId_) return false;
    if (!memberValues(out)) return false;
    // Each turn consumes at least one byte, so the loop ends at MessageEnd or fails when the input
    // runs out.
    for (;;) {
        if (!nextRecord(r)) return false;
        if (r == Record::MessageEnd) break;
        if (r != Record::ArraySinglePrimitive && r != Record::BinaryArray) return false;
        if (!arrayRecord(r)) return false;
    }
    // Bytes after MessageEnd make the file unusable. References can be resolved only now that
    // every array has been read.
    return left() == 0 && resolve(out);
}

// The header id is read but not judged. A root id of 0 is refused, as is any format version other
// than 1.0.
bool NrbfReader::header(int32_t& rootId) {
    uint8_t type = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!u8(type) || type != static_cast<uint8_t>(Record::SerializedStreamHeader)) return false;
    if (!i32(rootId) || !i32(headerId) || !i32(major) || !i32(minor)) return false;
    return rootId != 0 && major == 1 && minor == 0;
}

// Reads the next record type, consuming the BinaryLibrary records in front of it; those may only
// precede a class or an array record.
bool NrbfReader::nextRecord(Record& r) {
    bool sawLibrary = false;
    for (;;) {
        uint8_t type = 0;
        if (!u8(type)) return false;
        // The byte may match no enumerator; callers refuse such a value by comparing it or through
        // their default case.
        r = static_cast<Record>(type);
        if (r != Record::BinaryLibrary) break;
        if (!library()) return false;
        sawLibrary = true;
    }
    const bool object = r == Record::ClassWithMembersAndTypes || r == Record::ClassWithMembers ||
                        r == Record::ArraySinglePrimitive || r == Record::BinaryArray;
    // A library followed by ObjectNull, MemberReference or MessageEnd fails here.
    return !sawLibrary || object;
}

// The name is read only to get past it. A repeated library id fails because the insert reports no
// new entry.
bool NrbfReader::library() {
    int32_t id = 0;
    std::string_view name;
    if (!i32(id) || !string(name)) return false;
    return libraries_.insert(id).second;
}

bool NrbfReader::classRecord(Record kind, int32_t& objectId) {
    int32_t count = 0;
    if (!i32(objectId) || !expect(kClassName) || !i32(count)) return false;
    if (count != static_cast<int32_t>(kMemberCount)) return false;
    for (const Member& m : kPlayerDataMembers)
        if (!expect(m.name)) return false;
    // The stream lists the kinds of all members first and then one primitive type byte for each,
    // hence two loops. Scalars and primitive arrays both carry that second byte.
    if (kind == Record::ClassWithMembersAndTypes) {
        for (const Member& m : kPlayerDataMembers) {
            const BinaryType want = isArray(m.kind) ? BinaryType::PrimitiveArray : BinaryType::Primitive;
            uint8_t t = 0;
            if (!u8(t) || t != static_cast<uint8_t>(want)) return false;
        }
        for (const Member& m : kPlayerDataMembers) {
            uint8_t t = 0;
            if (!u8(t) || t != static_cast<uint8_t>(primitiveOf(m.kind))) return false;
        }
    }
    int32_t libraryId = 0;
    // The library must already have been read, so at least one BinaryLibrary record has to come
    // before the class record.
    return i32(libraryId) && libraries_.count(libraryId) == 1;
}

// Scalars are untyped in both class encodings: their types come from the class itself.
bool NrbfReader::memberValues(PlayerData& out) {
    for (size_t i = 0; i < kMemberCount; ++i) {
        const Member& m = kPlayerDataMembers[i];
        bool ok = false;
        switch (m.kind) {
            case MemberKind::Int32:
                ok = i32(out.*m.i32);
                break;
            case MemberKind::Boolean:
                ok = boolean(out.*m.boolean);
                break;
            case MemberKind::BoolArray:
            case MemberKind::Int32Array:
                ok = arrayMember(i);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Records only which array the member names. The type is not compared here, since a referenced
// array may not have been read yet.
bool NrbfReader::arrayMember(size_t index) {
    Record r{};
    if (!nextRecord(r)) return false;
    switch (r) {
        case Record::ObjectNull:
            // 0 stands for null in refs_, which is why a reference to id 0 is refused below.
            refs_[index] = 0;
            return true;
        case Record::MemberReference:
            return i32(refs_[index]) && refs_[index] != 0;
        case Record::ArraySinglePrimitive:
        case Record::BinaryArray:
            if (!arrayRecord(r)) return false;
            // arrayRecord appends on success, so the last entry is the array just read.
            refs_[index] = arrays_.back().id;
            return true;
        default:
            return false;
    }
}

bool NrbfReader::arrayRecord(Record kind) {
    if (arrays_.size() == kMaxArrays) return false;
    Array a;
    int32_t length = 0;
    uint8_t type = 0;
    if (!i32(a.id) || a.id == 0 || !idIsNew(a.id)) return false;
    // BinaryArray puts shape and rank before the length and an element kind after it;
    // ArraySinglePrimitive has the length alone. Both continue with the primitive type byte.
    if (kind == Record::BinaryArray) {
        uint8_t shape = 0, elementKind = 0;
        int32_t rank = 0;
        if (!u8(shape) || shape != kBinaryArraySingle || !i32(rank) || rank != 1) return false;
        if (!i32(length) || !u8(elementKind) || elementKind != static_cast<uint8_t>(BinaryType::Primitive))
            return false;
    } else if (!i32(length)) {
        return false;
    }
    // A negative length must be refused before the cast, which would turn it into a huge size.
    if (!u8(type) || length < 0) return false;
    const auto n = static_cast<size_t>(length);
    if (type == static_cast<uint8_t>(Primitive::Boolean)) {
        if (n > left()) return false;
        a.type = Primitive::Boolean;
        a.bools.resize(n);
        for (size_t i = 0; i < n; ++i) {
            bool b = false;
            if (!boolean(b)) return false;
            a.bools[i] = b;
        }
    } else if (type == static_cast<uint8_t>(Primitive::Int32)) {
        // Dividing the bytes left avoids an overflow from multiplying the length: with 10 bytes
        // left, at most 2 integers fit.
        if (n > left() / 4) return false;
        a.type = Primitive::Int32;
        a.ints.resize(n);
        // Cannot run short after the check above, so the results are not tested.
        for (int32_t& v : a.ints) i32(v);
    } else {
        return false;
    }
    arrays_.push_back(std::move(a));
    return true;
}

bool NrbfReader::idIsNew(int32_t id) const {
    return id != rootId_ &&
           std::none_of(arrays_.begin(), arrays_.end(), [id](const Array& a) { return a.id == id; });
}

bool NrbfReader::resolve(PlayerData& out) {
    for (size_t i = 0; i < kMemberCount; ++i) {
        const Member& m = kPlayerDataMembers[i];
        // A null array member keeps the value it has in a default-constructed PlayerData.
        if (!isArray(m.kind) || refs_[i] == 0) continue;
        auto it = std::find_if(arrays_.begin(), arrays_.end(),
                               [id = refs_[i]](const Array& a) { return a.id == id; });
        // Fails for an id that no array carries and for an array of the wrong element type.
        if (it == arrays_.end() || it->type != primitiveOf(m.kind)) return false;
        // Two members of the same kind may name one array; each then gets its own copy.
        it->used = true;
        if (m.kind == MemberKind::BoolArray)
            out.*m.bools = it->bools;
        else
            out.*m.ints = it->ints;
    }
    return std::all_of(arrays_.begin(), arrays_.end(), [](const Array& a) { return a.used; });
}

bool NrbfReader::u8(uint8_t& v) {
    if (left() < 1) return false;
    v = in_[pos_++];
    return true;
}

bool NrbfReader::i32(int32_t& v) {
    if (left() < 4) return false;
    uint32_t u = 0;
    // Little-endian: 2C 01 00 00 gives 300.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in_[pos_ + i]) << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
}

bool NrbfReader::boolean(bool& v) {
    uint8_t b = 0;
    if (!u8(b) || b > 1) return false;
    v = b == 1;
    return true;
}

// LengthPrefixedString: a 7-bit variable-length byte count of at most five bytes, then the bytes.
bool NrbfReader::string(std::string_view& s) {
    // Seven bits per byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300. A fifth byte
    // that still asks for another is refused.
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        uint8_t b = 0;
        if (i == 5 || !u8(b)) return false;
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            if (i == 4 && b > 0x07) return false;  // beyond 2^31 - 1
            break;
        }
    }
    if (length > left()) return false;
    // A view into the input, not a copy, so it is valid only while those bytes are.
    s = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    return true;
}

bool NrbfReader::expect(std::string_view want) {
    std::string_view got;
    return string(got) && got == want;
}

}  // namespace game
