/*
 * Turns a scene's places file into a map from line index to box and card position. load() reads
 * the file and hands it to read(), which checks the structure strictly and throws at the first
 * mistake, so a caller never receives a partly filled table. at() then answers for any line,
 * listed or not.
 */
#include "game/tutorial/TutorialPlaces.h"

#include <vector>

#include "engine/core/AssetError.h"
#include "engine/core/Template.h"

namespace game {

namespace {

// Demands exactly `count` entries, so callers can index the result without checking its size. `at`
// is the path inside the file that the error reports.
std::vector<float> numbers(const engine::Json& v, size_t count, const std::string& file,
                           const std::string& at) {
    if (!v.is_array() || v.size() != count)
        throw engine::AssetError(file, at, "expected " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const engine::Json& n : v) {
        if (!n.is_number()) throw engine::AssetError(file, at, "expected numbers");
        out.push_back(n.get<float>());
    }
    return out;
}

}  // namespace

TutorialPlaces TutorialPlaces::read(const engine::Json& root, const std::string& file) {
    if (!root.is_object()) throw engine::AssetError(file, "", "expected an object");
    // Unknown keys are tested before missing ones, so a misspelled "places" is reported under the
    // name actually written. "comment" is accepted at this level only, not inside a place.
    for (auto& [key, value] : root.items())
        if (key != "places" && key != "comment")
            throw engine::AssetError(file, "/" + key, "unknown key in a table of tutorial places");
    if (!root.contains("places") || !root["places"].is_array())
        throw engine::AssetError(file, "/places", "expected an array of places");
    TutorialPlaces t;
    const engine::Json& places = root["places"];
    for (size_t i = 0; i < places.size(); ++i) {
        const std::string at = "/places/" + std::to_string(i);
        const engine::Json& p = places[i];
        if (!p.is_object()) throw engine::AssetError(file, at, "expected an object");
        for (auto& [key, value] : p.items())
            if (key != "lines" && key != "box" && key != "card")
                throw engine::AssetError(file, at + "/" + key, "unknown key in a tutorial place");
        TutorialPlace place;
        if (p.contains("box")) {
            const std::vector<float> b = numbers(p["box"], 4, file, at + "/box");
            // A width or height of 0 is refused too; the corner may be any number, negative ones
            // included.
            if (!(b[2] > 0 && b[3] > 0))
                throw engine::AssetError(file, at + "/box", "expected a size above 0");
            place.box = engine::Rect{b[0], b[1], b[2], b[3]};
        }
        if (p.contains("card")) {
            const std::vector<float> c = numbers(p["card"], 2, file, at + "/card");
            place.card = engine::Vec2{c[0], c[1]};
        }
        if (!p.contains("lines") || !p["lines"].is_array() || p["lines"].empty())
            throw engine::AssetError(file, at + "/lines", "expected the line indices (integers)");
        for (const engine::Json& l : p["lines"]) {
            if (!l.is_number_integer() || l.get<int64_t>() < 0)
                throw engine::AssetError(file, at + "/lines", "expected the line indices (integers)");
            const int line = int(l.get<int64_t>());
            // emplace leaves an existing entry alone and reports false, which catches a repeat
            // within one list, such as [46, 47, 46], as well as one across two places. Each listed
            // line gets its own copy of the place.
            if (!t.lines_.emplace(line, place).second)
                throw engine::AssetError(file, at + "/lines",
                                         "line " + std::to_string(line) + " is placed twice");
        }
    }
    return t;
}

TutorialPlaces TutorialPlaces::load(const std::string& file) {
    return read(engine::readJsonFile(file), file);
}

// An unlisted line yields a place with neither box nor card, the same form in which
// TutorialOverlay::place() is asked for the template's layout.
TutorialPlace TutorialPlaces::at(int line) const {
    auto it = lines_.find(line);
    return it == lines_.end() ? TutorialPlace{} : it->second;
}

}  // namespace game
