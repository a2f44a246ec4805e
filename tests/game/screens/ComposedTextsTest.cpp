// Texts the screens build from pieces show in English through the game's own catalogue, and stay the
// same Korean text when Korean is chosen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/text/Translator.h"
#include "game/catalogue/GameInfo.h"
#include "game/screens/InventoryRules.h"
#include "game/screens/TrainingRules.h"

namespace game::testing {
namespace {

TEST(ComposedTexts, TheTrainingDescriptionAndTheItemTitleShowInEnglish) {
    GameInfo info;
    engine::Log log;
    engine::Translator t(engine::Resources::generatedRoot() + "/locale", &log);
    ASSERT_TRUE(t.setLanguage("en")) << (log.lines().empty() ? "" : log.lines().front());
    struct Case {
        engine::Composed pieces;
        const char* korean;
        const char* english;
    } cases[] = {
        // The total follows the level phrase in English as it does in Korean.
        {training::descriptionPieces(info.attributes[0], 3),
         "<#S04040>공격력<#FFFFFF>을 <#008000>특성 레벨*10%<#4040S0>(30%)<#FFFFFF>만큼 상승시킵니다.",
         "Raises <#S04040>attack<#FFFFFF> by <#008000>attribute level*10%<#4040S0>(30%)<#FFFFFF>."},
        {training::descriptionPieces(info.attributes[0], 0),
         "<#S04040>공격력<#FFFFFF>을 <#008000>특성 레벨*10%<#4040S0>(0%)<#FFFFFF>만큼 상승시킵니다.",
         "Raises <#S04040>attack<#FFFFFF> by <#008000>attribute level*10%<#4040S0>(0%)<#FFFFFF>."},
        {inventory::titlePieces(info, 0, -1), "<#FFFFFF>[커먼]<#FFFFFF> 아이언 스워드",
         "<#FFFFFF>[Common]<#FFFFFF> Iron Sword"},
        // The boss item of a page with item 40's copy: both names translated.
        {inventory::titlePieces(info, 44, 3), "<#FF0000><BOSS><#40A0A0>[레전더리]<#FFFFFF> 궁니르<#40FF40>[클레이모어]",
         "<#FF0000><BOSS><#40A0A0>[Legendary]<#FFFFFF> Gungnir<#40FF40>[Claymore]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pieces.text(), c.korean);
        EXPECT_EQ(t.shown(c.pieces.text(), &c.pieces), c.english) << c.korean;
    }
    EXPECT_TRUE(t.missed().empty());
    ASSERT_TRUE(t.setLanguage("ko"));
    for (const Case& c : cases) EXPECT_EQ(t.shown(c.pieces.text(), &c.pieces), c.korean);
}

}  // namespace
}  // namespace game::testing
