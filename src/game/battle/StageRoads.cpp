/*
 * Reads the enemies and chest of each road from a JSON file and later builds them into a scene.
 * load checks the whole file and throws an AssetError naming the faulty place, so place can use
 * template names, types and sizes without testing them again. Both therefore need the same set of
 * templates. The roads do not change after loading, and place only looks up the one for its stage.
 */
#include "game/battle/StageRoads.h"

#include <cmath>
#include <set>

#include "engine/core/AssetError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "game/battle/EnemyScript.h"
#include "game/catalogue/SceneCodes.h"

namespace game {

namespace {

// The two arrays run in parallel: the word in the file gives the index kept in Enemy::type, and
// place uses that index to pick the text for EnemyScript. Thus "human" becomes 1 and then 인간.
constexpr const char* kTypeNames[2] = {"animal", "human"};
constexpr const char* kTypeTexts[2] = {"동물", "인간"};

// Enemy codes that have a row in the catalogue's enemy table.
bool codeHasRecord(int code) {
    return (code >= 0 && code <= 29 && code != 5) || code == 999;
}

// Typed access to JSON that fails with the path of the bad value. It holds only a reference to the
// file name, which must outlive it.
struct Reader {
    const std::string& file;
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw engine::AssetError(file, where, what);
    }
    const engine::Json& field(const engine::Json& obj, const std::string& key,
                              const std::string& where) const {
        if (!obj.contains(key)) fail(where, "missing \"" + key + "\"");
        return obj[key];
    }
    int integer(const engine::Json& obj, const std::string& key, const std::string& where) const {
        const engine::Json& v = field(obj, key, where);
        // A number written with a decimal point is refused, even 3.0.
        if (!v.is_number_integer()) fail(where + "/" + key, "expected an integer");
        return v.get<int>();
    }
    float number(const engine::Json& obj, const std::string& key, const std::string& where) const {
        const engine::Json& v = field(obj, key, where);
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            fail(where + "/" + key, "expected a finite number");
        return v.get<float>();
    }
    std::string string(const engine::Json& obj, const std::string& key, const std::string& where) const {
        const engine::Json& v = field(obj, key, where);
        if (!v.is_string()) fail(where + "/" + key, "expected a string");
        return v.get<std::string>();
    }
    // Catches misspelt keys, which matters most for optional ones: a mistyped "y" would otherwise
    // silently leave the enemy at ground height.
    void onlyKeys(const engine::Json& obj, std::initializer_list<const char*> keys,
                  const std::string& where) const {
        for (auto& [k, v] : obj.items()) {
            bool known = false;
            for (const char* key : keys) known = known || k == key;
            if (!known) fail(where + "/" + k, "unknown key");
        }
    }
};

}  // namespace

StageRoads StageRoads::load(const std::string& file, const engine::Templates& templates) {
    const engine::Json root = engine::readJsonFile(file);
    const Reader r{file};
    if (!root.is_object()) r.fail("", "expected an object");
    r.onlyKeys(root, {"comment", "groundY", "chest", "roads"}, "");
    StageRoads out;
    out.groundY_ = r.number(root, "groundY", "");
    out.chestTemplate_ = r.string(root, "chest", "");
    // Looked up now, so that a wrong name stops loading and not the start of a stage.
    if (!templates.find(out.chestTemplate_))
        r.fail("/chest", "no template named \"" + out.chestTemplate_ + "\"");
    const engine::Json& roads = r.field(root, "roads", "");
    if (!roads.is_array()) r.fail("/roads", "expected an array");
    std::set<int> seen;
    for (size_t i = 0; i < roads.size(); ++i) {
        const std::string where = "/roads/" + std::to_string(i);
        const engine::Json& jr = roads[i];
        if (!jr.is_object()) r.fail(where, "expected an object");
        r.onlyKeys(jr, {"stage", "chestX", "enemies", "comment"}, where);
        Road road;
        road.stage = r.integer(jr, "stage", where);
        if (road.stage != kTutorialRoad && (road.stage < 0 || road.stage >= kStageCount))
            r.fail(where + "/stage", "a stage index is 0 to 49 (or -1 for the tutorial)");
        // The tutorial road is negative and skips this test.
        if (road.stage >= 0 && isBossStage(road.stage)) r.fail(where + "/stage", "stage is a boss round");
        // road() returns the first match, so a second entry for a stage would never be used.
        if (!seen.insert(road.stage).second) r.fail(where + "/stage", "stage given twice");
        road.chestX = r.number(jr, "chestX", where);
        const engine::Json& enemies = r.field(jr, "enemies", where);
        if (!enemies.is_array() || enemies.empty()) r.fail(where + "/enemies", "expected a non-empty array");
        // Lets the first enemy stand at any finite x.
        float lastX = -INFINITY;
        for (size_t k = 0; k < enemies.size(); ++k) {
            const std::string at = where + "/enemies/" + std::to_string(k);
            const engine::Json& je = enemies[k];
            if (!je.is_object()) r.fail(at, "expected an object");
            r.onlyKeys(je, {"kind", "code", "type", "size", "x", "y"}, at);
            Enemy e;
            e.kind = r.string(je, "kind", at);
            if (!templates.find("enemy/" + e.kind))
                r.fail(at + "/kind", "no enemy template \"enemy/" + e.kind + "\"");
            e.code = r.integer(je, "code", at);
            if (!codeHasRecord(e.code))
                r.fail(at + "/code", "no enemy record with code " + std::to_string(e.code));
            const std::string type = r.string(je, "type", at);
            if (type == kTypeNames[0])
                e.type = 0;
            else if (type == kTypeNames[1])
                e.type = 1;
            else
                r.fail(at + "/type", "expected \"animal\" or \"human\"");
            e.size = r.integer(je, "size", at);
            if (e.size < 0 || e.size > 2) r.fail(at + "/size", "a size class is 0, 1 or 2");
            e.x = r.number(je, "x", at);
            // Equal positions are refused as well: 3 followed by 3 fails.
            if (!(e.x > lastX))
                r.fail(at + "/x", "enemies stand in order along the road, each right of the last");
            lastX = e.x;
            // groundY was read before the roads, so it is ready as the default height.
            e.y = je.contains("y") ? r.number(je, "y", at) : out.groundY_;
            road.enemies.push_back(e);
        }
        if (!(road.chestX > lastX)) r.fail(where + "/chestX", "the chest stands after the last enemy");
        out.roads_.push_back(std::move(road));
    }
    return out;
}

// The pointer leads into roads_, so it is good only as long as this object lives and its list is
// unchanged.
const StageRoads::Road* StageRoads::road(int stage) const {
    for (const Road& r : roads_)
        if (r.stage == stage) return &r;
    return nullptr;
}

bool StageRoads::hasRoad(int stage) const {
    return road(stage) != nullptr;
}

// Builds the enemies from left to right, then the chest, each without a parent, and appends them
// to roots in that order.
void StageRoads::place(engine::LoadContext& ctx, int stage, std::vector<engine::GameObject*>& roots) const {
    const Road* r = road(stage);
    if (!r) return;  // a stage without a road of its own keeps the scene's (hasRoad tells which)
    const engine::Templates& templates = ctx.templates();
    for (const Enemy& e : r->enemies) {
        const engine::Template* t = templates.find("enemy/" + e.kind);
        engine::GameObject& holder = engine::ObjectBuilder::buildTemplate(ctx, *t, nullptr);
        const float s = kSizeScale[e.size];
        // Scaling works from the holder's origin, so the origin is shifted to keep the point
        // kFootDepth below it at one height. With a depth of 1 and a scale of 2, the origin rises
        // to y + 1 and that point stays at y - 1, as it is at scale 1.
        holder.transform().setLocalPosition({e.x, e.y + (s - 1) * kFootDepth, 0});
        holder.transform().setLocalScale({s, s, 1});
        // Code and type are set on the EnemyScript found in the built object, so one template can
        // serve several enemy records.
        if (auto* enemy = holder.getInChildren<EnemyScript>()) {
            enemy->Code = e.code;
            enemy->Type = kTypeTexts[e.type];
        }
        roots.push_back(&holder);
    }
    const engine::Template* chest = templates.find(chestTemplate_);
    engine::GameObject& c = engine::ObjectBuilder::buildTemplate(ctx, *chest, nullptr);
    c.transform().setLocalPosition({r->chestX, groundY_, 0});
    roots.push_back(&c);
    // The minimap measures the road up to the scene's chest marker: it follows this road's chest.
    if (engine::GameObject* marker = engine::wiredNamed(ctx.world(), kChestMarker)) {
        // Only x is replaced; the marker keeps its own height and depth.
        const engine::Vec3 p = marker->transform().position();
        marker->transform().setPosition({r->chestX, p.y, p.z});
    }
}

}  // namespace game
