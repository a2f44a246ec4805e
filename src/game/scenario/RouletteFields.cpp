/*
 * Publishes the two reward roulettes under separate prefixes, all fields read-only. One
 * registration routine serves both: its video flag picks which NextSprite is found and which
 * outcome and weight tables are read, so the two must stay in step.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/rewards/NextSprite.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

namespace {

// Also while the reward panel that holds it is hidden.
NextSprite* roulette(engine::World& world, bool video) {
    // Walks all the world's objects and returns the first live NextSprite whose isAd matches;
    // destroyed objects still in the list are skipped.
    for (engine::GameObject* o : world.objects())
        if (!o->destroyed())
            if (auto* n = o->get<NextSprite>(); n && n->isAd == video) return n;
    return nullptr;
}

template <size_t N>
std::string listText(const std::array<int32_t, N>& v) {
    std::string s;
    // The separator is chosen before the append, so the first number gets none: 10, 20, 30 becomes
    // "10 20 30".
    for (int32_t x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
    return s;
}

void addRoulette(engine::ScenarioDriver& driver, engine::World& world, const std::string& prefix,
                 bool video) {
    FieldGroup<NextSprite> r(
        driver, prefix, [&world, video] { return roulette(world, video); }, "(no roulette)");
    // The face the last draw chose ("none" before a draw), its index, and the table it drew from.
    r.read("Outcome", [video](NextSprite& n) {
        // A negative gd must be caught before the casts below, which would turn it into a huge
        // index. An index past the table also reads "none".
        if (n.gd < 0) return std::string("none");
        if (video) return size_t(n.gd) < n.ADRandomString.size() ? n.ADRandomString[size_t(n.gd)] : "none";
        return size_t(n.gd) < n.RandomString.size() ? n.RandomString[size_t(n.gd)] : "none";
    });
    r.read("gd", [](NextSprite& n) { return fieldtext::text(n.gd); });
    r.read("Weights", [video](NextSprite& n) {
        return video ? listText(n.ADRandomPercentage) : listText(n.RandomPercentage);
    });
    r.read("SpriteNumber", [](NextSprite& n) { return fieldtext::text(n.SpriteNumber); });
    r.read("StopNext", [](NextSprite& n) { return fieldtext::text(n.StopNext); });
}

}  // namespace

void addRouletteFields(engine::ScenarioDriver& driver, engine::World& world) {
    addRoulette(driver, world, "roulette.", false);
    addRoulette(driver, world, "videoRoulette.", true);
}

}  // namespace game
