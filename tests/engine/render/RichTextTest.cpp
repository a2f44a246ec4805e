/*
 * Checks how text with colour tags is split into runs. Each Case pairs an input with the runs it
 * should give, written with the helpers plain and tinted, and the parameterised test parses the
 * input and compares run by run. A last test covers parsing with tags switched off and the removal
 * of tags from a string.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using engine::Color;
using engine::RichRun;
using engine::RichText;

// Takes colour bytes as written in a tag and scales them to 0..1; alpha is 255 when the tag has
// six digits.
Color rgb(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
RichRun plain(std::string t) {
    return {std::move(t), false, {}};
}
RichRun tinted(std::string t, Color c) {
    return {std::move(t), true, c};
}

struct Case {
    const char* input;
    std::vector<RichRun> runs;
};

// Failure messages show the input text rather than the case's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class RichTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTable, SplitsIntoColouredRuns) {
    const Case& c = GetParam();
    auto runs = RichText::parse(c.input);
    // Stops on a different count, since the loop indexes both lists with the same i.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input << " run " << i;
        EXPECT_EQ(runs[i].tinted, c.runs[i].tinted) << c.input << " run " << i;
        // An untinted run's colour is not part of what it promises, so it is left unchecked.
        if (c.runs[i].tinted) {
            EXPECT_FLOAT_EQ(runs[i].color.r, c.runs[i].color.r) << c.input;
            EXPECT_FLOAT_EQ(runs[i].color.g, c.runs[i].color.g) << c.input;
            EXPECT_FLOAT_EQ(runs[i].color.b, c.runs[i].color.b) << c.input;
            EXPECT_FLOAT_EQ(runs[i].color.a, c.runs[i].color.a) << c.input;
        }
    }
}

// A tag needs six or eight characters and a closing bracket, so "<#12345>" and the unfinished
// "<#FF0000" stay text. In "<#S04040>" the S reads as F, giving a red of 0xF0. "</>" does not end
// a colour: it stays in the tinted run as text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTable,
    ::testing::Values(Case{"", {}}, Case{"plain", {plain("plain")}},
                      Case{"<#FF0000>red", {tinted("red", rgb(255, 0, 0))}},
                      Case{"a<#00ff00>b", {plain("a"), tinted("b", rgb(0, 255, 0))}},
                      Case{"<#11223344>x", {tinted("x", rgb(0x11, 0x22, 0x33, 0x44))}},
                      // Stray letters in a colour read as F.
                      Case{"<#S04040>x", {tinted("x", rgb(0xF0, 0x40, 0x40))}},
                      Case{"<#4040SO>x", {tinted("x", rgb(0x40, 0x40, 0xFF))}},
                      // Anything else in angle brackets is text.
                      Case{"<BOSS> comes", {plain("<BOSS> comes")}}, Case{"<#12345>x", {plain("<#12345>x")}},
                      Case{"<#FF0000", {plain("<#FF0000")}},
                      Case{"a<b<#0000FF>c", {plain("a<b"), tinted("c", rgb(0, 0, 255))}},
                      // Hangul passes through whole, before, inside and after tags.
                      Case{"공격력 <#FFD700>+15</>", {plain("공격력 "), tinted("+15</>", rgb(255, 215, 0))}},
                      Case{"<#가나>보스", {plain("<#가나>보스")}},
                      // A repeated colour does not split the run; a tag at the end leaves no empty run.
                      Case{"<#FF0000>a<#FF0000>b<#00FF00>", {tinted("ab", rgb(255, 0, 0))}}));

TEST(RichText, DisabledKeepsTagsAsText) {
    auto runs = RichText::parse("<#FF0000>red", false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<#FF0000>red");
    EXPECT_FALSE(runs[0].tinted);
    // Only colour tags are removed; other words in angle brackets stay.
    EXPECT_EQ(RichText::plain("x<#FF0000>y<BOSS>"), "xy<BOSS>");
}

}  // namespace
