#pragma once
// Builds save streams by hand, one encoding choice at a time, so tests can feed the reader every
// valid variant of the format and every kind of damage. Independent of NrbfWriter on purpose.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/account/PlayerData.h"

namespace game::testing {

// How one array member and its array record are written.
enum class ArrayForm {
    Reference,          // MemberReference, ArraySinglePrimitive after the class
    Inline,             // ArraySinglePrimitive in the member's place
    Null,               // ObjectNull
    BinaryArrayRef,     // MemberReference, BinaryArray after the class
    BinaryArrayInline,  // BinaryArray in the member's place
};

struct ArraySpec {
    ArrayForm form = ArrayForm::Reference;
    int32_t id = 0;                // 0: 3, 4, 5 for Owned, ItemOwned, AttributeLevel
    std::optional<int32_t> refId;  // the id the member names; default: `id`
    int elementType = -1;          // -1: the member's own (1 Boolean, 8 Int32)
    int64_t declaredLength = -1;   // -1: the real length
    bool libraryBefore = false;    // a BinaryLibrary record right in front of the array
};

struct StreamSpec {
    uint8_t classRecord = 5;  // 5 ClassWithMembersAndTypes, 3 ClassWithMembers
    int32_t headerRootId = 1;
    int32_t rootId = 1;
    int32_t majorVersion = 1;
    int32_t libraryId = 2;
    int32_t classLibraryId = 2;
    std::string libraryName = "Brasswick.Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    std::string className = "PlayerData";
    std::vector<std::string> memberNames;  // empty: the 19 names in order
    std::optional<int32_t> memberCount;    // default: memberNames.size()
    std::vector<uint8_t> binaryTypes;      // empty: derived from the members
    std::vector<uint8_t> additionalInfos;  // empty: derived from the members
    ArraySpec arrays[3];                   // Owned, ItemOwned, AttributeLevel
    bool arraysReversed = false;           // the records after the class in reverse order
    std::vector<uint8_t> trailing;         // bytes after MessageEnd
    bool messageEnd = true;
};

struct NamedSpec {
    std::string name;
    StreamSpec spec;
    bool monoReadsIt = true;  // whether Mono's BinaryFormatter reads this encoding back
};

class NrbfTestStream {
  public:
    // The stream `spec` describes, holding the values of `pd` (null arrays are written as given by
    // its forms; a null optional is written as ObjectNull whatever the form).
    static std::vector<uint8_t> build(const PlayerData& pd, const StreamSpec& spec = {});

    // The 19 member names in file order.
    static std::vector<std::string> memberNames();

    // Encodings the format allows for this class (ids, library names, inline and referenced arrays,
    // BinaryArray records, extra libraries, ClassWithMembers), each with a name.
    static std::vector<NamedSpec> validVariants();

    // A record with a distinct value in every field, all of them valid.
    static PlayerData sample();
};

}  // namespace game::testing
