/*
 * Turns scenario text into numbered lines of words, one character at a time. loadScript reads a
 * whole file and hands it to parseScript, which does the splitting. Both throw on failure, so a
 * caller gets a complete Script or none.
 */
#include "engine/scenario/Script.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

Script parseScript(const std::string& text, const std::string& name) {
    Script s;
    s.name = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, though they are not stored, so messages match the
        // file.
        ++number;
        ScriptLine sl;
        sl.number = number;
        std::string word;
        bool inWord = false, quoted = false, wasQuoted = false;
        auto endWord = [&] {
            sl.words.push_back(word);
            sl.quoted.push_back(wasQuoted);
            word.clear();
            wasQuoted = false;
        };
        for (size_t i = 0; i < line.size(); ++i) {
            char ch = line[i];
            if (quoted) {
                if (ch == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[++i];
                } else if (ch == '"') {
                    quoted = false;
                } else {
                    word += ch;
                }
                continue;
            }
            if (ch == '#') break;
            if (ch == '"') {
                // Setting inWord here makes "" count as an empty word. A quote may also open
                // mid-word: ab"c d" gives the single word abc d, flagged as quoted.
                quoted = inWord = wasQuoted = true;
                continue;
            }
            // loadScript reads in binary, so a CRLF line still ends in \r here.
            if (ch == ' ' || ch == '\t' || ch == '\r') {
                if (inWord) endWord();
                inWord = false;
                continue;
            }
            word += ch;
            inWord = true;
        }
        if (quoted) throw std::runtime_error(name + ":" + std::to_string(number) + ": unterminated quote");
        if (inWord) endWord();
        if (!sl.words.empty()) s.lines.push_back(std::move(sl));
    }
    return s;
}

Script loadScript(const std::string& path) {
    // A folder opens as a stream that reads nothing: it would run as an empty script that passes.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw std::runtime_error(path + ": cannot read the script: it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read the script");
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets failbit on ss, not badbit on in, so it parses to a script without lines.
    if (in.bad()) throw std::runtime_error(path + ": cannot read the script");
    return parseScript(ss.str(), path);
}

}  // namespace engine
