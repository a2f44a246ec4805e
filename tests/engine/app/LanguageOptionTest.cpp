// --language takes exactly the languages the game has.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/app/AppOptions.h"

// parseOptions returns either the filled AppOptions or an error text. The match is exact: "EN" is
// refused like "de", and the flag with no value after it gets the same message.
TEST(LanguageOption, TakesKoOrEnAndRefusesTheRest) {
    struct Case {
        std::vector<std::string> args;
        const char* language;  // null: refused
    } cases[] = {
        {{}, ""},
        {{"--language", "en"}, "en"},
        {{"--language", "ko", "--headless"}, "ko"},
        {{"--language", "de"}, nullptr},
        {{"--language", "EN"}, nullptr},
        {{"--language"}, nullptr},
    };
    for (const Case& c : cases) {
        auto r = engine::parseOptions(c.args);
        if (!c.language) {
            ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.args.size();
            EXPECT_EQ(std::get<std::string>(r), "--language needs ko or en");
        } else {
            // The error text is read only when the assertion fails, which is when the variant
            // holds it.
            ASSERT_TRUE(std::holds_alternative<engine::AppOptions>(r)) << std::get<std::string>(r);
            EXPECT_EQ(std::get<engine::AppOptions>(r).language, c.language);
        }
    }
}
