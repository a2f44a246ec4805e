/*
 * Splits UI text into coloured runs in one pass over its bytes: parse asks colourTag at a '<',
 * skips a recognised tag and copies other bytes into the current run. plain joins the runs of
 * parse, and tagLength exposes the same test, so the three agree on what a tag is.
 */
#include "engine/render/RichText.h"

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 15;  // the game's data relies on stray letters reading as F
}

float channel(std::string_view s, size_t at) {
    return static_cast<float>(hexDigit(s[at]) * 16 + hexDigit(s[at + 1])) / 255.0f;
}

// Length of a colour tag starting at text[i] ('<'), or 0 when it is not one.
size_t colourTag(std::string_view text, size_t i, Color& out) {
    if (i + 1 >= text.size() || text[i + 1] != '#') return 0;
    size_t close = text.find('>', i + 2);
    if (close == std::string_view::npos) return 0;
    size_t digits = close - (i + 2);
    if (digits != 6 && digits != 8) return 0;
    std::string_view hex = text.substr(i + 2, digits);
    for (char c : hex)  // a tag holds single-byte characters only; anything else is text
        if (static_cast<unsigned char>(c) >= 0x80 || c == '<') return 0;
    // Two characters make one component, so "80" gives 128 / 255, about 0.502; a six-digit tag
    // gets alpha 1.
    out = {channel(hex, 0), channel(hex, 2), channel(hex, 4), digits == 8 ? channel(hex, 6) : 1.0f};
    return close - i + 1;
}

}  // namespace

std::vector<RichRun> RichText::parse(std::string_view text, bool enabled) {
    std::vector<RichRun> runs;
    RichRun cur;
    auto flush = [&] {
        if (!cur.text.empty()) runs.push_back(cur);
        cur.text.clear();
    };
    for (size_t i = 0; i < text.size();) {
        Color c;
        size_t len = (enabled && text[i] == '<') ? colourTag(text, i, c) : 0;
        if (len == 0) {
            cur.text.push_back(text[i++]);
            continue;
        }
        // A tag repeating the current colour does not split the run, and flush drops empty runs:
        // "<#FF0000><#00FF00>a" yields one green run.
        if (!cur.tinted || !(cur.color == c)) {
            flush();
            cur.tinted = true;
            cur.color = c;
        }
        i += len;
    }
    flush();
    return runs;
}

std::string RichText::plain(std::string_view text) {
    std::string out;
    for (const RichRun& r : parse(text)) out += r.text;
    return out;
}

size_t RichText::tagLength(std::string_view text, size_t i) {
    Color unused;
    return i < text.size() && text[i] == '<' ? colourTag(text, i, unused) : 0;
}

}  // namespace engine
