/*
 * Serialises a PlayerData into a .NET binary-formatter stream, with each encoding choice taken
 * from a StreamSpec. build() writes the header, the library record, the class record and then one
 * value per member name; arrays go either in the member's place or, behind a reference, as records
 * after the class. Out collects the bytes, and arrayRecord() is shared by both array placements,
 * so they differ only in when it is called. Nothing checks the spec, so contradictory choices are
 * written as given.
 */
#include "game/account/NrbfTestStream.h"

#include <algorithm>

namespace game::testing {

namespace {

struct Out {
    std::vector<uint8_t> b;
    void u8(uint8_t v) { b.push_back(v); }
    // Least significant byte first, whatever the host's byte order. The unsigned cast makes the
    // shifts plain bit moves for negative values: -800 is 0xFFFFFCE0 and comes out as E0 FC FF FF.
    void i32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    void str(const std::string& s) {
        auto n = static_cast<uint32_t>(s.size());
        // Seven bits per byte, low group first, with the top bit set while more follow. A length
        // of 300 becomes AC 02; an empty string is a single 0 byte.
        for (; n >= 0x80; n >>= 7) u8(static_cast<uint8_t>(n | 0x80));
        u8(static_cast<uint8_t>(n));
        b.insert(b.end(), s.begin(), s.end());
    }
};

// The order matters: build() walks this list for the names, the type bytes and the values, and a
// reader matches them by position.
const char* const kNames[] = {
    "Owned",  "Equipped", "GameGold",    "GameAttribute",   "GameDiamond",   "UnlockedStage", "Health",
    "Attack", "Shield",   "Stemina",     "LastPlayedStage", "EquippedItem",  "ExCal",         "DHDBanner",
    "sound",  "vibe",     "Tutorialing", "ItemOwned",       "AttributeLevel"};

// Common shape for both array kinds, so one routine can write them. Booleans are widened to 0 or
// 1, and `type` is the element type used unless the spec overrides it.
struct ArrayValue {
    bool present = false;
    uint8_t type = 1;
    std::vector<int32_t> values;
};

ArrayValue arrayOf(const std::optional<std::vector<bool>>& v) {
    ArrayValue a{v.has_value(), 1, {}};
    if (v)
        for (bool x : *v) a.values.push_back(x ? 1 : 0);
    return a;
}
ArrayValue arrayOf(const std::optional<std::vector<int32_t>>& v) {
    return {v.has_value(), 8, v.value_or(std::vector<int32_t>{})};
}

void arrayRecord(Out& o, const ArrayValue& a, const ArraySpec& s, int32_t id, const StreamSpec& spec) {
    if (s.libraryBefore) {
        o.u8(12);
        // The extra library's id is offset by the array's id so that two of them differ: with
        // libraryId 2, arrays 3 and 5 get 105 and 107.
        o.i32(spec.libraryId + 100 + id);
        o.str("Extra, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    }
    const bool binary = s.form == ArrayForm::BinaryArrayRef || s.form == ArrayForm::BinaryArrayInline;
    const auto type = static_cast<uint8_t>(s.elementType >= 0 ? s.elementType : a.type);
    // A declared length changes only this count. The loop below still writes the real elements, so
    // declaring 100 for a six-element array leaves the stream 94 elements short.
    const auto length = static_cast<int32_t>(s.declaredLength >= 0 ? s.declaredLength : a.values.size());
    if (binary) {
        o.u8(7);
        o.i32(id);
        o.u8(0);   // single
        o.i32(1);  // rank
        o.i32(length);
        o.u8(0);  // primitive elements
        o.u8(type);
    } else {
        o.u8(15);
        o.i32(id);
        o.i32(length);
        o.u8(type);
    }
    for (int32_t v : a.values) {
        // The overridden type also sets the element width: Booleans declared as type 8 take four
        // bytes each, while integers under another type keep only their low byte.
        if (type == 8)
            o.i32(v);
        else
            o.u8(static_cast<uint8_t>(v));
    }
}

}  // namespace

std::vector<std::string> NrbfTestStream::memberNames() {
    return {std::begin(kNames), std::end(kNames)};
}

PlayerData NrbfTestStream::sample() {
    PlayerData pd;
    pd.Owned = std::vector<bool>{true, false, true, false, false, true};
    pd.Equipped = 2;
    pd.GameGold = -800;
    pd.GameAttribute = 7;
    pd.GameDiamond = 123456;
    pd.UnlockedStage = 51;
    pd.Health = 150;
    pd.Attack = 2147483647;
    // Spelled as a subtraction because 2147483648 does not fit in an int, so negating it would not
    // be an int expression.
    pd.Shield = -2147483647 - 1;
    pd.Stemina = 100;
    pd.LastPlayedStage = 49;
    pd.EquippedItem = 40;
    pd.ExCal = 45;
    pd.DHDBanner = true;
    pd.sound = false;
    pd.vibe = true;
    pd.Tutorialing = false;
    pd.ItemOwned = std::vector<bool>(50);
    for (int i = 0; i < 50; ++i) (*pd.ItemOwned)[i] = i % 3 == 0;
    pd.AttributeLevel = std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 70000};
    return pd;
}

namespace {
// Takes a plain function pointer, so an edit can only be a lambda without captures; it starts from
// the default spec.
StreamSpec with(void (*edit)(StreamSpec&)) {
    StreamSpec s;
    edit(s);
    return s;
}
}  // namespace

std::vector<NamedSpec> NrbfTestStream::validVariants() {
    auto inlineAll = [](StreamSpec& s) {
        for (auto& a : s.arrays) a.form = ArrayForm::Inline;
    };
    // Mono's reader drops arrays written in a member's place and mixes up negative ids; .NET reads them.
    const bool monoReadsIt = true, notMono = false;
    return {
        {"as written by the game", {}, monoReadsIt},
        {"other ids", with([](StreamSpec& s) {
             // The header's root id and the class's own id change together, as do the two library
             // ids, so the references still agree. Moving the library to 900 also frees id 2 for
             // an array.
             s.headerRootId = s.rootId = 1000;
             s.libraryId = s.classLibraryId = 900;
             s.arrays[0].id = 77;
             s.arrays[1].id = 2;
             s.arrays[2].id = 1 << 30;
         }),
         monoReadsIt},
        {"negative ids", with([](StreamSpec& s) {
             s.headerRootId = s.rootId = -7;
             s.arrays[2].id = -2147483647 - 1;
         }),
         notMono},
        {"any library name", with([](StreamSpec& s) { s.libraryName = std::string(300, 'x'); }), monoReadsIt},
        {"empty library name", with([](StreamSpec& s) { s.libraryName.clear(); }), monoReadsIt},
        {"arrays after the class in another order", with([](StreamSpec& s) { s.arraysReversed = true; }),
         monoReadsIt},
        {"BinaryArray records", with([](StreamSpec& s) {
             s.arrays[0].form = ArrayForm::BinaryArrayRef;
             s.arrays[2].form = ArrayForm::BinaryArrayRef;
         }),
         monoReadsIt},
        {"libraries before array records", with([](StreamSpec& s) {
             s.arrays[0].libraryBefore = true;
             s.arrays[2].libraryBefore = true;
         }),
         monoReadsIt},
        {"ClassWithMembers", with([](StreamSpec& s) { s.classRecord = 3; }), monoReadsIt},
        {"arrays inline", with(inlineAll), notMono},
        {"one inline, two referenced", with([](StreamSpec& s) { s.arrays[1].form = ArrayForm::Inline; }),
         notMono},
        {"BinaryArray inline, library before it", with([](StreamSpec& s) {
             s.arrays[1].form = ArrayForm::BinaryArrayInline;
             s.arrays[1].libraryBefore = true;
         }),
         notMono},
        {"ClassWithMembers, inline arrays", with([](StreamSpec& s) {
             s.classRecord = 3;
             for (auto& a : s.arrays) a.form = ArrayForm::Inline;
         }),
         notMono},
    };
}

std::vector<uint8_t> NrbfTestStream::build(const PlayerData& pd, const StreamSpec& spec) {
    Out o;
    o.u8(0);
    o.i32(spec.headerRootId);
    o.i32(-1);
    o.i32(spec.majorVersion);
    o.i32(0);
    o.u8(12);
    o.i32(spec.libraryId);
    o.str(spec.libraryName);

    const std::vector<std::string> names = spec.memberNames.empty() ? memberNames() : spec.memberNames;
    o.u8(spec.classRecord);
    o.i32(spec.rootId);
    o.str(spec.className);
    // The count can be overridden without touching the names written after it, which lets a test
    // make the two disagree.
    o.i32(spec.memberCount.value_or(static_cast<int32_t>(names.size())));
    for (const std::string& n : names) o.str(n);
    if (spec.classRecord == 5) {
        std::vector<uint8_t> types = spec.binaryTypes, infos = spec.additionalInfos;
        // Each table is derived on its own, so a test can replace one and keep the other. Every
        // member needs an entry in both: Owned gives 7 and 1, Equipped gives 0 and 8.
        if (types.empty() || infos.empty()) {
            for (const std::string& n : names) {
                const bool arr = n == "Owned" || n == "ItemOwned" || n == "AttributeLevel";
                const bool isBool = n == "Owned" || n == "ItemOwned" || n == "DHDBanner" || n == "sound" ||
                                    n == "vibe" || n == "Tutorialing";
                if (spec.binaryTypes.empty()) types.push_back(arr ? 7 : 0);
                if (spec.additionalInfos.empty()) infos.push_back(isBool ? 1 : 8);
            }
        }
        o.b.insert(o.b.end(), types.begin(), types.end());
        o.b.insert(o.b.end(), infos.begin(), infos.end());
    }
    o.i32(spec.classLibraryId);

    const ArrayValue arrays[3] = {arrayOf(pd.Owned), arrayOf(pd.ItemOwned), arrayOf(pd.AttributeLevel)};
    int32_t ids[3];
    // Zero selects the default id, so a spec cannot ask for an array whose id is literally 0.
    for (int k = 0; k < 3; ++k) ids[k] = spec.arrays[k].id ? spec.arrays[k].id : 3 + k;

    auto isInline = [](ArrayForm f) { return f == ArrayForm::Inline || f == ArrayForm::BinaryArrayInline; };
    auto isNull = [&](int k) { return !arrays[k].present || spec.arrays[k].form == ArrayForm::Null; };
    // Writes the value for one name. A name not matched by any branch is treated as
    // AttributeLevel, so a renamed member still gets a well-formed array value. The null test
    // comes before the inline test because an absent array has no record to write in either place.
    auto member = [&](const std::string& name) {
        if (name == "Equipped") return o.i32(pd.Equipped);
        if (name == "GameGold") return o.i32(pd.GameGold);
        if (name == "GameAttribute") return o.i32(pd.GameAttribute);
        if (name == "GameDiamond") return o.i32(pd.GameDiamond);
        if (name == "UnlockedStage") return o.i32(pd.UnlockedStage);
        if (name == "Health") return o.i32(pd.Health);
        if (name == "Attack") return o.i32(pd.Attack);
        if (name == "Shield") return o.i32(pd.Shield);
        if (name == "Stemina") return o.i32(pd.Stemina);
        if (name == "LastPlayedStage") return o.i32(pd.LastPlayedStage);
        if (name == "EquippedItem") return o.i32(pd.EquippedItem);
        if (name == "ExCal") return o.i32(pd.ExCal);
        if (name == "DHDBanner") return o.u8(pd.DHDBanner);
        if (name == "sound") return o.u8(pd.sound);
        if (name == "vibe") return o.u8(pd.vibe);
        if (name == "Tutorialing") return o.u8(pd.Tutorialing);
        const int k = name == "Owned" ? 0 : name == "ItemOwned" ? 1 : 2;
        const ArraySpec& s = spec.arrays[k];
        if (isNull(k)) return o.u8(10);
        if (isInline(s.form)) return arrayRecord(o, arrays[k], s, ids[k], spec);
        o.u8(9);
        o.i32(s.refId.value_or(ids[k]));
    };
    for (const std::string& n : names) member(n);

    int order[3] = {0, 1, 2};
    if (spec.arraysReversed) std::reverse(std::begin(order), std::end(order));
    // Only referenced arrays remain to be written; inline ones already sit inside the class. The
    // loop does not consult the name list, so an array's record appears here even if its member
    // was left out.
    for (int k : order)
        if (!isNull(k) && !isInline(spec.arrays[k].form))
            arrayRecord(o, arrays[k], spec.arrays[k], ids[k], spec);

    if (spec.messageEnd) o.u8(11);
    // Appended whether or not the end record was written.
    o.b.insert(o.b.end(), spec.trailing.begin(), spec.trailing.end());
    return o.b;
}

}  // namespace game::testing
