#pragma once
// The one layout of every JSON file under assets/: a value that fits in the line limit stays on one
// line ({"a": 1, "b": [2, 3]}); a longer object or array puts one member per line, indented by two;
// a long array of plain numbers or strings is filled line by line. Key order and the text of every
// number are kept as written, so the parsed data is identical before and after.

#include <stdexcept>
#include <string>

namespace jsonfmt {

constexpr int kLineLimit = 110;

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The formatted text of `text` (ending in a newline). Throws FormatError for text that is not one
// valid JSON value, or that has an object with a key twice (the game would silently keep one).
std::string format(const std::string& text);

}  // namespace jsonfmt
