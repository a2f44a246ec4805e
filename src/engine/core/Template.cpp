/*
 * Turns JSON scenes and templates into game objects. Text is parsed with a nesting limit, families
 * are written out into plain objects, and then either a cached plan or the checking builder
 * creates the objects. Both work through a LoadContext, which gathers paths, fix-ups and wiring
 * until resolve() runs. Plans point into the JSON and templates they were made from, so add()
 * drops template plans and raises the generation that scene plans are compared with. Data that
 * planning declines goes to the checking builder, which builds it or throws an AssetError naming
 * the place.
 */
#include "engine/core/Template.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "engine/core/AssetError.h"
#include "engine/core/Family.h"
#include "engine/core/Registry.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"

namespace engine {

namespace fs = std::filesystem;

// ---- Templates --------------------------------------------------------------------------------------

namespace {

// "line L, column C" of the byte at `at`.
std::string lineColumn(const std::string& text, size_t at) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The text that placing `family` at `where` of `file` stands for: its content filled in from "with",
// the placing object's own keys on top (components and children added after the family's).
Json writeOutUse(const Template& family, const Json& use, const std::string& file, const std::string& where) {
    // A placement without "with" hands null to fillFamily().
    Json out = fillFamily(family.root(), family.file(), use.value("with", Json()), file, where);
    for (auto& [k, v] : use.items()) {
        // Both keys are used up by this placement. A "template" in the family's own text stays in
        // `out`, which lets one family build on another: writtenOut() and the builders then handle
        // that name in turn.
        if (k == "template" || k == "with") continue;
        // Lists are joined only when both sides hold arrays: family components [A] with placement
        // components [B] give [A, B]. In other cases, and for the remaining keys, the placement's
        // value replaces the family's.
        if ((k == "components" || k == "children") && v.is_array() && out.contains(k) && out[k].is_array())
            out[k].insert(out[k].end(), v.begin(), v.end());
        else
            out[k] = v;
    }
    return out;
}

// "line L, column C" of the first `token` in `text`, or "" when it is not found.
std::string placeOf(const std::string& text, const std::string& token) {
    // An empty token would be found at offset 0 and report a false place, so it counts as not
    // found.
    const size_t at = token.empty() ? std::string::npos : text.find(token);
    if (at == std::string::npos) return "";
    return lineColumn(text, at);
}

// "line L, column C" of the bracket that opens level kMaxJsonDepth + 1, found outside strings.
std::string placeOfDeepest(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it are still taken as text.
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > kMaxJsonDepth) return lineColumn(text, i);
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return "";
}

}  // namespace

Json readJsonFile(const std::string& file) {
    // Binary mode keeps the bytes as they are in the file, so reported lines and columns match it.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file, "", "cannot open the file");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw AssetError(file, "", "cannot read the file");
    return parseJsonText(text, file);
}

Json parseJsonText(const std::string& text, const std::string& file) {
    // Refused while parsing, so no reader that walks the tree later can recurse past the limit.
    struct TooDeep {};
    // `depth` is the number of containers already open, 0 for the outermost. With a limit of N, N
    // nested levels pass and the bracket opening level N + 1 throws, the same one that
    // placeOfDeepest() finds. Returning true keeps the value in the tree.
    const Json::parser_callback_t depthCheck = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text, depthCheck);
    } catch (const TooDeep&) {
        // The callback is given no text position, so the text is scanned again to find the place.
        throw AssetError(file, placeOfDeepest(text),
                         "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    } catch (const Json::parse_error& e) {
        // parse_error derives from Json::exception and must be caught first. The place stays empty
        // because the library's own message gives the line and column.
        throw AssetError(file, "", std::string("not valid JSON: ") + e.what());
    } catch (const Json::exception& e) {
        // A number too large for a double (1e999): the library does not say where it stands.
        std::string what = e.what();
        std::string token;
        // Takes what stands between the first pair of single quotes in the message. With quotes at
        // 10 and 16 the length is 16 - 10 - 1 = 5, enough for 1e999. Without quotes the token
        // stays empty and so does the place.
        if (const size_t q = what.find('\''); q != std::string::npos)
            token = what.substr(q + 1, what.find('\'', q + 1) - q - 1);
        throw AssetError(file, placeOf(text, token), "not valid JSON: " + what);
    }
}

// Returns pairs of template name and file path. The name is the path below `dir` without its
// extension, with forward slashes: "fx/hit.json" becomes "fx/hit". A `dir` that is not a directory
// gives an empty list.
std::vector<std::pair<std::string, std::string>> jsonFilesUnder(const std::string& dir) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!fs::is_directory(dir)) return out;
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no fixed order, so sorting makes the load order the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (auto& p : files)
        out.emplace_back(fs::relative(p, dir).replace_extension().generic_string(), p.string());
    return out;
}

// Works in two passes, because a template may use a family from a file that sorts after it. All
// files are added before any text is written out.
void Templates::loadFolder(const std::string& dir) {
    std::vector<std::string> loaded;
    for (auto& [name, file] : jsonFilesUnder(dir)) {
        add(name, file, readJsonFile(file));
        loaded.push_back(name);
    }
    // Once, here, so that instantiating a member costs no more than a plain template and whoever
    // reads a template's data sees what is built.
    for (const std::string& name : loaded) {
        Template& t = *byName_.at(name);
        // A family keeps its parameters, since each placement fills them in differently; only the
        // others are written out.
        if (!t.isFamily()) {
            t.root_ = writtenOut(t.root_, t.file_);
            // The plan points into the root_ just replaced. Clearing planFor_ as well makes plan()
            // start again, even where the earlier result was a cached refusal.
            t.plan_.reset();
            t.planFor_ = nullptr;
        }
    }
}

void Templates::add(std::string name, std::string file, Json root) {
    placed_.clear();  // a family may be replaced
    // buildScene() compares this number with the one in a scene plan, so plans made before this
    // call are rebuilt instead of following pointers to a replaced template.
    ++generation_;
    for (auto& [n, t] : byName_) {  // and a template that plans place by pointer
        t->plan_.reset();
        t->planFor_ = nullptr;
    }
    // `name` is copied here because the next line still needs it as the key. Storing under an
    // existing name destroys the earlier Template, so the plans that could point to it have to be
    // dropped first.
    auto t = std::make_unique<Template>(name, std::move(file), std::move(root));
    byName_[std::move(name)] = std::move(t);
}

// Looks only at the components listed in this template's own root. Those of its children, or of a
// template that the root places, do not count.
bool Template::rootHas(std::string_view componentType) const {
    if (!root_.contains("components") || !root_["components"].is_array()) return false;
    for (const Json& c : root_["components"])
        if (c.is_object() && c.contains("type") && c["type"].is_string() && c["type"].get<std::string>() == componentType)
            return true;
    return false;
}

bool Template::isFamily() const { return engine::isFamily(root_); }

const Template* Templates::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

Json Templates::writtenOut(const Json& tree, const std::string& file, const std::string& where) const {
    Json out = tree;
    std::vector<const Template*> open;
    // Each turn replaces one family use with its text, which may name a further family. A plain
    // template or an unknown name ends the loop and stays in the text for the builder to place or
    // report.
    while (out.is_object() && out.contains("template") && out["template"].is_string()) {
        const Template* t = find(out["template"].get<std::string>());
        if (!t || !t->isFamily()) break;
        // `open` holds the families already written out in this chain. Meeting one again would
        // keep the loop going for ever.
        if (std::find(open.begin(), open.end(), t) != open.end())
            throw AssetError(file, where + "/template", "the family places itself");
        open.push_back(t);
        out = writeOutUse(*t, out, file, where);
    }
    // "objects" is the list of a scene and "children" that of an object, so one function serves
    // both. This runs after the loop so that children brought in by a family are written out too.
    for (const char* key : {"objects", "children"}) {
        if (!out.is_object() || !out.contains(key) || !out[key].is_array()) continue;
        Json& list = out[key];
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = writtenOut(list[i], file, where + "/" + key + "/" + std::to_string(i));
    }
    return out;
}

const Json& Templates::writtenOutUse(const Template& family, const Json& use, const std::string& file,
                                     const std::string& where) const {
    // The key is the address of the placing JSON, and other JSON may come to occupy that address
    // later. A hit therefore also needs the same family and equal content. Plans and their
    // components point into the returned text, so an entry must stay unchanged while such a plan
    // is in use.
    Placed& p = placed_[&use];
    if (p.family != &family || p.use != use) {
        p.family = nullptr;  // until written out: a bad "with" throws and keeps nothing
        p.text = writeOutUse(family, use, file, where);
        p.use = use;
        p.family = &family;
    }
    return p.text;
}

std::vector<std::string> Templates::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_) out.push_back(n);
    return out;
}

// ---- LoadContext ------------------------------------------------------------------------------------

void LoadContext::registerPath(const std::string& path, GameObject& obj) {
    // emplace() keeps the first object when two share a path, so a later sibling of the same name
    // cannot be reached by path.
    paths_.emplace(path, &obj);
}

GameObject* LoadContext::byPath(const std::string& path) const {
    // "." means the root of a template, which the builders register under the empty path.
    auto it = paths_.find(path == "." ? std::string() : path);
    return it == paths_.end() ? nullptr : it->second;
}

// A nested context passes the request outwards, so it ends up in the outermost one, which wires
// only after the whole file is built. `specs` is kept by address and has to live until then.
void LoadContext::wireLater(Component& c, const std::vector<WireSpec>& specs, const std::string& where) {
    if (outer_) return outer_->wireLater(c, specs, where);
    toWire_.push_back({&c, &specs, file_, where});
}

// Records a template that data names without placing it. It is not built now, so resolve() checks
// whether the scene could meet its needs, following the same route outwards as wireLater().
void LoadContext::noteTemplate(const Template& t, const std::string& where) {
    if (outer_) return outer_->noteTemplate(t, where);
    templatesNamed_.push_back({&t, file_, where});
}

namespace {

// Declared ahead because the checks below call one another.
void checkTemplate(World& world, const Registry& reg, const Templates& all, const Template& t,
                   std::set<const Template*>& seen, const std::string& file, const std::string& where);

// Templates named inside a component's data ({"template": "fx/hit"} at any depth).
void checkNamedIn(World& world, const Registry& reg, const Templates& all, const Json& v,
                  std::set<const Template*>& seen, const std::string& file, const std::string& where) {
    if (v.is_object()) {
        // A name without a matching template is passed over here. The walk still goes on into the
        // other values, since names may stand at any depth.
        if (auto it = v.find("template"); it != v.end() && it->is_string())
            if (const Template* t = all.find(it->get<std::string>()))
                checkTemplate(world, reg, all, *t, seen, file, where);
        for (auto& [k, e] : v.items()) checkNamedIn(world, reg, all, e, seen, file, where);
    } else if (v.is_array()) {
        for (auto& e : v) checkNamedIn(world, reg, all, e, seen, file, where);
    }
}

// Walks template data as if it were built, without creating anything, and throws when a
// component's required reference cannot be found in `world`. `file` and `where` stay those of the
// place that first named the template, however deep the component lies.
void checkObject(World& world, const Registry& reg, const Templates& all, const Template& t, const Json& j,
                 std::set<const Template*>& seen, const std::string& file, const std::string& where) {
    if (!j.is_object()) return;
    if (auto it = j.find("template"); it != j.end() && it->is_string())
        if (const Template* inner = all.find(it->get<std::string>()))
            checkTemplate(world, reg, all, *inner, seen, file, where);
    if (auto comps = j.find("components"); comps != j.end() && comps->is_array())
        for (const Json& c : *comps) {
            // Malformed entries are skipped, since this pass looks only for references; the
            // builder refuses them when the template is built.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const std::string type = c["type"].get<std::string>();
            if (const std::vector<WireSpec>* specs = reg.wiringOf(type)) {
                std::string missing = missingIn(world, *specs);
                if (!missing.empty())
                    throw AssetError(file, where,
                                     "the template \"" + t.name() + "\" made from here holds " +
                                         (j.contains("name") && j["name"].is_string()
                                              ? "\"" + j["name"].get<std::string>() + "\" "
                                              : std::string()) +
                                         "(" + type + "), which needs " + missing + ", and there is none");
            }
            checkNamedIn(world, reg, all, c, seen, file, where);
        }
    if (auto ch = j.find("children"); ch != j.end() && ch->is_array())
        for (const Json& c : *ch) checkObject(world, reg, all, t, c, seen, file, where);
}

void checkTemplate(World& world, const Registry& reg, const Templates& all, const Template& t,
                   std::set<const Template*>& seen, const std::string& file, const std::string& where) {
    // A template already seen is not walked again. This ends the recursion when templates name
    // each other, and it means an error names the first place that led here.
    if (!seen.insert(&t).second) return;
    checkObject(world, reg, all, t, t.root(), seen, file, where);
}

}  // namespace

void LoadContext::resolve() {
    // Fix-ups may add more (nested templates resolve in their own context), so index, not iterate.
    for (size_t i = 0; i < fixups_.size(); ++i) fixups_[i]();
    // The fix-ups have run against this context's own paths, so a nested template finds its own
    // objects before the outer file continues.
    fixups_.clear();
    // A nested context is finished here: its wiring and named templates were passed outwards and
    // wait for the outermost resolve().
    if (outer_) return;
    // The whole file is built: every reference it needs can be found now, before any hook runs.
    std::vector<ToWire> wire;
    // Swapping empties the member before the work starts, so nothing stays queued if
    // wireComponent() throws.
    wire.swap(toWire_);
    for (ToWire& w : wire) wireComponent(world_, *w.c, *w.specs, w.file, w.where);
    std::vector<Named> named;
    named.swap(templatesNamed_);
    std::set<const Template*> seen;
    // Runs after the wiring, when all objects of the file exist, so an object listed late in the
    // file can still meet a template's need. `seen` is shared by the whole loop.
    for (Named& n : named) checkTemplate(world_, reg_, templates_, *n.t, seen, n.file, n.where);
}

// ---- ObjectBuilder ----------------------------------------------------------------------------------

namespace {

// Both building paths accept exactly these keys. A new one must be added here and handled in
// build() and its helpers as well as in planObject() and buildPlanned(); otherwise planned objects
// would ignore it without an error.
const char* const kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                   "scale", "components", "children", "template", "with",     "comment"};

void checkKeys(LoadContext& ctx, const Json& j, const std::string& where) {
    for (auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* key : kObjectKeys) known = known || k == key;
        // A misspelt key such as "postion" would otherwise have no effect and no message; here it
        // is reported under its own path.
        if (!known) throw AssetError(ctx.file(), where + "/" + k, "unknown key in an object");
    }
}

// Only z takes its value from `def`. For a scale, [2, 3] with the default {1, 1, 1} gives {2, 3,
// 1}.
Vec3 readVec3(LoadContext& ctx, const Json& j, const std::string& where, Vec3 def) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw AssetError(ctx.file(), where, "expected [x, y] or [x, y, z]");
    for (auto& e : j)
        if (!e.is_number()) throw AssetError(ctx.file(), where, "expected numbers");
    return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : def.z};
}

// Touches only what the data mentions, so an object that came from a template keeps its own values
// for the rest. Tags and layers must already be in the registry.
void applyObjectKeys(LoadContext& ctx, const Json& j, const std::string& where, GameObject& o) {
    if (j.contains("name")) {
        if (!j["name"].is_string()) throw AssetError(ctx.file(), where + "/name", "expected a string");
        o.setName(j["name"].get<std::string>());
    }
    if (j.contains("tag")) {
        const Json& t = j["tag"];
        if (!t.is_string()) throw AssetError(ctx.file(), where + "/tag", "expected a string");
        if (!ctx.registry().hasTag(t.get<std::string>()))
            throw AssetError(ctx.file(), where + "/tag", "unknown tag \"" + t.get<std::string>() + "\"");
        o.setTag(t.get<std::string>());
    }
    if (j.contains("layer")) {
        const Json& l = j["layer"];
        if (!l.is_string()) throw AssetError(ctx.file(), where + "/layer", "expected a string");
        if (!ctx.registry().hasLayer(l.get<std::string>()))
            throw AssetError(ctx.file(), where + "/layer", "unknown layer \"" + l.get<std::string>() + "\"");
        o.setLayer(l.get<std::string>());
    }
    if (j.contains("position"))
        o.transform().setLocalPosition(readVec3(ctx, j["position"], where + "/position", {}));
    // A single number sets the rotation directly, while an array is taken as Euler angles.
    if (j.contains("rotation")) {
        const Json& r = j["rotation"];
        if (r.is_number())
            o.transform().setLocalRotation(r.get<float>());
        else
            o.transform().setLocalEuler(readVec3(ctx, r, where + "/rotation", {}));
    }
    if (j.contains("scale"))
        o.transform().setLocalScale(readVec3(ctx, j["scale"], where + "/scale", {1, 1, 1}));
}

void addComponents(LoadContext& ctx, const Json& j, const std::string& where, GameObject& o) {
    if (!j.contains("components")) return;
    const Json& comps = j["components"];
    if (!comps.is_array()) throw AssetError(ctx.file(), where + "/components", "expected an array");
    for (size_t i = 0; i < comps.size(); ++i) {
        std::string cw = where + "/components/" + std::to_string(i);
        const Json& c = comps[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            throw AssetError(ctx.file(), cw, "a component needs \"type\"");
        std::string type = c["type"].get<std::string>();
        const Registry::Factory* f = ctx.registry().factory(type);
        if (!f) throw AssetError(ctx.file(), cw + "/type", "unknown component type \"" + type + "\"");
        // The factory reads its fields through ctx, so the owning object has to be set first.
        ctx.current = &o;
        Fields fields(c, cw, ctx);
        std::unique_ptr<Component> comp = (*f)(fields);
        // Attaching comes after this call, so an exception from the factory or from here leaves
        // the object without the component.
        fields.finish();
        // The reference is taken before the move, after which `comp` is null. The component itself
        // stays at the same address.
        Component& built = *comp;
        o.attach(std::move(comp));
        if (const std::vector<WireSpec>* specs = ctx.registry().wiringOf(type))
            ctx.wireLater(built, *specs, cw);
    }
}

// An empty prefix adds no slash: "" and "Door" give "Door", while "Door" and "Knob" give
// "Door/Knob".
std::string joinPath(const std::string& prefix, const std::string& name) {
    return prefix.empty() ? name : prefix + "/" + name;
}

}  // namespace

// ---- plans of templates -----------------------------------------------------------------------------

struct PlannedComponent {
    // The factory and wiring pointers lead into the registry's own data, which is why a plan is
    // valid only for the registry it was made with.
    const Registry::Factory* factory;
    const std::vector<WireSpec>* wiring;
    // Points into the scene, the template root or a family's written-out text. The fields are read
    // from it again at each build, so it must outlive the plan unchanged.
    const Json* data;
    std::string where;
};

// One object's data, checked and decoded. It takes one of three forms: a family, where `inner`
// holds everything; a placed template with overrides; or a new object. An optional is filled only
// when its key was present, so building leaves the other properties alone.
struct PlannedObject {
    std::string where;                 // its place in the file, for a template that places itself
    const Template* placed = nullptr;  // a template placed here (built by its own plan)
    // A family placed here: built as its written-out text, `inner` (kept by Templates per placement).
    const Template* family = nullptr;
    // Held by pointer because a type cannot contain itself by value.
    std::unique_ptr<PlannedObject> inner;
    std::optional<std::string> name, tag, layer;
    std::optional<Vec3> position, euler, scale;
    std::optional<float> rotation;
    std::optional<bool> active;
    std::vector<PlannedComponent> components;
    std::vector<PlannedObject> children;
};

struct TemplatePlan {
    PlannedObject root;
};

struct ScenePlan {
    // The first four members say what the plan was made from, and buildScene() compares them all
    // before using it.
    const Json* scene;
    const Registry* reg;
    const Templates* all;
    uint64_t generation;
    std::vector<PlannedObject> roots;
};

namespace {

// The counterpart of readVec3() that returns nothing where that one throws. Both must accept the
// same shapes, or a plan would let through data that build() refuses.
std::optional<Vec3> plainVec3(const Json& j, Vec3 def) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return std::nullopt;
    for (auto& e : j)
        if (!e.is_number()) return std::nullopt;
    return Vec3{j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : def.z};
}

// Works out what build() does with `j`, or false where build() would take another path or refuse the
// data (then it runs and says why).
// `file`: the file being planned; `families`: the families being written out (scenes only, null for a
// template, whose families loadFolder wrote out already).
bool planObject(const Registry& reg, const Templates& all, const std::string& file, const Json& j,
                const std::string& where, PlannedObject& out, std::vector<const Template*>* families) {
    if (!j.is_object()) return false;
    out.where = where;
    for (auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* key : kObjectKeys) known = known || k == key;
        if (!known) return false;
    }
    if (j.contains("template")) {
        const Json& tn = j["template"];
        if (!tn.is_string()) return false;
        const Template* t = all.find(tn.get<std::string>());
        if (!t) return false;
        if (t->isFamily()) {
            // A template's plan passes null and so declines any family still in its text. A family
            // that is already open would recurse for ever; declining leaves the error to build().
            if (!families || std::find(families->begin(), families->end(), t) != families->end()) return false;
            const Json* text = nullptr;
            try {
                text = &all.writtenOutUse(*t, j, file, where);
            } catch (const AssetError&) {
                return false;
            }
            out.family = t;
            out.inner = std::make_unique<PlannedObject>();
            // The family counts as open only while its own text is planned. It is removed even
            // when planning fails, so siblings may use the same family.
            families->push_back(t);
            const bool planned = planObject(reg, all, file, *text, where, *out.inner, families);
            families->pop_back();
            return planned;
        }
        // build() refuses both cases with a message. Only a template placing itself directly is
        // seen here; a loop through other templates shows up in buildPlanned(), which walks the
        // outer contexts.
        if (j.contains("with") || t->file() == file) return false;
        out.placed = t;
    } else if (!j.contains("name")) {
        return false;
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) return false;
        out.name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string() || !reg.hasTag(j["tag"].get<std::string>())) return false;
        out.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        if (!j["layer"].is_string() || !reg.hasLayer(j["layer"].get<std::string>())) return false;
        out.layer = j["layer"].get<std::string>();
    }
    // The assignment sits inside the condition: an empty result from plainVec3() declines the
    // whole plan.
    if (j.contains("position") && !(out.position = plainVec3(j["position"], {}))) return false;
    if (j.contains("rotation")) {
        if (j["rotation"].is_number())
            out.rotation = j["rotation"].get<float>();
        else if (!(out.euler = plainVec3(j["rotation"], {})))
            return false;
    }
    if (j.contains("scale") && !(out.scale = plainVec3(j["scale"], {1, 1, 1}))) return false;
    if (j.contains("components")) {
        const Json& comps = j["components"];
        if (!comps.is_array()) return false;
        for (size_t i = 0; i < comps.size(); ++i) {
            const Json& c = comps[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return false;
            const std::string type = c["type"].get<std::string>();
            const Registry::Factory* f = reg.factory(type);
            if (!f) return false;
            // Stores the address of the component's JSON, not a copy, so `c` must be the element
            // in the source tree.
            out.components.push_back({f, reg.wiringOf(type), &c, where + "/components/" + std::to_string(i)});
        }
    }
    if (j.contains("children")) {
        const Json& ch = j["children"];
        if (!ch.is_array()) return false;
        // Sized once before the loop, so the references handed to the recursive calls stay valid
        // while they are filled.
        out.children.resize(ch.size());
        for (size_t i = 0; i < ch.size(); ++i)
            if (!planObject(reg, all, file, ch[i], where + "/children/" + std::to_string(i), out.children[i],
                            families))
                return false;
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return false;
        out.active = j["active"].get<bool>();
    }
    return true;
}

GameObject& buildPlanned(LoadContext& ctx, const PlannedObject& p, GameObject* parent, const std::string& pathPrefix) {
    // The family's text already includes the placement's own keys, so `inner` is the complete
    // object and nothing is applied on top of it.
    if (p.family) {
        ctx.families.push_back(p.family);
        try {
            GameObject& built = buildPlanned(ctx, *p.inner, parent, pathPrefix);
            ctx.families.pop_back();
            return built;
        } catch (const AssetError& e) {
            // An error from another file already names its own place and passes unchanged. One
            // from this file points into written-out text that the file does not show, so the
            // family's file is added to the message.
            if (e.file() != ctx.file()) throw;
            throw AssetError(e.file(), e.where(), e.message() + " (written out from " + p.family->file() + ")");
        }
    }
    GameObject* obj = nullptr;
    if (p.placed) {
        // A template placed inside itself, directly or through others, would never end.
        for (const LoadContext* c = &ctx; c; c = c->outer())
            if (c->file() == p.placed->file())
                throw AssetError(ctx.file(), p.where + "/template",
                                 "the template \"" + p.placed->name() + "\" places itself");
        obj = &ObjectBuilder::buildTemplate(ctx, *p.placed, parent);
    } else {
        obj = &ctx.world().create("", parent);
    }
    // Overrides come after the placed template is built, so they win over its values. The name is
    // set before the path is formed below.
    if (p.name) obj->setName(*p.name);
    if (p.tag) obj->setTag(*p.tag);
    if (p.layer) obj->setLayer(*p.layer);
    if (p.position) obj->transform().setLocalPosition(*p.position);
    if (p.rotation) obj->transform().setLocalRotation(*p.rotation);
    if (p.euler) obj->transform().setLocalEuler(*p.euler);
    if (p.scale) obj->transform().setLocalScale(*p.scale);
    // The prefix "\x01" marks the root of a template and gives it the empty path. A child "Knob"
    // is then just "Knob", whatever name the placement gives the root. An empty prefix marks a
    // scene root, whose path is its own name.
    std::string path = pathPrefix == "\x01" ? std::string() : joinPath(pathPrefix, obj->name());
    ctx.registerPath(path, *obj);
    for (const PlannedComponent& pc : p.components) {
        ctx.current = obj;
        Fields fields(*pc.data, pc.where, ctx);
        std::unique_ptr<Component> comp = (*pc.factory)(fields);
        fields.finish();
        Component& built = *comp;
        obj->attach(std::move(comp));
        if (pc.wiring) ctx.wireLater(built, *pc.wiring, pc.where);
    }
    for (const PlannedObject& ch : p.children) buildPlanned(ctx, ch, obj, path);
    // Applied last, as in build(), when components and children are already attached.
    if (p.active) obj->setActive(*p.active);
    return *obj;
}

}  // namespace

namespace {

// A plan with no roots when the scene takes the builder's checking path (or has no objects).
std::shared_ptr<const ScenePlan> planScene(const Registry& reg, const Templates& all, const Json& scene,
                                           const std::string& file) {
    auto p = std::make_shared<ScenePlan>();
    p->scene = &scene;
    p->reg = &reg;
    p->all = &all;
    // The identifying members are filled before any early return. A scene that cannot be planned
    // therefore gives a valid plan without roots, and buildScene() does not plan it again until
    // one of them changes.
    p->generation = all.generation();
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return p;
    for (auto& [k, v] : scene.items())
        if (k != "objects" && k != "comment") return p;
    const Json& objs = scene["objects"];
    std::vector<PlannedObject> roots(objs.size());
    // Shared by all roots, but empty again after each, since planObject() removes what it adds.
    std::vector<const Template*> families;
    for (size_t i = 0; i < objs.size(); ++i)
        if (!planObject(reg, all, file, objs[i], "/objects/" + std::to_string(i), roots[i], &families)) return p;
    // Handed over only when each root could be planned, so a plan never holds half a scene.
    p->roots = std::move(roots);
    return p;
}

}  // namespace

const TemplatePlan* Template::plan(const Registry& reg, const Templates& all) const {
    // planFor_ and planIn_ record that planning was tried, even when it was declined. A null plan_
    // is thus a remembered answer, and callers then use build() without a new attempt.
    if (planFor_ != &reg || planIn_ != &all) {
        auto p = std::make_shared<TemplatePlan>();
        plan_.reset();
        planFor_ = &reg;
        planIn_ = &all;
        if (planObject(reg, all, file_, root_, "", p->root, nullptr)) plan_ = std::move(p);
    }
    return plan_.get();
}

// The checking path: it validates as it builds and throws at the first fault, naming the file and
// place. Its order of steps must match buildPlanned(), so that a planned object and a checked one
// come out alike.
GameObject& ObjectBuilder::build(LoadContext& ctx, const Json& j, const std::string& where,
                                 GameObject* parent, const std::string& pathPrefix) {
    if (!j.is_object()) throw AssetError(ctx.file(), where, "expected an object");
    checkKeys(ctx, j, where);
    GameObject* obj = nullptr;
    if (j.contains("template")) {
        const Json& tn = j["template"];
        if (!tn.is_string()) throw AssetError(ctx.file(), where + "/template", "expected a template name");
        const Template* t = ctx.templates().find(tn.get<std::string>());
        if (!t)
            throw AssetError(ctx.file(), where + "/template",
                             "no template named \"" + tn.get<std::string>() + "\"");
        if (t->isFamily()) {
            for (const Template* open : ctx.families)
                if (open == t) throw AssetError(ctx.file(), where + "/template", "the family places itself");
            // The text merges the family with this placement's keys and is built in place of `j`.
            // Returning from this branch keeps those keys from being applied a second time.
            const Json& text = ctx.templates().writtenOutUse(*t, j, ctx.file(), where);
            ctx.families.push_back(t);
            try {
                GameObject& built = build(ctx, text, where, parent, pathPrefix);
                ctx.families.pop_back();
                return built;
            } catch (const AssetError& e) {
                // Families nested in one file each add their own note on the way out, the
                // innermost first.
                if (e.file() != ctx.file()) throw;
                throw AssetError(e.file(), e.where(), e.message() + " (written out from " + t->file() + ")");
            }
        }
        if (j.contains("with"))
            throw AssetError(ctx.file(), where + "/with", "\"with\" fills a family's \"params\"; this template has none");
        // A template placed inside itself, directly or through others, would never end.
        for (const LoadContext* c = &ctx; c; c = c->outer())
            if (c->file() == t->file())
                throw AssetError(ctx.file(), where + "/template", "the template \"" + t->name() + "\" places itself");
        obj = &buildTemplate(ctx, *t, parent);
    } else {
        if (!j.contains("name")) throw AssetError(ctx.file(), where, "an object needs \"name\"");
        // Created without a name; applyObjectKeys() sets it next, before the path is formed.
        obj = &ctx.world().create("", parent);
    }
    applyObjectKeys(ctx, j, where, *obj);
    // For a scene root "Room" with a child "Door", the child gets the path "Room/Door". This uses
    // the final name, so an object renamed by its placement is found under the new one.
    std::string path = pathPrefix == "\x01" ? std::string() : joinPath(pathPrefix, obj->name());
    ctx.registerPath(path, *obj);
    addComponents(ctx, j, where, *obj);
    if (j.contains("children")) {
        const Json& ch = j["children"];
        if (!ch.is_array()) throw AssetError(ctx.file(), where + "/children", "expected an array");
        for (size_t i = 0; i < ch.size(); ++i)
            build(ctx, ch[i], where + "/children/" + std::to_string(i), obj, path);
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean())
            throw AssetError(ctx.file(), where + "/active", "expected true or false");
        obj->setActive(j["active"].get<bool>());
    }
    return *obj;
}

// `plan` is a cache slot owned by the caller; passing null always takes the checking path. Both
// paths call `more` after the roots are built and before resolve(), so components it queues are
// wired together with the rest.
std::vector<GameObject*> ObjectBuilder::buildScene(World& world, const Registry& reg, const Templates& tmpl,
                                                   const Json& scene, const std::string& file,
                                                   const More& more, std::shared_ptr<const ScenePlan>* plan) {
    if (plan) {
        const ScenePlan* p = plan->get();
        // The scene is compared by address only, so its JSON must not be edited in place while the
        // plan is kept. A differing generation means a template was added or replaced since.
        if (!p || p->scene != &scene || p->reg != &reg || p->all != &tmpl || p->generation != tmpl.generation()) {
            *plan = planScene(reg, tmpl, scene, file);
            p = plan->get();
        }
        // No roots means the scene is empty or planning declined it. Either way the code below
        // decides, building the scene or reporting what is wrong.
        if (p && !p->roots.empty()) {
            LoadContext ctx(world, reg, tmpl, file);
            std::vector<GameObject*> roots;
            for (const PlannedObject& o : p->roots) roots.push_back(&buildPlanned(ctx, o, nullptr, ""));
            if (more) more(ctx, roots);
            ctx.resolve();
            return roots;
        }
    }
    LoadContext ctx(world, reg, tmpl, file);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        throw AssetError(file, "", "a scene needs \"objects\": [...]");
    for (auto& [k, v] : scene.items())
        if (k != "objects" && k != "comment") throw AssetError(file, "/" + k, "unknown key in a scene");
    std::vector<GameObject*> roots;
    const Json& objs = scene["objects"];
    for (size_t i = 0; i < objs.size(); ++i)
        roots.push_back(&build(ctx, objs[i], "/objects/" + std::to_string(i), nullptr, ""));
    if (more) more(ctx, roots);
    ctx.resolve();
    return roots;
}

// Creates a template on its own, outside any file being loaded. Its context has no outer one, so
// resolve() wires the references at once and they must be found in the world as it stands.
GameObject& ObjectBuilder::buildTemplate(World& world, const Registry& reg, const Templates& tmpl,
                                         const Template& t, GameObject* parent) {
    if (t.isFamily())
        throw AssetError(t.file(), "/params",
                         "a family is written out where data places it, never created on its own");
    LoadContext ctx(world, reg, tmpl, t.file());
    const TemplatePlan* plan = t.plan(reg, tmpl);
    GameObject& root = plan ? buildPlanned(ctx, plan->root, parent, "\x01") : build(ctx, t.root(), "", parent, "\x01");
    ctx.resolve();
    return root;
}

// Places a template inside a file being built. The outer context is linked so that self-placement
// can be detected and wiring passed on; this resolve() runs only the template's own fix-ups.
GameObject& ObjectBuilder::buildTemplate(LoadContext& outer, const Template& t, GameObject* parent) {
    LoadContext ctx(outer.world(), outer.registry(), outer.templates(), t.file(), &outer);
    const TemplatePlan* plan = t.plan(outer.registry(), outer.templates());
    GameObject& root = plan ? buildPlanned(ctx, plan->root, parent, "\x01") : build(ctx, t.root(), "", parent, "\x01");
    ctx.resolve();
    return root;
}

}  // namespace engine
