/*
 * Appends a PlayerData to a byte vector by walking kPlayerDataMembers several times: names, kinds,
 * primitive types, values and finally array contents. In the value pass an array appears only as a
 * reference; its record follows after the last member. The two passes number the arrays
 * separately, so they must visit the same arrays in the same order.
 */
#include "game/account/NrbfWriter.h"

#include "game/account/NrbfFormat.h"

namespace game {

using namespace nrbf;

namespace {
// The reader refuses an array that carries the root's id, so array ids start above the fixed ones.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;

uint8_t rec(Record r) {
    return static_cast<uint8_t>(r);
}
}  // namespace

std::vector<uint8_t> NrbfWriter::encode(const PlayerData& pd) {
    std::vector<uint8_t> out;
    encode(pd, out);
    return out;
}

void NrbfWriter::encode(const PlayerData& pd, std::vector<uint8_t>& out) {
    // Clearing keeps the vector's capacity, so a reused buffer seldom has to grow.
    out.clear();
    out.reserve(512);
    NrbfWriter(out).run(pd);
}

void NrbfWriter::i32(int32_t v) {
    // Lowest byte first. The unsigned copy gives negative values their two's complement bytes: -1
    // becomes FF FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(u >> shift));
}

// LengthPrefixedString: the byte length as a 7-bit variable-length integer, then the UTF-8 bytes.
void NrbfWriter::string(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
        // The cast keeps the low eight bits, with the top one marking that more follow: 300 is
        // written as AC 02.
        byte(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    byte(static_cast<uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfWriter::run(const PlayerData& pd) {
    byte(rec(Record::SerializedStreamHeader));
    i32(kRootId);
    i32(-1);  // header id
    i32(1);   // major version
    i32(0);   // minor version

    byte(rec(Record::BinaryLibrary));
    i32(kLibraryId);
    string(kLibraryName);

    // Comes after the library record, because it ends with that library's id and the reader
    // accepts only ids it has seen.
    byte(rec(Record::ClassWithMembersAndTypes));
    i32(kRootId);
    string(kClassName);
    i32(static_cast<int32_t>(kPlayerDataMembers.size()));
    for (const Member& m : kPlayerDataMembers) string(m.name);
    for (const Member& m : kPlayerDataMembers)
        byte(static_cast<uint8_t>(isArray(m.kind) ? BinaryType::PrimitiveArray : BinaryType::Primitive));
    for (const Member& m : kPlayerDataMembers) byte(static_cast<uint8_t>(primitiveOf(m.kind)));
    i32(kLibraryId);

    // Only present arrays use up an id: without ItemOwned, Owned is 3 and AttributeLevel is 4.
    int32_t nextId = kFirstArrayId;
    for (const Member& m : kPlayerDataMembers) {
        switch (m.kind) {
            case MemberKind::Int32:
                i32(pd.*m.i32);
                break;
            case MemberKind::Boolean:
                byte(pd.*m.boolean ? 1 : 0);
                break;
            case MemberKind::BoolArray:
            case MemberKind::Int32Array: {
                // Just one of the two member pointers is set for an array member, so it is tested
                // before being used.
                const bool present = m.bools ? (pd.*m.bools).has_value() : (pd.*m.ints).has_value();
                if (present) {
                    byte(rec(Record::MemberReference));
                    i32(nextId++);
                } else {
                    byte(rec(Record::ObjectNull));
                }
                break;
            }
        }
    }

    int32_t arrayId = kFirstArrayId;
    for (const Member& m : kPlayerDataMembers) {
        // Tests that the array is present, not that it has elements; an empty array still gets a
        // record of length 0.
        if (m.kind == MemberKind::BoolArray && pd.*m.bools) {
            const std::vector<bool>& v = *(pd.*m.bools);
            byte(rec(Record::ArraySinglePrimitive));
            i32(arrayId++);
            i32(static_cast<int32_t>(v.size()));
            byte(static_cast<uint8_t>(Primitive::Boolean));
            for (bool b : v) byte(b ? 1 : 0);
        } else if (m.kind == MemberKind::Int32Array && pd.*m.ints) {
            const std::vector<int32_t>& v = *(pd.*m.ints);
            byte(rec(Record::ArraySinglePrimitive));
            i32(arrayId++);
            i32(static_cast<int32_t>(v.size()));
            byte(static_cast<uint8_t>(Primitive::Int32));
            for (int32_t x : v) i32(x);
        }
    }

    byte(rec(Record::MessageEnd));
}

}  // namespace game
