// Texts shown through a catalogue compiled by msgfmt: exact entries, numbers and plural forms, and a
// catalogue that is missing or broken leaving Korean with a log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/UIText.h"
#include "engine/text/Composed.h"
#include "engine/text/Translator.h"

namespace {

namespace fs = std::filesystem;

// The fixture lays out a locale folder, compiles .po text into it with msgfmt and points a
// Translator at its root. setLanguage("en") loads the catalogue, and shown() then maps a Korean
// text to what the player sees, either by looking up the text or from the pieces it was composed
// of. Texts that stay Korean for lack of an entry collect in missed(). The tests without the
// fixture cover the parts around this: filling a format, an element keeping its pieces, and
// choosing a language.
class TranslatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("brasswick-locale-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an earlier run may have left under the same seed and test name, so a stale
        // catalogue cannot be loaded.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "en" / "LC_MESSAGES");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A Translator is given only the root folder and the language, so the file must lie at exactly
    // this place below them.
    fs::path mo() const { return dir_ / "en" / "LC_MESSAGES" / "brasswick.mo"; }
    // Compiles `entries` with the same tool the build uses.
    void compile(const std::string& entries) {
        const fs::path po = dir_ / "en.po";
        std::ofstream(po) << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                             "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
                          << entries;
        const std::string cmd = "msgfmt -o '" + mo().string() + "' '" + po.string() + "'";
        // A fatal failure returns from compile() only, not from the test that called it. The
        // test's own assertion on setLanguage stops it then.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    fs::path dir_;
    // A Translator is given a pointer to this log. As a member of the fixture it outlives the
    // translators the tests create.
    engine::Log log_;
};

TEST_F(TranslatorTest, ShowsEntriesNumbersAndPluralsAndLeavesTheRest) {
    compile(
        "msgid \"전투\"\nmsgstr \"Battle\"\n\n"
        "msgid \"{}초 남음\"\nmsgid_plural \"{}초 남음\"\nmsgstr[0] \"{} second left\"\nmsgstr[1] \"{} seconds left\"\n\n"
        "msgid \"{}골드로 {}개 구매\"\nmsgstr \"Buy {1} for {0} gold\"\n\n"
        "msgid \"<#S04040>공격력</color> {}\"\nmsgstr \"<#S04040>Attack</color> {}\"\n\n"
        "msgid \"줄\\r\\n바꿈\"\nmsgstr \"line\\r\\nbreak\"\n");
    engine::Translator t(dir_.string(), &log_);
    EXPECT_EQ(t.shown("전투"), "전투") << "Korean until a language is chosen";
    ASSERT_TRUE(t.setLanguage("en"));
    EXPECT_EQ(t.language(), "en");
    // "12초 남음" is found under "{}초 남음": its number stands for the place, 12 picks the second form,
    // and the number is put back to give "12 seconds left". In "300골드로 2개 구매" the numbers are 300
    // and 2, so "Buy {1} for {0} gold" becomes "Buy 2 for 300 gold".
    struct Case {
        const char* korean;
        const char* shown;
    } cases[] = {
        {"전투", "Battle"},
        {"1초 남음", "1 second left"},
        {"12초 남음", "12 seconds left"},
        {"0초 남음", "0 seconds left"},
        // "{1}" and "{0}" take the numbers by their place in the Korean text.
        {"300골드로 2개 구매", "Buy 2 for 300 gold"},
        // Digits inside a colour tag are part of the tag, not a number.
        {"<#S04040>공격력</color> 15", "<#S04040>Attack</color> 15"},
        {"줄\r\n바꿈", "line\r\nbreak"},
        {"없는 글", "없는 글"},
        {"Stage 1-1", "Stage 1-1"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(t.shown(c.korean), c.shown) << c.korean;
    ASSERT_TRUE(t.setLanguage("ko"));
    EXPECT_EQ(t.shown("전투"), "전투");
    // Texts without an entry were shown above, so this also checks that a miss does not write to
    // the log.
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(TranslatorTest, AMissingOrBrokenCatalogueLeavesKoreanWithALogLine) {
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
    } cases[] = {{"missing", nullptr}, {"empty", ""}, {"not a catalogue", "this is not a .mo file at all, no"}};
    for (const Case& c : cases) {
        // The cases share one path, so the file of the case before must go first; the "missing"
        // case then has nothing to load.
        fs::remove(mo());
        if (c.bytes) std::ofstream(mo(), std::ios::binary) << c.bytes;
        // Cleared for each case, so the count of one line below belongs to this case alone.
        log_.clear();
        engine::Translator t(dir_.string(), &log_);
        EXPECT_FALSE(t.setLanguage("en")) << c.name;
        // A failed switch must leave the translator in Korean, not in a language without texts.
        EXPECT_EQ(t.language(), "ko") << c.name;
        EXPECT_EQ(t.shown("전투"), "전투") << c.name;
        ASSERT_EQ(log_.lines().size(), 1u) << c.name;
        EXPECT_NE(log_.lines().front().find("showing Korean"), std::string::npos) << log_.lines().front();
    }
}

// A plain "{}" takes the next argument by a count of its own, which numbered places do not move.
// In "{0} {3} {}" with one argument, {0} gives "a", {3} stays, and {} still starts at the first
// argument and gives "a" again.
TEST(ComposedText, FillTakesPlacesInOrderOrByNumber) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* text;
    } cases[] = {
        {"{0}의 {1}", {"왕", "검"}, "왕의 검"},
        {"{1} of the {0}", {"King", "Sword"}, "Sword of the King"},
        {"{} and {}", {"a", "b"}, "a and b"},
        {"{0}{0}", {"x"}, "xx"},
        // A place without an argument stays as written rather than reading past the arguments.
        {"{0} {3} {}", {"a"}, "a {3} a"},
        {"no places", {"a"}, "no places"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::fill(c.format, c.args), c.text) << c.format;
}

// A rule of its own: the second piece only where the first is "yes".
std::string whenYes(const std::string& format, const std::vector<std::string>& args) {
    // The size is checked before args[0] is read. The result depends on the format and the first
    // piece being equal, so both must be in the same language: "예" with "예" gives "예!", "yes" with
    // "yes" gives "yes!", but a mix would lose the second piece.
    return args.size() == 2 && args[0] == format ? format + args[1] : format;
}

// The catalogue has both the pieces and the finished text "왕의 검", with different translations, so
// the result shows which way was taken: pieces win when they are passed.
TEST_F(TranslatorTest, ComposedTextsShowTheirPiecesTranslatedAndTheMissesAreListed) {
    compile(
        "msgid \"{0}의 {1}\"\nmsgstr \"{1} of the {0}\"\n\n"
        "msgid \"왕\"\nmsgstr \"King\"\n\n"
        "msgid \"검\"\nmsgstr \"Sword\"\n\n"
        "msgid \"예\"\nmsgstr \"yes\"\n\n"
        "msgid \"왕의 검\"\nmsgstr \"a whole entry\"\n\n"
        "msgid \"한국어\"\nmsgstr \"한국어\"\n");
    engine::Translator t(dir_.string(), &log_);
    ASSERT_TRUE(t.setLanguage("en"));
    struct Case {
        engine::Composed pieces;
        const char* korean;
        const char* shown;
    } cases[] = {
        {{"{0}의 {1}", {"왕", "검"}}, "왕의 검", "Sword of the King"},
        // Numbers and colour tags have no entries: they pass as they are.
        {{"{0}의 {1}", {"<#FF0000>", "12"}}, "<#FF0000>의 12", "12 of the <#FF0000>"},
        {{"{0}의 {1}", {"왕", "창"}}, "왕의 창", "창 of the King"},
        // The rule runs on the translated pieces: the Korean format "예" meets the translated "yes".
        {{"예", {"예", "!"}, whenYes}, "예!", "yes!"},
        // An empty piece stays empty (the empty msgid is the catalogue's header).
        {{"{0}{1}", {"", "왕"}}, "왕", "King"},
    };
    for (const Case& c : cases) {
        // The Korean text is built by the same pieces and rule, so this checks the composition
        // before its translation.
        EXPECT_EQ(c.pieces.text(), c.korean);
        EXPECT_EQ(t.shown(c.pieces.text(), &c.pieces), c.shown) << c.korean;
    }
    EXPECT_EQ(t.shown("왕의 검", nullptr), "a whole entry") << "without pieces the whole text is looked up";
    // "창" has no entry, so "왕의 창" is listed, under the full Korean text and not under the piece.
    // The text made of a colour tag and a number is not listed.
    EXPECT_EQ(t.missed(), (std::set<std::string>{"왕의 창"})) << "only the text that still reads Korean";
    // Called for its effect on missed(); the text it returns is not needed.
    t.shown("없는 글");
    EXPECT_EQ(t.missed().count("없는 글"), 1u);
    EXPECT_EQ(t.shown("한국어"), "한국어");
    EXPECT_EQ(t.missed().count("한국어"), 0u) << "an entry that answers in Korean on purpose";
    ASSERT_TRUE(t.setLanguage("ko"));
    EXPECT_EQ(t.shown("왕의 검", &cases[0].pieces), "왕의 검") << "Korean shows the element's own text";
    // Changing the language empties the list, so it holds misses of the current language only.
    EXPECT_TRUE(t.missed().empty());
}

TEST(ComposedText, AnElementKeepsItsPiecesOnlyUntilItsTextIsWrittenOtherwise) {
    engine::UIText text;
    text.compose({"{0}의 {1}", {"왕", "검"}});
    EXPECT_EQ(text.text, "왕의 검");
    ASSERT_NE(text.pieces(), nullptr);
    EXPECT_EQ(text.pieces()->args.size(), 2u);
    text.setText("다른 글");
    EXPECT_EQ(text.pieces(), nullptr) << "setText";
    text.compose({"{0}", {"왕"}});
    // This assigns the field without calling setText, and the old pieces must still not be
    // returned, or the translator would show the former text.
    text.text = "직접 쓴 글";
    EXPECT_EQ(text.pieces(), nullptr) << "a text written straight into the field";
}

// The player's order decides: "de" is passed over because the game lacks it, and "en" wins over
// "ko" because it comes first. A list with no match, or an empty one, gives "ko".
TEST(TranslatorChoice, TheFirstPreferredLanguageTheGameHasElseKorean) {
    using engine::Translator;
    EXPECT_EQ(Translator::fromPreferred({"de", "en", "ko"}), "en");
    EXPECT_EQ(Translator::fromPreferred({"ko", "en"}), "ko");
    EXPECT_EQ(Translator::fromPreferred({"fr", "ja"}), "ko");
    EXPECT_EQ(Translator::fromPreferred({}), "ko");
}

}  // namespace
