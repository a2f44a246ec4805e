// The texts of the game's data for the gettext template, and the check that every text has English.
//   textpot extract ASSETS OUT.pot         the player-visible texts of ASSETS/**/*.json as a .pot
//   textpot check TEMPLATE.pot LANG.po PENDING
//       fails when a text of the template has no translation in LANG.po and is not listed in PENDING
//       (one msgid a line, written as in a .po file), or when a translation changes the colour tags,
//       placeholders ("Value1", "{}") or line breaks of its text; lists them all.
//   textpot unmarked SRC KEYS
//       fails when a string literal of SRC/**/*.{cpp,h} holds Hangul outside N_(...) / NP_(...) and is
//       not listed in KEYS (the Korean strings code compares but never shows, one a line as written in
//       the source); a Korean text left unmarked would reach the screen without an English entry.
// xgettext reads the code (keyword N_); JSON it does not read, hence this.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The keys whose string values a player reads.
const std::set<std::string> kTextKeys = {"text", "label", "name", "speaker", "title", "need", "amount"};

bool hasHangul(const std::string& s) {
    // U+AC00..U+D7A3 are EA B0 80 .. ED 9E A3 in UTF-8; any lead byte EA..ED starts a syllable or jamo.
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0xEA && b <= 0xED) return true;
    }
    return false;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    return out;
}

struct Found {
    std::string text;
    std::vector<std::string> where;
};

void collect(const nlohmann::json& j, const std::string& key, const std::string& file, std::vector<Found>& out,
             std::map<std::string, size_t>& index) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) collect(it.value(), it.key(), file, out, index);
    } else if (j.is_array()) {
        for (const auto& v : j) collect(v, key, file, out, index);
    } else if (j.is_string() && kTextKeys.count(key) && hasHangul(j.get<std::string>())) {
        const std::string& s = j.get_ref<const std::string&>();
        auto [it, fresh] = index.emplace(s, out.size());
        if (fresh) out.push_back({s, {}});
        std::vector<std::string>& w = out[it->second].where;
        if (std::find(w.begin(), w.end(), file) == w.end()) w.push_back(file);
    }
}

int extract(const fs::path& assets, const fs::path& pot) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(assets))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<Found> found;
    std::map<std::string, size_t> index;
    for (const fs::path& f : files) {
        std::ifstream in(f);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) {
            std::cerr << "textpot: " << f.string() << " is not JSON\n";
            return 1;
        }
        collect(j, "", "assets/" + fs::relative(f, assets).generic_string(), found, index);
    }
    std::ofstream out(pot);
    out << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const Found& f : found) {
        out << "\n#:";
        for (const std::string& w : f.where) out << ' ' << w;
        out << "\nmsgid \"" << escape(f.text) << "\"\nmsgstr \"\"\n";
    }
    return out ? 0 : 1;
}

struct Entry {
    std::string id;
    std::vector<std::string> strs;  // msgstr, or msgstr[0..]
    bool fuzzy = false;
};

// A plain reader of .po files as msgfmt, xgettext and msgmerge write them.
std::vector<Entry> readPo(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Entry> out;
    Entry cur;
    std::string* target = nullptr;
    bool fuzzy = false, any = false;
    auto flush = [&] {
        if (any) {
            cur.fuzzy = fuzzy;
            out.push_back(cur);
        }
        cur = {};
        target = nullptr;
        fuzzy = any = false;
    };
    auto quoted = [](const std::string& line) {
        const size_t a = line.find('"'), b = line.rfind('"');
        return a == std::string::npos || b <= a ? std::string() : unescape(line.substr(a + 1, b - a - 1));
    };
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#~", 0) == 0) continue;  // obsolete entries
        if (line.rfind("#,", 0) == 0) {
            if (any) flush();
            if (line.find("fuzzy") != std::string::npos) fuzzy = true;
        } else if (line.rfind("msgid_plural", 0) == 0) {
            target = nullptr;
        } else if (line.rfind("msgid", 0) == 0) {
            if (any) flush();
            any = true;
            cur.id = quoted(line);
            target = &cur.id;
        } else if (line.rfind("msgstr", 0) == 0) {
            cur.strs.push_back(quoted(line));
            target = &cur.strs.back();
        } else if (line.rfind("\"", 0) == 0 && target) {
            *target += quoted(line);
        }
    }
    flush();
    return out;
}

// The colour tags, placeholders and line breaks of a text, in order.
std::vector<std::string> marks(const std::string& s) {
    static const std::regex re(R"(<[^>]*>|Value[0-9]+|\{[0-9]?\}|\r|\n)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

int check(const fs::path& pot, const fs::path& po, const fs::path& pendingFile) {
    std::map<std::string, Entry> translations;
    for (Entry& e : readPo(po))
        if (!e.id.empty()) translations[e.id] = e;
    std::set<std::string> pending;
    {
        std::ifstream in(pendingFile);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') pending.insert(unescape(line));
    }
    int missing = 0, broken = 0, waiting = 0;
    for (const Entry& t : readPo(pot)) {
        if (t.id.empty()) continue;
        auto it = translations.find(t.id);
        const bool done = it != translations.end() && !it->second.fuzzy && !it->second.strs.empty() &&
                          std::all_of(it->second.strs.begin(), it->second.strs.end(),
                                      [](const std::string& s) { return !s.empty(); });
        if (!done) {
            if (pending.count(t.id)) {
                ++waiting;
            } else {
                std::cout << "no English for: \"" << escape(t.id) << "\"\n";
                ++missing;
            }
            continue;
        }
        for (const std::string& s : it->second.strs) {
            std::vector<std::string> a = marks(t.id), b = marks(s);
            // A translation may put the numbers in another order ("{1}"), so numbers count as one kind.
            auto plain = [](std::vector<std::string>& v) {
                for (std::string& m : v)
                    if (m.size() == 3 && m[0] == '{') m = "{}";
            };
            plain(a);
            plain(b);
            if (a != b) {
                std::cout << "tags or placeholders differ: \"" << escape(t.id) << "\" -> \"" << escape(s) << "\"\n";
                ++broken;
            }
        }
    }
    std::cout << "textpot: " << missing << " without English, " << broken << " with other tags, " << waiting
              << " listed as not yet translated in " << pendingFile.filename().string() << "\n";
    return missing || broken ? 1 : 0;
}

// The Korean string literals of one C++ source outside N_ / NP_: (line, literal as written).
std::vector<std::pair<int, std::string>> unmarkedIn(const std::string& code) {
    std::vector<std::pair<int, std::string>> out;
    int line = 1;
    bool lastMarked = false;  // the literal before, with only spaces and a comma since, was marked
    size_t lastEnd = std::string::npos;
    auto only = [&](size_t from, size_t to, bool comma) {
        for (size_t i = from; i < to; ++i)
            if (!std::isspace(static_cast<unsigned char>(code[i])) && !(comma && code[i] == ',')) return false;
        return true;
    };
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            while (i < code.size() && code[i] != '\n') ++i;
            --i;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            const size_t end = code.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? code.size() : end + 2;
            line += static_cast<int>(std::count(code.begin() + i, code.begin() + stop, '\n'));
            i = stop - 1;
        } else if (c == '\'') {
            // A character literal ('"' must not open a string); digit separators (1'000) are no literal.
            if (i > 0 && std::isalnum(static_cast<unsigned char>(code[i - 1]))) continue;
            ++i;
            while (i < code.size() && code[i] != '\'') i += code[i] == '\\' ? 2 : 1;
        } else if (c == '"') {
            const size_t start = i++;
            while (i < code.size() && code[i] != '"' && code[i] != '\n') i += code[i] == '\\' ? 2 : 1;
            const std::string literal = code.substr(start + 1, i - start - 1);
            // Marked: the first argument of N_( / NP_(, NP_'s second, or a piece joined to a marked one.
            size_t k = start;
            while (k > 0 && std::isspace(static_cast<unsigned char>(code[k - 1]))) --k;
            const std::string before = code.substr(k >= 4 ? k - 4 : 0, k >= 4 ? 4 : k);
            const bool opens = before.size() >= 3 && (before.substr(before.size() - 3) == "N_(" ||
                                                       (before.size() == 4 && before == "NP_("));
            const bool follows = lastMarked && lastEnd != std::string::npos && only(lastEnd, start, true);
            const bool marked = opens || follows;
            if (!marked && hasHangul(literal)) out.emplace_back(line, literal);
            lastMarked = marked;
            lastEnd = i + 1;
        }
    }
    return out;
}

int unmarked(const fs::path& src, const fs::path& keysFile) {
    std::set<std::string> keys;
    {
        std::ifstream in(keysFile);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') keys.insert(line);
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    int found = 0;
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& [line, literal] : unmarkedIn(code)) {
            if (keys.count(literal)) continue;
            std::cout << "src/" << fs::relative(f, src).generic_string() << ":" << line << ": \"" << literal
                      << "\" is Korean but not marked N_(...)\n";
            ++found;
        }
    }
    std::cout << "textpot: " << found << " Korean string literals not marked, none allowed outside "
              << keysFile.filename().string() << "\n";
    return found ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 3 && a[0] == "extract") return extract(a[1], a[2]);
    if (a.size() == 4 && a[0] == "check") return check(a[1], a[2], a[3]);
    if (a.size() == 3 && a[0] == "unmarked") return unmarked(a[1], a[2]);
    std::cerr << "usage: textpot extract ASSETS OUT.pot | textpot check TEMPLATE.pot LANG.po PENDING | "
                 "textpot unmarked SRC KEYS\n";
    return 2;
}
