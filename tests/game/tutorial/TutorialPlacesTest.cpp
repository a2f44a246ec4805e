// The table of places by line: parts left out stay where the template puts them; broken entries stop
// the load with the file and the place named.
#include "game/tutorial/TutorialPlaces.h"

#include <gtest/gtest.h>

#include "engine/core/AssetError.h"

namespace game {
namespace {

// Reads small inline tables through TutorialPlaces::read, with a fixed file name that the error
// checks look for. One test checks lookup by line: an entry may serve several lines, box and card
// are each optional, and a line in no entry can still be asked for and has neither. The other
// feeds in broken tables and expects an AssetError that names the place.
TutorialPlaces parse(const char* text) {
    return TutorialPlaces::read(engine::Json::parse(text), "places.json");
}

TEST(TutorialPlaces, EachListedLineTakesItsEntryAndTheOthersNone) {
    const TutorialPlaces p = parse(
        R"({"places": [{"lines": [46, 48], "box": [16, 386, 780, 240]}, {"lines": [44], "card": [982, 432]}]})");
    for (int line : {46, 48}) {
        ASSERT_TRUE(p.at(line).box);
        EXPECT_EQ(*p.at(line).box, (engine::Rect{16, 386, 780, 240}));
        EXPECT_FALSE(p.at(line).card);
    }
    EXPECT_FALSE(p.at(44).box);
    ASSERT_TRUE(p.at(44).card);
    EXPECT_EQ(p.at(44).card->x, 982);
    EXPECT_FALSE(p.at(47).box || p.at(47).card);
}

TEST(TutorialPlaces, BrokenTablesNameTheirPlace) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {R"({"place": []})", "/place"},
        {R"({"places": [{"lines": [3], "box": [1, 2, 3]}]})", "/places/0/box"},
        {R"({"places": [{"lines": [3], "box": [1, 2, 0, 4]}]})", "/places/0/box"},
        {R"({"places": [{"lines": [], "card": [1, 2]}]})", "/places/0/lines"},
        {R"({"places": [{"lines": [3], "card": [1, 2]}, {"lines": [3], "card": [5, 6]}]})", "/places/1/lines"},
        {R"({"places": [{"lines": [3], "size": [1, 2]}]})", "/places/0/size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse(c.text);
            ADD_FAILURE() << "read";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("places.json: ") + c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game
