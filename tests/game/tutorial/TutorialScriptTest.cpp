// The tutorial's line tables as the scenes read them: every text byte for byte, and broken files
// refused with the place that is wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetError.h"
#include "game/SceneMap.h"
#include "game/tutorial/TutorialScript.h"

namespace game {
namespace {

// FNV-1a 64 of the strings in order, each followed by a NUL byte.
uint64_t digest(const std::vector<std::string>& texts) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (std::string_view t : texts) {
        for (char ch : t) h = (h ^ static_cast<uint8_t>(ch)) * 0x100000001b3ull;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Every entry of the four arrays, line by line: speaker, text, dialogue value, picture value.
uint64_t tableDigest(const TutorialScript& s) {
    std::vector<std::string> all;
    for (int i = 0; i < s.TutorialCount; ++i) {
        const size_t k = size_t(i);
        all.push_back(s.TutorialCName[k]);
        all.push_back(s.TutorialText[k]);
        all.push_back(std::to_string(s.TutorialTextBack[k]));
        all.push_back(std::to_string(s.TutorialScreen[k]));
    }
    return digest(all);
}

// Digests taken from the reference tables, so a changed byte anywhere (a lost leading or trailing
// blank, a "\n" without its "\r", a moved picture number) is caught, not only in the samples below.
TEST(TutorialScript, EveryTableMatchesItsReferenceByteForByte) {
    struct Case {
        const char* file;
        int32_t count;
        uint64_t digest;
    } cases[] = {{"tutorial/hub.json", 105, 0x983232563759ea61ull},
                 {"tutorial/battle.json", 100, 0x5235001a5a3bdf33ull},
                 {"tutorial/boss.json", 100, 0xe53e26d6a19f3f6cull}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TutorialScript s = TutorialScript::load(assetPath(c.file));
        EXPECT_EQ(s.TutorialCount, c.count);
        EXPECT_EQ(tableDigest(s), c.digest);
    }
}

TEST(TutorialScript, TextsKeepTheirBlanksAndBreaksAndEmptyCellsLeaveTheOverlay) {
    const TutorialScript hub = TutorialScript::load(assetPath("tutorial/hub.json"));
    EXPECT_EQ(hub.TutorialCName[0], "나이트");
    EXPECT_EQ(hub.TutorialText[0].substr(0, 11), " Brasswick ");
    EXPECT_NE(hub.TutorialText[0].find("환영합니다. \r\n게임을"), std::string::npos);
    EXPECT_EQ((std::vector<int32_t>{hub.TutorialTextBack[0], hub.TutorialScreen[0]}),
              (std::vector<int32_t>{2, -1}));
    EXPECT_EQ((std::vector<int32_t>{hub.TutorialTextBack[16], hub.TutorialScreen[16]}),
              (std::vector<int32_t>{1, 5}));
    EXPECT_TRUE(hub.TutorialText[4].empty()) << "a skipped line has no entry";

    const TutorialScript battle = TutorialScript::load(assetPath("tutorial/battle.json"));
    EXPECT_EQ(battle.TutorialText[30].back(), ' ') << "line 30 ends with a blank";
    // Line 33 changes only the text: the dialogue and the picture stay as line 32 left them.
    EXPECT_TRUE(battle.TutorialCName[33].empty());
    EXPECT_FALSE(battle.TutorialText[33].empty());
    EXPECT_EQ((std::vector<int32_t>{battle.TutorialTextBack[33], battle.TutorialScreen[33]}),
              (std::vector<int32_t>{0, 0}));
}

TEST(TutorialScript, ABrokenTableNamesTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* where;
    } cases[] = {
        {R"({"lines": []})", "/count"},
        {R"({"count": 0, "lines": []})", "/count"},
        {R"({"count": 10, "lines": [{"line": 10}]})", "/lines/0/line"},
        {R"({"count": 10, "lines": [{"line": 1}, {"line": 1}]})", "/lines/1/line"},
        {R"({"count": 10, "lines": [{"line": 1, "dialogue": "open"}]})", "/lines/0/dialogue"},
        {R"({"count": 10, "lines": [{"line": 1, "picture": 0}]})", "/lines/0/picture"},
        {R"({"count": 10, "lines": [{"line": 1, "text": ""}]})", "/lines/0/text"},
        {R"({"count": 10, "lines": [{"line": 1, "colour": "red"}]})", "/lines/0/colour"},
        {R"({"count": 10, "pages": []})", "/pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            TutorialScript::read(engine::Json::parse(c.json), "t.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "t.json");
            EXPECT_EQ(e.where(), c.where);
        }
    }
}

}  // namespace
}  // namespace game
