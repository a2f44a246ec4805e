#pragma once
// A text built in code from pieces: a format with "{0}", "{1}", ... and its arguments, all Korean. The
// element keeps the Korean result (tests and game logic read it); the painter builds the text again
// from the pieces' translations, so a composed text shows in the chosen language without an entry for
// every combination.

#include <string>
#include <vector>

namespace engine {

// "{0}".."{9}" in `format` replaced by the argument of that place, "{}" by the next one; a place
// without an argument stays as written.
std::string fill(const std::string& format, const std::vector<std::string>& args);

struct Composed {
    // How the pieces make the text: `fill` unless a text needs a rule of its own. A plain function,
    // so pieces copy and compare like data.
    using Build = std::string (*)(const std::string& format, const std::vector<std::string>& args);

    std::string format;
    std::vector<std::string> args;
    Build build = fill;

    std::string text() const { return build(format, args); }
    bool operator==(const Composed&) const = default;
};

}  // namespace engine
