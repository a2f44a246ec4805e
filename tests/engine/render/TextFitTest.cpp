// A text larger than its box: shrunk to the largest size that fits (never under the floor), wrapped
// where the box has room for two lines, cut with "…" as the last resort; a text that fits is untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextFit.h"
#include "engine/render/UIText.h"

namespace {

using engine::TextFit;

TEST(TextFit, TheFloorIsSixtyPercentButNotUnderFourteenPixels) {
    struct Case {
        // Six tenths of the size rounded up, raised to 14, but never above the size itself: 24
        // gives 14.4 and so 15, 20 gives 12 and so 14, and 10 stays 10.
        int size, floor;
    } cases[] = {{40, 24}, {30, 18}, {24, 15}, {20, 14}, {14, 14}, {10, 10}};
    for (const Case& c : cases) EXPECT_EQ(TextFit::floorSize(c.size), c.floor) << c.size;
}

TEST(TextFit, ShrinksThenWrapsThenCutsAsTheBoxAllows) {
    rendertest::Fixture fx;
    engine::TextCache& cache = fx.renderer->texts();
    auto measure = [&](const std::string& t, int size, int wrap) { return cache.measure(t, size, false, true, wrap); };
    const std::string longLine = "Needs the unit before it";
    // The boxes are shares of this measured width, so the cases do not depend on the font's
    // metrics. The floor for 30 is 18, about six tenths of the width: a box of 0.8 can be met by
    // shrinking, one of 0.3 cannot.
    const int oneLine = cache.measure(longLine, 30, false, true, 0).width;
    struct Case {
        const char* name;
        std::string text;
        int size, wrap;
        float w, h;
        // A result counts as wrapped when it has a wrap width, whether fit() chose it or the
        // element brought it. In the last case cut and fits are both false: when the ellipsis
        // alone is too wide, the text comes back whole and is reported as not fitting.
        bool sameSize, wrapped, cut, fits;
    } cases[] = {
        {"fits as written", "가방", 30, 0, 200, 40, true, false, false, true},
        {"a little too wide: smaller", longLine, 30, 0, oneLine * 0.8f, 40, false, false, false, true},
        {"room for two lines: wrapped at its size", longLine, 30, 0, oneLine * 0.6f, 80, true, true, false, true},
        {"lines it breaks itself are kept: smaller", longLine + "\nfirst", 30, 0, oneLine * 0.8f, 120, false, false,
         false, true},
        {"wrapping element with too many lines: smaller", longLine, 30, int(oneLine * 0.4f), oneLine * 0.4f, 80,
         false, true, false, true},
        {"far too wide for one line: cut at the floor", longLine, 30, 0, oneLine * 0.3f, 30, false, false, true, true},
        {"not even the ellipsis: left whole", longLine, 30, 0, 4, 30, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFit::Result r = TextFit::fit(c.text, c.size, c.wrap, c.w, c.h, true, measure);
        EXPECT_EQ(r.pixelSize == c.size, c.sameSize) << r.pixelSize;
        EXPECT_GE(r.pixelSize, TextFit::floorSize(c.size));
        EXPECT_EQ(r.wrapWidth != 0, c.wrapped);
        EXPECT_EQ(r.cut, c.cut) << r.text;
        EXPECT_EQ(r.fits, c.fits);
        if (c.fits) {
            // Measures the returned text again, so the flag is checked against the box and not
            // just against the table.
            EXPECT_TRUE(TextFit::fits(measure(r.text, r.pixelSize, r.wrapWidth), r.pixelSize, c.w, c.h));
        }
        if (!c.cut) {
            EXPECT_EQ(r.text, c.text);
        }
        if (c.cut) {
            EXPECT_EQ(r.pixelSize, TextFit::floorSize(c.size));
            // The ellipsis is one character but three bytes in UTF-8, hence the 3 here and below.
            EXPECT_EQ(r.text.substr(r.text.size() - 3), TextFit::kEllipsis);
            // One character more would not have fitted.
            std::string kept = r.text.substr(0, r.text.size() - 3);
            // The text of the cut case is plain ASCII, so one byte more is one character more.
            std::string more = c.text.substr(0, kept.size() + 1) + TextFit::kEllipsis;
            EXPECT_FALSE(TextFit::fits(measure(more, r.pixelSize, r.wrapWidth), r.pixelSize, c.w, c.h)) << more;
        }
    }
}

TEST(TextFit, ACutKeepsColourTagsAndHangulWhole) {
    rendertest::Fixture fx;
    engine::TextCache& cache = fx.renderer->texts();
    auto measure = [&](const std::string& t, int size, int wrap) { return cache.measure(t, size, false, true, wrap); };
    const std::string text = "<#S04040>공격력<#FFFFFF> 증가 효과가 매우 오래 지속됩니다";
    // The box holds the text up to 증 at size 20, and the floor for 30 is 18. This puts the cut
    // near the second colour tag, among Hangul characters.
    const float w = float(cache.measure("<#S04040>공격력<#FFFFFF> 증", 20, false, true, 0).width);
    TextFit::Result r = TextFit::fit(text, 30, 0, w, 24, true, measure);
    ASSERT_TRUE(r.cut);
    const std::string kept = r.text.substr(0, r.text.size() - 3);
    // With position 0, rfind() looks at the start only, so this is a starts-with test.
    EXPECT_EQ(text.rfind(kept, 0), 0u) << "a cut is a prefix: " << r.text;
    EXPECT_EQ(kept.rfind("<#S04040>", 0), 0u);
    for (size_t i = 0; i < kept.size(); ++i) {  // no tag left open, no character split
        if (kept[i] == '<') {
            EXPECT_NE(kept.find('>', i), std::string::npos) << kept;
        }
    }
    // Looks at the first byte left out. In UTF-8 the later bytes of a character have the form
    // 10xxxxxx, so finding one here would mean that a three-byte Hangul character was split.
    EXPECT_NE((static_cast<unsigned char>(text[kept.size()]) & 0xC0), 0x80) << "cut inside a character";
}

TEST(TextFit, MeasureAgreesWithTheRenderedBlock) {
    rendertest::Fixture fx;
    engine::TextCache& cache = fx.renderer->texts();
    for (const char* t : {"가방", "Buy with diamonds", "<#4040SO>장착효과<#FFFFFF>\r\nATK +3", "a b c d e f g h"}) {
        for (int wrap : {0, 60}) {
            // The fitting tests above decide from measure() alone, so if it differed from
            // layout(), a text judged to fit could be laid out too wide or with more lines.
            const engine::TextCache::Block& b = cache.layout(t, 24, false, true, wrap);
            engine::TextMeasure m = cache.measure(t, 24, false, true, wrap);
            EXPECT_EQ(m.width, b.width) << t;
            EXPECT_EQ(size_t(m.lines), b.lines.size()) << t;
            EXPECT_EQ(m.lineSkip, b.lineSkip) << t;
        }
    }
}

// The painter: a text that fits is drawn at its own size and whole; one that does not is shown
// smaller, inside its box.
TEST(TextFit, ThePainterDrawsOnlyOverflowingTextsDifferently) {
    rendertest::Fixture fx;
    auto& canvas = fx.canvas();
    auto& fitting = fx.element(canvas, "Fitting", 100, 500, 300, 40).add<engine::UIText>();
    fitting.text = "상점";
    fitting.fontSize = 30;
    auto& wide = fx.element(canvas, "Wide", 100, 300, 160, 40).add<engine::UIText>();
    wide.text = "Attack Mastery";
    wide.fontSize = 30;
    std::vector<engine::ShownText> shown;
    fx.renderer->recordTexts(&shown);
    fx.renderer->render();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].source, &fitting);
    EXPECT_EQ(shown[0].pixelSize, 30);
    EXPECT_EQ(shown[0].text, "상점");
    EXPECT_EQ(shown[1].source, &wide);
    EXPECT_LT(shown[1].pixelSize, 30);
    EXPECT_EQ(shown[1].text, "Attack Mastery");
    EXPECT_LE(shown[1].width, 160.5f);
    EXPECT_TRUE(shown[1].fits);
    // Drawn inside the box: no glyph pixel outside the element's columns.
    for (int y = 300; y < 340; ++y)
        for (int x : {90, 95, 265, 270}) EXPECT_LT(fx.renderer->pixel(x, y).r, 128) << x << "," << y;
    // The vector is destroyed before fx, as it was declared later, so the renderer must let go of
    // the pointer while the vector still exists.
    fx.renderer->recordTexts(nullptr);
}

}  // namespace
