/*
 * Publishes the tutorial dialogue of the knight and of the boss round: its delay, its line count
 * and its table line by line. One template serves both controllers, which need only offer the same
 * tutorial() interface. The fields join the "knight." and "boss." prefixes used by other groups,
 * so names must not clash with theirs.
 */
#include <string>

#include "engine/core/World.h"
#include "game/battle/Playersc.h"
#include "game/boss/BossScript.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"
#include "game/tutorial/TutorialDialogue.h"

namespace game {

namespace {

constexpr int kLongestTable = 105;  // the hub's

template <typename Controller>
void addDialogueFields(engine::ScenarioDriver& driver, engine::World& world, const std::string& prefix,
                       const std::string& missing, bool withTutoD) {
    FieldGroup<Controller> group(
        driver, prefix, [&world] { return world.findObjectOfType<Controller>(); }, missing);
    using fieldtext::text;
    // Left out for the knight, whose group already registers "knight.TutoD" from the Playersc
    // member.
    if (withTutoD) group.read("TutoD", [](Controller& c) { return text(c.tutorial().TutoD()); });
    group.read("TutoDelay", [](Controller& c) { return text(c.tutorial().TutoDelay); });
    group.read("TutorialCount", [](Controller& c) { return text(c.tutorial().script.TutorialCount); });
    // The table by line index; an entry past the table (or of an unallocated one) reads "" or 0.
    for (int i = 0; i < kLongestTable; ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        const size_t k = size_t(i);
        // Generic over the member so that it serves both text and integer columns. The fallback
        // must have the column's own type, hence std::string() and not a literal. With a table of
        // 40 lines, index 39 reads its line and index 40 the fallback.
        auto entry = [k](Controller& c, auto member, auto none) {
            const auto& v = c.tutorial().script.*member;
            return k < v.size() ? v[k] : none;
        };
        group.read("TutorialCName" + at, [entry](Controller& c) {
            return entry(c, &TutorialScript::TutorialCName, std::string());
        });
        group.read("TutorialText" + at,
                   [entry](Controller& c) { return entry(c, &TutorialScript::TutorialText, std::string()); });
        group.read("TutorialTextBack" + at,
                   [entry](Controller& c) { return text(entry(c, &TutorialScript::TutorialTextBack, 0)); });
        group.read("TutorialScreen" + at,
                   [entry](Controller& c) { return text(entry(c, &TutorialScript::TutorialScreen, 0)); });
    }
}

}  // namespace

// The missing texts match those of the other knight and boss fields, so a prefix reads alike
// throughout.
void addTutorialFields(engine::ScenarioDriver& driver, engine::World& world) {
    addDialogueFields<Playersc>(driver, world, "knight.", "(no knight)",
                                false);  // knight.TutoD is the knight's
    addDialogueFields<BossScript>(driver, world, "boss.", "(no boss)", true);
}

}  // namespace game
