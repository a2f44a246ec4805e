/*
 * Turns a tutorial JSON file into parallel arrays with one entry per line index. The loader parses
 * the file and hands the result to the reader, which checks the root, builds neutral arrays of the
 * declared length and then overwrites the entries that the file lists. A failed check throws with
 * the file and the JSON path, so a caller gets a complete table or none.
 */
#include "game/tutorial/TutorialScript.h"

#include <set>

#include "engine/core/AssetError.h"
#include "engine/core/Template.h"

namespace game {

namespace {

// The largest table the tutorial has (the hub's is 105 long); a bigger count is a broken file.
constexpr int32_t kMaxCount = 1000;

}  // namespace

// Takes count unchecked; a negative one would become a huge size in these casts, so read tests the
// range before it calls this.
TutorialScript TutorialScript::empty(int32_t count) {
    TutorialScript s;
    s.TutorialCount = count;
    s.TutorialCName.assign(size_t(count), "");
    s.TutorialText.assign(size_t(count), "");
    s.TutorialTextBack.assign(size_t(count), 0);
    s.TutorialScreen.assign(size_t(count), 0);
    return s;
}

TutorialScript TutorialScript::read(const engine::Json& root, const std::string& file) {
    if (!root.is_object()) throw engine::AssetError(file, "", "expected an object");
    for (auto& [key, value] : root.items())
        if (key != "count" && key != "lines" && key != "comment")
            throw engine::AssetError(file, "/" + key, "unknown key in a tutorial table");
    if (!root.contains("count") || !root["count"].is_number_integer())
        throw engine::AssetError(file, "/count", "expected the table length (an integer)");
    // Read as 64 bits and tested before the cast to 32 bits, so an oversized number cannot wrap
    // into a plausible length or trigger a huge allocation.
    const int64_t count = root["count"].get<int64_t>();
    if (count < 1 || count > kMaxCount)
        throw engine::AssetError(file, "/count",
                                 "the table length must be 1 to " + std::to_string(kMaxCount));
    if (!root.contains("lines") || !root["lines"].is_array())
        throw engine::AssetError(file, "/lines", "expected an array of lines");

    TutorialScript s = empty(int32_t(count));
    // A repeated index is rejected because its second entry could silently overwrite part of the
    // first.
    std::set<int64_t> seen;
    const engine::Json& lines = root["lines"];
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string at = "/lines/" + std::to_string(i);
        const engine::Json& l = lines[i];
        if (!l.is_object()) throw engine::AssetError(file, at, "expected an object");
        // Without this check a misspelt optional key, say "pictures", would leave its entry at the
        // default without notice.
        for (auto& [key, value] : l.items())
            if (key != "line" && key != "speaker" && key != "text" && key != "dialogue" && key != "picture")
                throw engine::AssetError(file, at + "/" + key, "unknown key in a tutorial line");
        if (!l.contains("line") || !l["line"].is_number_integer())
            throw engine::AssetError(file, at + "/line", "expected the line index (an integer)");
        const int64_t index = l["line"].get<int64_t>();
        if (index < 0 || index >= count)
            throw engine::AssetError(file, at + "/line", "the line index is outside the table");
        if (!seen.insert(index).second)
            throw engine::AssetError(file, at + "/line",
                                     "line " + std::to_string(index) + " is listed twice");
        const size_t k = size_t(index);
        // Both texts follow one rule: an absent key keeps the empty string, a present but empty
        // one is an error. The contains test comes first because [] on a const JSON object needs
        // the key to exist.
        for (auto [key, slot] : {std::pair{"speaker", &s.TutorialCName[k]}, {"text", &s.TutorialText[k]}}) {
            if (!l.contains(key)) continue;
            if (!l[key].is_string() || l[key].get<std::string>().empty())
                throw engine::AssetError(file, at + "/" + key, "expected a text that is not empty");
            *slot = l[key].get<std::string>();
        }
        if (l.contains("dialogue")) {
            const engine::Json& d = l["dialogue"];
            // A value of another type, such as a number, equals neither word and ends in the error
            // branch.
            if (d == "show")
                s.TutorialTextBack[k] = kShow;
            else if (d == "hide")
                s.TutorialTextBack[k] = kHide;
            else
                throw engine::AssetError(file, at + "/dialogue", "expected \"show\" or \"hide\"");
        }
        if (l.contains("picture")) {
            const engine::Json& p = l["picture"];
            // Picture 0 is refused because 0 already means "no change" in the table; leaving the
            // key out says that.
            if (p == "hide")
                s.TutorialScreen[k] = -1;
            else if (p.is_number_integer() && p.get<int64_t>() > 0 && p.get<int64_t>() <= kMaxCount)
                s.TutorialScreen[k] = int32_t(p.get<int64_t>());
            else
                throw engine::AssetError(file, at + "/picture",
                                         "expected \"hide\" or a picture number above 0");
        }
    }
    return s;
}

TutorialScript TutorialScript::load(const std::string& file) {
    return read(engine::readJsonFile(file), file);
}

}  // namespace game
