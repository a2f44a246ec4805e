#pragma once
// The scenario language: one command per line, words separated by blanks, "double quotes" around words
// with blanks (\" and \\ inside), '#' starts a comment outside quotes. See docs/scenarios.md.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
    int number = 0;                  // 1-based line in the file
    std::vector<std::string> words;  // words[0] is the command
    std::vector<bool> quoted;        // per word: written in quotes (always text, never a number)
};

struct Script {
    std::string name;  // file name, for messages
    std::vector<ScriptLine> lines;
};

// Splits a script into lines of words. Throws std::runtime_error("<name>:<line>: ...") for an
// unterminated quote.
Script parseScript(const std::string& text, const std::string& name);
// The longest script read: far beyond any real one, small enough to hold in memory at once.
constexpr size_t kMaxScriptBytes = size_t(4) << 20;

// Reads and parses a file; throws std::runtime_error naming it when it cannot be read, is not a
// regular file or is longer than kMaxScriptBytes.
Script loadScript(const std::string& path);

}  // namespace engine
