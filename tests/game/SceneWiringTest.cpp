// The game's own components in scenes that lack what they need: the load fails naming the file, the
// object and the missing reference, before any hook has run.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/AssetError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

// Feeds small hand-written scenes to the real object builder and checks the error that stops the
// load. A table of cases supplies JSON fragments; loadError wraps each one into a whole scene,
// loads it at once and returns the AssetError. The tests then look for a part of its message, and
// the second one also for the JSON path of the fault. Each case begins with a restart, so that
// objects kept from one case cannot satisfy a reference in the next.
class SceneWiring : public GameApp {
  protected:
    // Loads `objects` as scenes/broken.json in a fresh run; the error its load fails with, or nothing
    // (a test failure) when it loads.
    std::optional<engine::AssetError> loadError(const std::string& objects) {
        restart();
        // `objects` is spliced between the brackets, so it is a comma-separated list with no
        // brackets of its own. The builder below shares ownership of the parsed document, which
        // therefore lasts as long as the registered scene does.
        auto json = std::make_shared<engine::Json>(engine::Json::parse("{\"objects\": [" + objects + "]}"));
        engine::Application& app = *app_;
        world().scenes().add(900, "wiring", [&app, json](engine::World& w) {
            return engine::ObjectBuilder::buildScene(w, app.registry(), app.templates(), *json, "scenes/broken.json");
        });
        try {
            // The load runs inside this call, so the error reaches the catch below. An exception
            // of another type is not caught here and fails the test.
            world().scenes().loadNow(900);
        } catch (const engine::AssetError& e) {
            // Checked here once for all cases, so the tables hold only messages and paths.
            EXPECT_EQ(e.file(), "scenes/broken.json");
            return e;
        }
        // This records the failure without leaving the function; the empty result makes the caller
        // skip its own checks and go on with the next case.
        ADD_FAILURE() << "the scene loaded";
        return std::nullopt;
    }
};

// Four objects without a trailing comma, so whatever a case adds must begin with one. They take
// indexes 0 to 3, and the first added object is /objects/4.
constexpr const char* kLongLived = R"({"template": "longlived/PlayerAccount"}, {"template": "longlived/GameInfo"},
                                      {"template": "longlived/AudioScript"}, {"template": "longlived/GoogleAdM"})";

TEST_F(SceneWiring, AMissingRequiredReferenceFailsTheLoadNamingTheFileAndTheObject) {
    struct Case {
        const char* what;
        std::string objects;
        const char* message;
    };
    const std::string longLived = kLongLived;
    // The first case spells out its own list because the account is what it lacks; the others
    // start from the full long-lived set, so that the load gets as far as the object under test.
    // The two TombstoneScript cases differ by the "YouDied" object: without it the named object is
    // reported, and with it the missing camera is.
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
        {"a component on each child", longLived + R"(, {"name": "Banner", "components": [{"type": "UIText"}]},
             {"name": "Recovery", "components": [{"type": "UIText"}]},
             {"name": "Phase", "children": [{"name": "One", "components": [{"type": "UIText"}]}, {"name": "Two"}]},
             {"name": "Notes", "components": [{"type": "BossRoundNotes", "Phase": {"ref": "Phase"},
                 "Banner": {"ref": "Banner"}, "Recovery": {"ref": "Recovery"}}]})",
         "\"Notes\" (BossRoundNotes) needs a UIText on each child on \"Phase\", and it has none"},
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
        if (auto e = loadError(c.objects)) {
            // Only a part of the message is matched; the whole text is printed when it is not
            // found.
            EXPECT_NE(std::string(e->what()).find(c.message), std::string::npos) << e->what();
        }
    }
}

TEST_F(SceneWiring, TheRoundNeedsOneKnightBodyPerUnitWithASpriteAndAnAnimator) {
    const std::string body = R"({"template": "knight/u0"})";
    // Five good bodies take indexes 0 to 4, so the entry appended after them in the last case is
    // index 5, where its error must point.
    const std::string five = body + ", " + body + ", " + body + ", " + body + ", " + body;
    struct Case {
        std::string preset;  // the "Preset" entry, "" for none
        const char* where;
        const char* message;
    } cases[] = {
        {"", "/Preset", "needs \"Preset\", a list of knight body templates, one for each unit"},
        {R"("Preset": [)" + body + "]", "/Preset", "expected one knight body for each unit"},
        {R"("Preset": [)" + five + R"(, {"template": "fx/DamageText"}])", "/Preset/5",
         "a knight body carries a SpriteRenderer and an Animator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // With an empty preset the key is left out altogether, comma included, which is the case
        // of a missing list and not of an empty one.
        const std::string round = R"({"name": "Round", "components": [{"type": "Playersc",
            "DamageText": {"template": "fx/KnightDamageText"}, "StageText": {"template": "presentation/StageText"})" +
                                  (c.preset.empty() ? "" : ", " + c.preset) + "}]}";
        if (auto e = loadError(std::string(kLongLived) + ", " + round)) {
            // The round is the fifth object and has a single component, so the last case expects
            // /objects/4/components/0/Preset/5.
            EXPECT_EQ(e->where(), std::string("/objects/4/components/0") + c.where);
            EXPECT_NE(std::string(e->what()).find(c.message), std::string::npos) << e->what();
        }
    }
}

}  // namespace
}  // namespace game::testing
