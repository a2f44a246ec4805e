#pragma once
// Inline colour tags of UI text. "<#RRGGBB>" and "<#RRGGBBAA>" switch the colour of the text that
// follows; a tag character that is not a hexadecimal digit counts as F ("<#S04040>" is #F04040). Any
// other "<...>" is ordinary text. Parsing works on bytes, so UTF-8 text (Hangul) passes through whole.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichRun {
    std::string text;
    bool tinted = false;  // false: the element's own colour
    Color color;          // the tag's colour when tinted
    friend bool operator==(const RichRun&, const RichRun&) = default;
};

class RichText {
  public:
    // Splits `text` into runs of one colour; adjacent runs never share a colour. With `enabled` false
    // the whole text is one untinted run. Newlines stay inside the runs.
    static std::vector<RichRun> parse(std::string_view text, bool enabled = true);
    // The text without its colour tags.
    static std::string plain(std::string_view text);
    // Length in bytes of the colour tag starting at text[i], 0 when none starts there.
    static size_t tagLength(std::string_view text, size_t i);
};

}  // namespace engine
