// The browser build's catalogue reader: catalogues msgfmt writes, in either byte order, and damaged or
// hostile files refused with a reason (run under the sanitizers, a read past the end shows).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/text/MoCatalogue.h"

namespace mo_catalogue_test {

namespace fs = std::filesystem;
using engine::MoCatalogue;
using engine::PluralRule;

// These tests turn .po text into .mo bytes with msgfmt, which must be on the path, and pass them
// to MoCatalogue::parse. compile() builds the good catalogue, swapped() rewrites its words in the
// other byte order, and expectEntries() asks both for the same texts. The refusal test edits
// single words of the good bytes with setWord() and expects a null result and an error text.
// PluralRule, which picks the form for a count, is also tested alone on rule strings. These
// entries cover a plain text, a plural, a context and an empty translation.
const char* kEntries =
    "msgid \"전투\"\nmsgstr \"Battle\"\n\n"
    "msgid \"{}초 남음\"\nmsgid_plural \"{}초 남음\"\nmsgstr[0] \"{} second left\"\nmsgstr[1] \"{} seconds left\"\n\n"
    "msgctxt \"메뉴\"\nmsgid \"시작\"\nmsgstr \"Start\"\n\n"
    "msgid \"빈 번역\"\nmsgstr \"\"\n";

// `entries` compiled by msgfmt under a header with `pluralForms`.
std::vector<char> compile(const std::string& entries, const std::string& pluralForms = "nplurals=2; plural=(n != 1);",
                          const std::string& charset = "UTF-8") {
    // Calls within one test share this directory name, which works because each call removes the
    // directory before it returns.
    const fs::path dir = fs::temp_directory_path() /
                         ("brasswick-mo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before msgfmt reads it.
    std::ofstream(dir / "en.po") << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=" << charset
                                 << "\\n\"\n\"Plural-Forms: " << pluralForms << "\\n\"\n\n"
                                 << entries;
    // msgfmt runs without its check option, so the refusal test can compile headers with a bad
    // plural rule and still get a file to parse.
    const std::string cmd = "msgfmt -o '" + (dir / "en.mo").string() + "' '" + (dir / "en.po").string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir / "en.mo", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    return bytes;
}

// Copies four bytes rather than casting the pointer, since a char buffer promises no alignment for
// a uint32_t. The caller must keep at + 4 within the buffer.
uint32_t word(const std::vector<char>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;  // msgfmt writes the machine's order, and the tests run on little-endian machines
}
void setWord(std::vector<char>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// The same catalogue with every word in the other byte order (header, both tables, the hash table).
std::vector<char> swapped(std::vector<char> b) {
    // The counts and offsets are read before anything is swapped, because afterwards they would no
    // longer make sense on this machine.
    const uint32_t n = word(b, 8), originals = word(b, 12), translations = word(b, 16);
    const uint32_t hashSize = word(b, 20), hashAt = word(b, 24);
    // The offsets are collected first and each word is swapped once; a second swap would restore
    // it. The header is seven words. Both tables hold a length and an offset for each of the n
    // strings, so 2 * n words apiece. The strings are bytes and stay as they are.
    std::vector<size_t> words;
    for (size_t i = 0; i < 7; ++i) words.push_back(i * 4);
    for (uint32_t i = 0; i < 2 * n; ++i) {
        words.push_back(originals + i * 4);
        words.push_back(translations + i * 4);
    }
    for (uint32_t i = 0; i < hashSize; ++i) words.push_back(hashAt + i * 4);
    // Exchanges the outer and the inner pair, so the bytes 12 34 56 78 become 78 56 34 12.
    for (size_t at : words) std::swap(b[at], b[at + 3]), std::swap(b[at + 1], b[at + 2]);
    return b;
}

// The arguments are context, msgid and, optionally, a count. The count goes through the rule n !=
// 1: 1 gives form 0, while 0 and 7 give form 1. For the singular entry a count of 2 asks for form
// 1, which it lacks, so the result is null and not the first form.
void expectEntries(const MoCatalogue& mo) {
    EXPECT_STREQ(mo.get(nullptr, "전투"), "Battle");
    EXPECT_STREQ(mo.get(nullptr, "{}초 남음"), "{} second left") << "a plural entry's first form";
    EXPECT_STREQ(mo.get(nullptr, "{}초 남음", 1), "{} second left");
    EXPECT_STREQ(mo.get(nullptr, "{}초 남음", 0), "{} seconds left");
    EXPECT_STREQ(mo.get(nullptr, "{}초 남음", 7), "{} seconds left");
    EXPECT_STREQ(mo.get(nullptr, "전투", 1), "Battle");
    EXPECT_EQ(mo.get(nullptr, "전투", 2), nullptr) << "a singular entry has no second form";
    EXPECT_STREQ(mo.get("메뉴", "시작"), "Start");
    EXPECT_EQ(mo.get(nullptr, "시작"), nullptr) << "an entry in a context is not found without it";
    EXPECT_EQ(mo.get(nullptr, "없는 말"), nullptr);
    EXPECT_EQ(mo.pluralForms(), 2u);
}

TEST(MoCatalogue, ReadsWhatMsgfmtWritesInEitherByteOrder) {
    const std::vector<char> little = compile(kEntries);
    // 28 bytes is the seven-word header that swapped() reads, so this must hold before it is
    // called.
    ASSERT_GT(little.size(), 28u);
    for (const auto& bytes : {little, swapped(little)}) {
        std::string error;
        const auto mo = MoCatalogue::parse(bytes, error);
        ASSERT_TRUE(mo) << error;
        expectEntries(*mo);
    }
}

TEST(MoCatalogue, ReadsTheGameCatalogue) {
    // Reads the catalogue generated for the game, so that file must exist. If it does not, the
    // vector is empty and the parse assertion below fails with its reason.
    std::ifstream in(std::string(BRASSWICK_GENERATED_ASSETS) + "/locale/en/LC_MESSAGES/brasswick.mo", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto mo = MoCatalogue::parse(bytes, error);
    ASSERT_TRUE(mo) << error;
    EXPECT_GT(mo->size(), 100u);
    EXPECT_STREQ(mo->get(nullptr, "광고"), "AD");
    const char* id = "{}초 후 보상 · 건너뛰면 보상이 없습니다";
    EXPECT_STREQ(mo->get(nullptr, id, 1), "Reward in {} second · skipping gives no reward");
    EXPECT_STREQ(mo->get(nullptr, id, 3), "Reward in {} seconds · skipping gives no reward");
}

TEST(MoCatalogue, RefusesDamagedOrHostileFiles) {
    const std::vector<char> good = compile(kEntries);
    // A table entry is 8 bytes, a length and then an offset, so second is the length word and
    // second + 4 the offset word.
    const uint32_t second = word(good, 12) + 8;  // the second original (the first is the header's "")
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    std::vector<Case> cases;
    // Each case changes one word of a fresh copy, so a refusal can be traced to that word.
    auto with = [&](const char* what, size_t at, uint32_t v) {
        std::vector<char> b = good;
        setWord(b, at, v);
        cases.push_back({what, b});
    };
    cases.push_back({"empty", {}});
    with("not the magic number", 0, 0x12345678);
    with("another revision", 4, 1);
    with("more strings than the file holds", 8, 0xffffffff);
    with("the originals' table past the end", 12, static_cast<uint32_t>(good.size()) - 4);
    // Near the top of 32 bits the end of the table wraps: 0xfffffff0 + 16 is 0, which would look
    // like a valid end if it were added up in 32 bits. The length 0xffffffff below tests the same
    // for a string.
    with("the translations' table past the end", 16, 0xfffffff0);
    with("a string's offset past the end", second + 4, static_cast<uint32_t>(good.size()) + 10);
    with("a string's length past the end", second, 0xffffffff);
    with("a string ending where the file does", second + 4, static_cast<uint32_t>(good.size()) - 1);
    {
        std::vector<char> b = good;
        // The stored length leaves out the closing NUL, so offset + length is the place of the NUL
        // itself.
        b[word(b, second + 4) + word(b, second)] = 'x';  // its closing NUL
        cases.push_back({"a string without its NUL", b});
    }
    cases.push_back({"a rule that is not an expression", compile(kEntries, "nplurals=2; plural=n !! 1;")});
    cases.push_back({"no plural rule", compile(kEntries, "nplurals=2;")});
    // The entry is plain ASCII, so the charset named in the header is what gets this file refused.
    cases.push_back({"not UTF-8", compile("msgid \"a\"\nmsgstr \"b\"\n", "nplurals=2; plural=(n != 1);", "ISO-8859-1")});
    // Every cut of a good file: its strings come last, so each loses at least a string's end.
    for (size_t size = 0; size < good.size(); size += 7)
        cases.push_back({"truncated", std::vector<char>(good.begin(), good.begin() + static_cast<long>(size))});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(MoCatalogue::parse(c.bytes, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Forms are worked out as C would, with one addition: dividing by zero, or taking the remainder,
// gives 0 instead of stopping the program. In the three-form rule, 22 ends in 2 and 22 >= 20, so
// it gets form 1. 112 also ends in 2, but its n%100 is 12, neither below 10 nor at least 20, so it
// falls to form 2.
TEST(PluralRule, EvaluatesTheCForms) {
    struct Case {
        const char* rule;
        std::vector<std::pair<unsigned long, unsigned long>> forms;  // n -> form
    } cases[] = {
        {"(n != 1)", {{0, 1}, {1, 0}, {2, 1}, {1000000000, 1}}},
        {"0", {{0, 0}, {1, 0}, {5, 0}}},
        {"n>1", {{0, 0}, {1, 0}, {2, 1}}},
        {"!(n == 1)", {{1, 0}, {3, 1}}},
        {"n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2",
         {{1, 0}, {3, 1}, {5, 2}, {13, 2}, {22, 1}, {112, 2}}},
        {"n%10==1 && n%100!=11 ? 0 : n != 0 ? 1 : 2", {{0, 2}, {1, 0}, {11, 1}, {21, 0}}},
        {"(n==1) ? 0 : (n==2) ? 1 : (n>=3 && n<=10) ? 2 : 3", {{1, 0}, {2, 1}, {7, 2}, {11, 3}}},
        {"n / 0 + n % 0", {{5, 0}}},
        {"n*2-1", {{3, 5}}},
    };
    for (const Case& c : cases) {
        const auto rule = PluralRule::parse(c.rule);
        ASSERT_TRUE(rule) << c.rule;
        for (const auto& [n, form] : c.forms) EXPECT_EQ(rule->evaluate(n), form) << c.rule << " n=" << n;
    }
}

TEST(PluralRule, RefusesWhatIsNotAnExpression) {
    // This and the sum below are well-formed C expressions, refused for their size: 500 nested
    // parentheses, and 400 additions in a row. The limits bound how deep and how long a rule from
    // a file can get.
    std::string deep(500, '(');
    deep += "n" + std::string(500, ')');
    std::string wide = "n";
    for (int i = 0; i < 400; ++i) wide += "+n";
    for (const std::string& rule : {std::string(), std::string("n +"), std::string("(n"), std::string("n = 1"),
                                    std::string("x"), std::string("n != 1)"), std::string("n ? 1"),
                                    std::string("n | 1"), std::string("99999999999 * n"), deep, wide}) {
        EXPECT_FALSE(PluralRule::parse(rule)) << rule.substr(0, 40);
    }
}

}  // namespace mo_catalogue_test
