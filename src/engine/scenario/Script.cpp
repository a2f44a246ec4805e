/*
 * Turns script text into numbered lines of words, from a file on disk or from text already in
 * memory. loadScript vets the path and reads the bytes under a size cap, then hands them to
 * parseScript, which scans each line character by character with a small quote state. Failures
 * found here leave as std::runtime_error with the path or name in front, so no partial script is
 * returned.
 */
#include "engine/scenario/Script.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <stdexcept>

namespace engine {

Script parseScript(const std::string& text, const std::string& name) {
    Script s;
    s.name = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted though not stored, so number still matches the file.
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
                    // The word stays open after a closing quote: ab"c d"e is the single word abc
                    // de, marked quoted as a whole.
                    quoted = false;
                } else {
                    word += ch;
                }
                continue;
            }
            if (ch == '#') break;
            if (ch == '"') {
                // inWord is set here already, so that "" yields an empty word.
                quoted = inWord = wasQuoted = true;
                continue;
            }
            // loadScript reads in binary, so a CRLF line still ends in '\r' here.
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
    // Only a regular file of a bounded size: a folder would run as an empty script that passes, and a
    // device or a pipe (/dev/zero) could grow without end before the game even starts.
    // Looked at before opening: opening a pipe would wait for a writer.
    std::error_code ec;
    // With ec a failed lookup does not throw; it passes both checks below and is left for the open
    // to report.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        throw std::runtime_error(path + ": cannot read the script: it is a folder");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw std::runtime_error(path + ": cannot read the script: not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read the script");
    const std::string tooLarge = path + ": cannot read the script: larger than " +
                                 std::to_string(kMaxScriptBytes >> 20) + " MiB";
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxScriptBytes)
        throw std::runtime_error(tooLarge);
    // Counted while reading too, in case the file grows meanwhile.
    std::string text;
    char buffer[1 << 16];
    // The last short read fails but still delivers bytes, which gcount() reports; the read after
    // it delivers none and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, size_t(in.gcount()));
        if (text.size() > kMaxScriptBytes) throw std::runtime_error(tooLarge);
    }
    if (in.bad()) throw std::runtime_error(path + ": cannot read the script");
    return parseScript(text, path);
}

}  // namespace engine
