// The game's own components in scenes that lack what they need: the load fails naming the file, the
// object and the missing reference, before any hook has run.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/AssetError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

using SceneWiring = GameApp;

constexpr const char* kLongLived = R"({"template": "longlived/PlayerAccount"}, {"template": "longlived/GameInfo"},
                                      {"template": "longlived/AudioScript"}, {"template": "longlived/GoogleAdM"})";

TEST_F(SceneWiring, AMissingRequiredReferenceFailsTheLoadNamingTheFileAndTheObject) {
    struct Case {
        const char* what;
        std::string objects;
        const char* message;
    };
    const std::string longLived = kLongLived;
    const Case cases[] = {
        {"the account", R"({"template": "longlived/GameInfo"}, {"template": "longlived/AudioScript"})",
         "(AudioScript) needs the PlayerAccount, and there is none"},
        {"the camera", longLived + R"(, {"name": "Number", "components": [{"type": "PlayerDamageText"}]})",
         "\"Number\" (PlayerDamageText) needs the Camera on the object tagged \"MainCamera\", and there is none"},
        {"a named object", longLived + R"(, {"name": "Tomb", "components": [{"type": "TombstoneScript"}]})",
         "\"Tomb\" (TombstoneScript) needs an object named \"YouDied\", and there is none"},
        {"the round's knight", longLived + R"(, {"name": "Canvas", "tag": "Canvas"},
             {"name": "Enemy", "components": [{"type": "SpriteRenderer"}, {"type": "EnemyScript", "Code": 0}]})",
         "\"Enemy\" (EnemyScript) needs the Playersc, and there is none"},
        {"one of two cameras", longLived + R"(, {"name": "YouDied"},
             {"name": "Tomb", "components": [{"type": "TombstoneScript"}]})",
         "\"Tomb\" (TombstoneScript) needs the BossCameraScript or the CameraShake, and there is none"},
        {"a controller beside it", longLived + R"(, {"name": "Round", "components": [{"type": "RoundEnd"}]})",
         "\"Round\" (RoundEnd) needs the RoundController on its own object, and there is none"},
        {"a component on a named object", longLived + R"(, {"name": "Logo", "components": [
             {"type": "GlowingEffect", "Glowing": {"ref": "Logo"}}]})",
         "\"Logo\" (GlowingEffect) needs a tint (a UIImage or a SpriteRenderer) on \"Logo\", and it has none"},
        {"a component named or beside it", longLived + R"(, {"name": "Walker", "components": [
             {"type": "CharacterController"}]})",
         "\"Walker\" (CharacterController) needs the Animator on its own object (or on one given as \"anim\"), "
         "and there is none"},
        {"a template's", longLived + R"(, {"name": "Canvas", "tag": "Canvas"},
             {"name": "Start", "components": [{"type": "GameStart", "DashPro": {"template": "fx/DamageText"}}]})",
         "the template \"fx/DamageText\" made from here holds \"DamageText\" (PlayerDamageText), which needs the "
         "Camera on the object tagged \"MainCamera\", and there is none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        auto json = std::make_shared<engine::Json>(engine::Json::parse("{\"objects\": [" + c.objects + "]}"));
        engine::Application& app = *app_;
        world().scenes().add(900, "wiring", [&app, json](engine::World& w) {
            return engine::ObjectBuilder::buildScene(w, app.registry(), app.templates(), *json, "scenes/broken.json");
        });
        try {
            world().scenes().loadNow(900);
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "scenes/broken.json");
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game::testing
