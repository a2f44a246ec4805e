/*
 * Checks the save-file reader and writer against each other, against a file laid out by hand and
 * against streams built with deliberate deviations. A StreamSpec describes how a stream departs
 * from the default layout, and NrbfTestStream::build turns it and a record into bytes for the
 * reader. Valid variants must give back the same record, while wrong, damaged, truncated or random
 * streams must give no record. Where a changed byte still leaves a readable stream, writing the
 * result and reading it again must change nothing.
 */
#include "game/account/NrbfReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/account/NrbfTestStream.h"
#include "game/account/NrbfWriter.h"

namespace game {
namespace {

using testing::ArrayForm;
using testing::NrbfTestStream;
using testing::StreamSpec;

using Bytes = std::vector<uint8_t>;

// Takes ints so that byte lists need no casts; only the low eight bits of each are kept.
void append(Bytes& b, std::initializer_list<int> v) {
    for (int x : v) b.push_back(static_cast<uint8_t>(x));
}
void appendString(Bytes& b, const std::string& s) {
    b.push_back(static_cast<uint8_t>(s.size()));  // every string here is shorter than 128
    b.insert(b.end(), s.begin(), s.end());
}

// The save of a fresh account with GameGold 0x12345678, laid out byte by byte from the format.
Bytes goldenFreshFile() {
    // The bytes are built without the writer or the stream builder, so a mistake that those two
    // share would still show.
    Bytes b;
    // One type byte and four 32-bit numbers make 17 bytes; the four 0xFF are the header id, -1.
    append(b, {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});  // header: root 1, v1.0
    append(b, {0x0C, 2, 0, 0, 0});                                                  // BinaryLibrary id 2
    appendString(b, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    append(b, {0x05, 1, 0, 0, 0});  // ClassWithMembersAndTypes, object 1
    appendString(b, "PlayerData");
    // The member count, low byte first, must equal the number of names listed below.
    append(b, {19, 0, 0, 0});
    for (const char* n : {"Owned", "Equipped", "GameGold", "GameAttribute", "GameDiamond", "UnlockedStage",
                          "Health", "Attack", "Shield", "Stemina", "LastPlayedStage", "EquippedItem", "ExCal",
                          "DHDBanner", "sound", "vibe", "Tutorialing", "ItemOwned", "AttributeLevel"})
        appendString(b, n);
    // BinaryTypeEnum: PrimitiveArray, 16 x Primitive, PrimitiveArray, PrimitiveArray.
    append(b, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7});
    // PrimitiveTypeEnum per member: Boolean[], 12 x Int32, 4 x Boolean, Boolean[], Int32[].
    append(b, {1, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 1, 1, 1, 1, 1, 8});
    append(b, {2, 0, 0, 0});                                         // library id
    // The class record holds only references to the arrays. Their records follow it in the order
    // of their ids, 3, 4 and 5.
    append(b, {0x09, 3, 0, 0, 0});                                   // Owned -> object 3
    append(b, {0, 0, 0, 0});                                         // Equipped
    // Four different bytes make a wrong byte order visible, which a gold of 0 would hide.
    append(b, {0x78, 0x56, 0x34, 0x12});                             // GameGold
    append(b, {0, 0, 0, 0, 0, 0, 0, 0});                             // GameAttribute, GameDiamond
    append(b, {1, 0, 0, 0});                                         // UnlockedStage
    for (int i = 0; i < 5; ++i) append(b, {0, 0, 0, 0});             // Health .. LastPlayedStage
    append(b, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});     // EquippedItem, ExCal = -1
    append(b, {0, 1, 1, 1});                                         // DHDBanner, sound, vibe, Tutorialing
    append(b, {0x09, 4, 0, 0, 0});                                   // ItemOwned -> object 4
    append(b, {0x09, 5, 0, 0, 0});                                   // AttributeLevel -> object 5
    // Type, id, length and element type take 10 bytes, then each Boolean takes one. The first unit
    // is owned from the start.
    append(b, {0x0F, 3, 0, 0, 0, 6, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0});  // Owned: 6 Booleans
    append(b, {0x0F, 4, 0, 0, 0, 50, 0, 0, 0, 1});                   // ItemOwned: 50 Booleans
    b.insert(b.end(), 50, 0);
    append(b, {0x0F, 5, 0, 0, 0, 12, 0, 0, 0, 8});  // AttributeLevel: 12 Int32
    // 12 numbers of 4 bytes each, all 0.
    b.insert(b.end(), 48, 0);
    append(b, {0x0B});  // MessageEnd
    return b;
}

TEST(NrbfWriter, WritesTheExactLayoutOfTheSaveFile) {
    PlayerData pd = PlayerData::Fresh();
    pd.GameGold = 0x12345678;
    const Bytes golden = goldenFreshFile();
    // Writer and reader are each compared with the fixed bytes, so an error made the same way in
    // both cannot cancel out.
    EXPECT_EQ(NrbfWriter::encode(pd), golden);
    EXPECT_EQ(NrbfReader::decode(golden), pd);
}

TEST(NrbfWriter, NullArraysBecomeObjectNullWithoutArrayRecords) {
    PlayerData pd = NrbfTestStream::sample();
    pd.Owned.reset();
    pd.AttributeLevel.reset();
    const Bytes bytes = NrbfWriter::encode(pd);
    StreamSpec spec;
    // The builder's own default name differs from the writer's, so it has to be set for the bytes
    // to match.
    spec.libraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // With Owned null, ItemOwned is the first array written and takes id 3 in place of 4.
    spec.arrays[1].id = 3;  // the writer numbers only the arrays it writes
    EXPECT_EQ(bytes, NrbfTestStream::build(pd, spec));
    EXPECT_EQ(NrbfReader::decode(bytes), pd);
}

TEST(NrbfReader, RoundTripsEveryField) {
    const PlayerData pd = NrbfTestStream::sample();
    const auto back = NrbfReader::decode(NrbfWriter::encode(pd));
    ASSERT_TRUE(back.has_value());
    // Comparing field by field names the one that was lost or swapped, which a comparison of whole
    // records would not.
    EXPECT_EQ(back->Owned, pd.Owned);
    EXPECT_EQ(back->Equipped, pd.Equipped);
    EXPECT_EQ(back->GameGold, pd.GameGold);
    EXPECT_EQ(back->GameAttribute, pd.GameAttribute);
    EXPECT_EQ(back->GameDiamond, pd.GameDiamond);
    EXPECT_EQ(back->UnlockedStage, pd.UnlockedStage);
    EXPECT_EQ(back->Health, pd.Health);
    EXPECT_EQ(back->Attack, pd.Attack);
    EXPECT_EQ(back->Shield, pd.Shield);
    EXPECT_EQ(back->Stemina, pd.Stemina);
    EXPECT_EQ(back->LastPlayedStage, pd.LastPlayedStage);
    EXPECT_EQ(back->EquippedItem, pd.EquippedItem);
    EXPECT_EQ(back->ExCal, pd.ExCal);
    EXPECT_EQ(back->DHDBanner, pd.DHDBanner);
    EXPECT_EQ(back->sound, pd.sound);
    EXPECT_EQ(back->vibe, pd.vibe);
    EXPECT_EQ(back->Tutorialing, pd.Tutorialing);
    EXPECT_EQ(back->ItemOwned, pd.ItemOwned);
    EXPECT_EQ(back->AttributeLevel, pd.AttributeLevel);
}

struct Variant {
    const char* name;
    StreamSpec spec;
};

// Starts from the default spec, which is valid, so each case differs from a good stream only by
// its edit. The parameter is a plain function pointer, so the lambdas passed in cannot capture
// anything.
StreamSpec with(void (*edit)(StreamSpec&)) {
    StreamSpec s;
    edit(s);
    return s;
}

TEST(NrbfReader, AcceptsEveryValidEncodingOfTheClass) {
    const PlayerData pd = NrbfTestStream::sample();
    for (const testing::NamedSpec& v : NrbfTestStream::validVariants()) {
        SCOPED_TRACE(v.name);
        // The result is compared with the source record, so an encoding that is accepted but
        // misread fails too.
        EXPECT_EQ(NrbfReader::decode(NrbfTestStream::build(pd, v.spec)), pd);
    }
}

TEST(NrbfReader, NullAndOddLengthArraysAreReadAsTheyStand) {
    // The record check is a separate step; the format itself allows these.
    PlayerData pd = NrbfTestStream::sample();
    // Three different shapes: no array at all, an array of length 0, and one of three elements
    // where a usual record has twelve.
    pd.Owned.reset();
    pd.ItemOwned = std::vector<bool>{};
    pd.AttributeLevel = std::vector<int32_t>(3, -1);
    EXPECT_EQ(NrbfReader::decode(NrbfTestStream::build(pd)), pd);
    StreamSpec objectNull;
    // The form in the spec overrides the record: pd has its items, but the stream carries a null
    // in their place.
    objectNull.arrays[1].form = ArrayForm::Null;
    pd = NrbfTestStream::sample();
    const auto back = NrbfReader::decode(NrbfTestStream::build(pd, objectNull));
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->ItemOwned.has_value());
    EXPECT_EQ(back->Owned, pd.Owned);
}

std::vector<std::string> reordered() {
    auto n = NrbfTestStream::memberNames();
    // Swaps GameGold and GameAttribute. Both are Int32, so the types still fit and only the check
    // of the names can refuse the stream.
    std::swap(n[2], n[3]);
    return n;
}
std::vector<std::string> withoutVibe() {
    auto n = NrbfTestStream::memberNames();
    // Index 15 is vibe, counting Owned as 0.
    n.erase(n.begin() + 15);
    return n;
}
// Writes seven bits per byte, lowest first, with the high bit set on all but the last. 300 in two
// bytes gives 0xAC, 0x02. The caller chooses the byte count, so a value can be padded, and bits
// that do not fit are dropped.
std::vector<uint8_t> lengthPrefix(uint64_t v, int bytes) {
    std::vector<uint8_t> b;
    for (int i = 0; i < bytes; ++i, v >>= 7)
        b.push_back(static_cast<uint8_t>((v & 0x7F) | (i + 1 < bytes ? 0x80 : 0)));
    return b;
}

// Overwrites in place without moving what follows, so at plus the length of the new bytes must
// stay within b. The copy taken by value leaves the caller's stream intact for the next case.
Bytes replaced(Bytes b, size_t at, const Bytes& with) {
    std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
    return b;
}

TEST(NrbfReader, RejectsStreamsThatAreNotThisClass) {
    const Variant variants[] = {
        {"wrong class name", with([](StreamSpec& s) { s.className = "PlayerDatb"; })},
        {"class with a namespace", with([](StreamSpec& s) { s.className = "Game.PlayerData"; })},
        {"members reordered", with([](StreamSpec& s) { s.memberNames = reordered(); })},
        {"member missing", with([](StreamSpec& s) { s.memberNames = withoutVibe(); })},
        {"member count says 20", with([](StreamSpec& s) { s.memberCount = 20; })},
        {"member count negative", with([](StreamSpec& s) { s.memberCount = -5; })},
        {"member count huge", with([](StreamSpec& s) { s.memberCount = 0x7FFFFFFF; })},
        {"Owned declared Int32[]", with([](StreamSpec& s) {
             // The first code is 8, Int32, where the class has 1, Boolean; the rest are as they
             // should be.
             s.additionalInfos = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 1, 1, 1, 1, 1, 8};
         })},
        {"Equipped declared Object", with([](StreamSpec& s) {
             // The second code is 2, Object, where Equipped needs 0, Primitive.
             s.binaryTypes = {7, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7};
         })},
        {"Owned record holds Int32", with([](StreamSpec& s) { s.arrays[0].elementType = 8; })},
        {"AttributeLevel record holds Boolean", with([](StreamSpec& s) { s.arrays[2].elementType = 1; })},
        {"AttributeLevel record holds Int64", with([](StreamSpec& s) { s.arrays[2].elementType = 9; })},
        {"array length negative", with([](StreamSpec& s) { s.arrays[1].declaredLength = 0xFFFFFFFF; })},
        {"array length huge", with([](StreamSpec& s) { s.arrays[2].declaredLength = 0x7FFFFFFF; })},
        {"array length one too many", with([](StreamSpec& s) { s.arrays[2].declaredLength = 13; })},
        {"BinaryArray length huge", with([](StreamSpec& s) {
             // This form has a length field in a record of its own kind, so its limit needs a case
             // apart from the plain arrays.
             s.arrays[1].form = ArrayForm::BinaryArrayRef;
             s.arrays[1].declaredLength = 0x7FFFFFFF;
         })},
        {"reference to nothing", with([](StreamSpec& s) { s.arrays[0].refId = 99; })},
        {"reference to the record itself", with([](StreamSpec& s) { s.arrays[0].refId = 1; })},
        {"reference to id 0", with([](StreamSpec& s) { s.arrays[0].refId = 0; })},
        {"two members share an array", with([](StreamSpec& s) { s.arrays[1].refId = 3; })},
        {"duplicate object id", with([](StreamSpec& s) { s.arrays[2].id = 3; })},
        {"array id equals the record's", with([](StreamSpec& s) { s.arrays[1].id = 1; })},
        {"root is not the record", with([](StreamSpec& s) { s.headerRootId = 3; })},
        {"unknown library", with([](StreamSpec& s) { s.classLibraryId = 7; })},
        {"version 2", with([](StreamSpec& s) { s.majorVersion = 2; })},
        {"no MessageEnd", with([](StreamSpec& s) { s.messageEnd = false; })},
        {"bytes after MessageEnd", with([](StreamSpec& s) { s.trailing = {0}; })},
        {"a second stream after MessageEnd",
         with([](StreamSpec& s) { s.trailing = NrbfWriter::encode(PlayerData::Fresh()); })},
    };
    const PlayerData pd = NrbfTestStream::sample();
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        // Only the absence of a record is checked, so a case does not show which rule refused it.
        // That is why each one departs from the valid layout in a single respect.
        EXPECT_FALSE(NrbfReader::decode(NrbfTestStream::build(pd, v.spec)).has_value());
    }
}

TEST(NrbfReader, RejectsDamagedRecords) {
    const Bytes good = NrbfWriter::encode(NrbfTestStream::sample());
    // Both offsets point at a length byte. Past the library name come the class record's type byte
    // and 4-byte id, hence the 5. With the 70-character name, className is 22 + 70 + 1 + 5 = 98,
    // and className - 5 is the type byte of the class record.
    const size_t libraryName = 22, className = libraryName + good[libraryName] + 1 + 5;
    // Counted back from the end: the closing byte, then three array records with 10 bytes of head
    // each and 48, 50 and 6 bytes of values. The class record ends just before it with two
    // references of 5 bytes, so ownedRecord - 10 is the one for ItemOwned, - 5 the one for
    // AttributeLevel, and - 11 the Tutorialing byte.
    const size_t ownedRecord = good.size() - 1 - (10 + 48) - (10 + 50) - (10 + 6);
    // Guards the arithmetic above: if the sample's array lengths change, the cases below would
    // damage the wrong bytes and might pass for the wrong reason.
    ASSERT_EQ(good[ownedRecord], 0x0F);
    // A complete Boolean array of one element under id 9, which no member refers to.
    const Bytes extraArray = {0x0F, 9, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    Bytes unreferenced = good;
    // Inserted before the last byte, so the stream still ends properly and the extra record is its
    // only flaw.
    unreferenced.insert(unreferenced.end() - 1, extraArray.begin(), extraArray.end());

    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 17)},
        {"library name runs past the end", replaced(good, libraryName, {0xFF, 0xFF, 0x03})},
        {"library name length of five bytes past 2^31",
         replaced(good, libraryName, lengthPrefix(0xFFFFFFFFull, 5))},
        {"library name length of six bytes",
         replaced(good, libraryName, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00})},
        {"class name length past the end", replaced(good, className, lengthPrefix(0x7FFFFFFF, 5))},
        {"Boolean byte 2", replaced(good, good.size() - 1 - 48 - 10 - 50 - 10 - 6, {2})},
        {"Boolean member byte 0xFF", replaced(good, ownedRecord - 11, {0xFF})},
        {"ClassWithId instead of the class", replaced(good, className - 5, {0x01})},
        {"SystemClassWithMembersAndTypes", replaced(good, className - 5, {0x04})},
        {"ArraySingleObject", replaced(good, ownedRecord, {0x10})},
        {"ArraySingleString", replaced(good, ownedRecord, {0x11})},
        {"BinaryObjectString", replaced(good, ownedRecord, {0x06})},
        {"ObjectNullMultiple256 for a member", replaced(good, ownedRecord - 10, {0x0D})},
        {"MemberPrimitiveTyped for an array member", replaced(good, ownedRecord - 5, {0x08})},
        {"MethodCall", replaced(good, ownedRecord, {0x15})},
        {"unused array record", unreferenced},
        {"library before MessageEnd",
         [&] {
             Bytes b = good;
             const Bytes lib = {0x0C, 7, 0, 0, 0, 1, 'x'};
             // The record is complete and its id 7 is new, so only its place after the arrays is
             // wrong.
             b.insert(b.end() - 1, lib.begin(), lib.end());
             return b;
         }()},
        {"duplicate library id",
         [&] {
             Bytes b = good;
             const Bytes lib = {0x0C, 2, 0, 0, 0, 1, 'x'};
             // Placed right before the class record, where a library record may stand, so that the
             // repeated id 2 is the only thing wrong.
             b.insert(b.begin() + static_cast<long>(className) - 5, lib.begin(), lib.end());
             return b;
         }()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(NrbfReader::decode(bytes).has_value());
    }
}

TEST(NrbfReader, RejectsEveryTruncation) {
    // The three forms put the array data in different places and records, so a cut falls in
    // different parts of the parser.
    for (const ArrayForm form : {ArrayForm::Reference, ArrayForm::Inline, ArrayForm::BinaryArrayRef}) {
        StreamSpec spec;
        for (auto& a : spec.arrays) a.form = form;
        const Bytes good = NrbfTestStream::build(NrbfTestStream::sample(), spec);
        // The whole stream must be readable, or the loop below would pass without proving anything
        // about the cuts.
        ASSERT_TRUE(NrbfReader::decode(good).has_value());
        // Starts at the empty prefix and stops one byte short of the full stream, so even a
        // missing final byte is covered.
        for (size_t n = 0; n < good.size(); ++n)
            ASSERT_FALSE(NrbfReader::decode(std::span(good.data(), n)).has_value()) << "prefix of " << n;
    }
}

// Whatever a damaged file holds, what the reader accepts must be a record the writer writes back
// the same way: the reader never invents values.
TEST(NrbfReader, AnySingleByteChangeIsRejectedOrReadConsistently) {
    const Bytes good = NrbfWriter::encode(NrbfTestStream::sample());
    for (size_t at = 0; at < good.size(); ++at) {
        // The values include record types (0x0B ends the stream, 0x0C is a library, 0x0F an
        // array), both valid Booleans, and 0x7F and 0x80 on either side of the continuation bit in
        // length prefixes.
        for (int v : {0x00, 0x01, 0x02, 0x07, 0x0B, 0x0C, 0x0F, 0x7F, 0x80, 0xFF}) {
            Bytes b = good;
            b[at] = static_cast<uint8_t>(v);
            const auto pd = NrbfReader::decode(b);
            // Being accepted is no error: a changed byte inside a number simply gives another
            // number. The comparison is between optionals, so a second decode that fails counts as
            // a difference.
            if (pd) {
                ASSERT_EQ(NrbfReader::decode(NrbfWriter::encode(*pd)), pd) << "byte " << at << " = " << v;
            }
        }
    }
}

TEST(NrbfReader, RandomBytesAreRejected) {
    // A fixed seed gives the same streams on every run, so a failure can be repeated.
    std::mt19937 rng(12345);
    const Bytes good = NrbfWriter::encode(PlayerData::Fresh());
    // In odd rounds 40 real bytes cover the header, the library record's type, id and length byte,
    // and the first 17 characters of its name. The random bytes begin inside the name.
    for (int i = 0; i < 2000; ++i) {
        // Lengths run from 0 to 599, so empty input can occur as well.
        Bytes b(rng() % 600);
        for (auto& x : b) x = static_cast<uint8_t>(rng());
        // Half of them start like a real file, so the parser gets past the header.
        if (i % 2 && b.size() > 40) std::copy(good.begin(), good.begin() + 40, b.begin());
        EXPECT_FALSE(NrbfReader::decode(b).has_value());
    }
}

}  // namespace
}  // namespace game
