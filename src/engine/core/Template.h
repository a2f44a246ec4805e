#pragma once
// Object trees described as data: scene files and object templates share one schema.
//
//   { "name": "Knight", "tag": "Player", "layer": "default", "active": true,
//     "position": [x, y, z], "rotation": z degrees or [x, y, z], "scale": [x, y, z],
//     "components": [ {"type": "SpriteRenderer", "sprite": "knight/u0/idle_0", ...}, ... ],
//     "children": [ ...objects... ],
//     "template": "name", "with": {...}   // optional: place a template here instead }
//
// A scene file is {"objects": [ ... ]}; a template file is one object. References ({"ref": "a/b"})
// name objects by their path of names from the root of the file (scene: from the scene's roots).
//
// Placing a template builds its tree on its own (its references are paths inside the template); the
// placing object's keys then apply on top: name, tag, layer, active and transform replace the
// template's, its components and children are added after the template's.
// A template with "params" is a family (engine/core/Family.h): it is written out where it is placed,
// with "with" filling its parameters, and then built as if that text stood there, so its references
// are paths of the file that places it. A family is only placed in data, never created at run time.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class World;
class Registry;
class GameObject;
class Templates;
class Component;
struct WireSpec;

struct TemplatePlan;
struct ScenePlan;

class Template {
  public:
    Template(std::string name, std::string file, Json root)
        : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)) {}
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    // What the builder builds; for a template loaded from a folder, with the families it places
    // already written out.
    const Json& root() const { return root_; }
    // A family is written out where it is placed (see above) and cannot be created at run time.
    bool isFamily() const;
    // Whether the root object lists a component of this type (a UI element has a "UIRect").
    bool rootHas(std::string_view componentType) const;

    // The build worked out once from root() for `reg`: the objects' keys read and checked, each
    // component's factory and references found. Null when the data takes the checking path of the
    // builder (a family placed in it, or anything the builder would refuse: it says why).
    const TemplatePlan* plan(const Registry& reg, const Templates& all) const;

  private:
    std::string name_, file_;
    Json root_;
    mutable std::shared_ptr<const TemplatePlan> plan_;
    mutable const Registry* planFor_ = nullptr;
    mutable const Templates* planIn_ = nullptr;
    friend class Templates;
};

// Arrays and objects nested deeper than this are refused: every reader of the tree may recurse.
constexpr int kMaxJsonDepth = 256;

// Reads and parses a JSON file; AssetError when it cannot be read or parsed, or nests too deep.
Json readJsonFile(const std::string& file);
// Parses JSON text read from `file` (named in the errors) the same way.
Json parseJsonText(const std::string& text, const std::string& file);

// Every *.json under `dir` (its subfolders too), sorted, as {name, file}: the name is the path
// relative to `dir` without the extension ("fx/hit"). None when `dir` is not a folder.
std::vector<std::pair<std::string, std::string>> jsonFilesUnder(const std::string& dir);

// Named templates loaded from a folder ("<dir>/fx/hit.json" is "fx/hit").
class Templates {
  public:
    // Loads every *.json under dir, then writes out the families each template places; throws
    // AssetError for unreadable JSON and for a bad "with".
    void loadFolder(const std::string& dir);
    void add(std::string name, std::string file, Json root);
    const Template* find(const std::string& name) const;
    std::vector<std::string> names() const;
    // `tree` (a scene, a template, an object of either at `where` in `file`) with every family it
    // places written out: the text the builder builds. AssetError for a bad "with".
    Json writtenOut(const Json& tree, const std::string& file, const std::string& where = "") const;
    // The text that placing the family `family` by the object `use` (at `where` of `file`) stands for.
    // Written out on the first call and kept, for as long as `use` holds the same data: scenes are
    // built again and again from the same text. AssetError for a bad "with".
    const Json& writtenOutUse(const Template& family, const Json& use, const std::string& file,
                              const std::string& where) const;

    // Moves whenever a template is added: plans made before hold what it may have replaced.
    uint64_t generation() const { return generation_; }

  private:
    uint64_t generation_ = 0;
    std::map<std::string, std::unique_ptr<Template>> byName_;
    struct Placed {
        const Template* family = nullptr;
        Json use;   // what the placing object held when `text` was written out
        Json text;
    };
    // By the placing object; a node at an address once used by other data is told by `use`.
    mutable std::unordered_map<const Json*, Placed> placed_;
};

// State of one file's instantiation: objects by path, pending reference fix-ups.
class LoadContext {
  public:
    // `outer`: the file being built that places this one (a template placed in a scene); the wiring
    // waits for the outermost file, so that every reference can see the whole scene.
    LoadContext(World& world, const Registry& reg, const Templates& tmpl, std::string file,
                LoadContext* outer = nullptr)
        : world_(world), reg_(reg), templates_(tmpl), file_(std::move(file)), outer_(outer) {}
    World& world() { return world_; }
    const Registry& registry() const { return reg_; }
    const Templates& templates() const { return templates_; }
    const std::string& file() const { return file_; }
    // The file that places this one, or nullptr for the outermost.
    const LoadContext* outer() const { return outer_; }

    void addFixup(std::function<void()> f) { fixups_.push_back(std::move(f)); }
    void registerPath(const std::string& path, GameObject& obj);
    GameObject* byPath(const std::string& path) const;
    // The families being written out, innermost last: a family that places itself is an error.
    std::vector<const Template*> families;
    // A component built here whose declared references are wired once the outermost file is built.
    void wireLater(Component& c, const std::vector<WireSpec>& specs, const std::string& where);
    // A template this file's data names (something here may create it): its references are checked
    // when the outermost file is built.
    void noteTemplate(const Template& t, const std::string& where);
    // Runs the fix-ups (reference resolution), then, in the outermost file, wires the components and
    // checks the templates named. Throws AssetError for paths that do not exist and references missing.
    void resolve();
    // The object whose fields are being read (set by the builder), default target of operations.
    GameObject* current = nullptr;

  private:
    World& world_;
    const Registry& reg_;
    const Templates& templates_;
    std::string file_;
    std::map<std::string, GameObject*> paths_;
    std::vector<std::function<void()>> fixups_;
    LoadContext* outer_ = nullptr;
    struct ToWire {
        Component* c;
        const std::vector<WireSpec>* specs;
        std::string file, where;
    };
    struct Named {
        const Template* t;
        std::string file, where;
    };
    std::vector<ToWire> toWire_;
    std::vector<Named> templatesNamed_;
};

// Builds objects from data into the world. No hooks run here: the caller (scene load or instantiate)
// decides when created/start hooks run.
class ObjectBuilder {
  public:
    // Builds one object tree; `json` is at `where` inside ctx.file().
    static GameObject& build(LoadContext& ctx, const Json& json, const std::string& where, GameObject* parent,
                             const std::string& pathPrefix);
    // Builds a scene file's objects ({"objects": [...]}); returns the roots in order.
    // `more` adds objects made by code to the same build (a stage's road), so that they are wired with
    // the file's objects and can be referred to by them.
    using More = std::function<void(LoadContext&, std::vector<GameObject*>& roots)>;
    // With `plan`, the build is worked out once and kept there (for as long as `scene` is the same
    // data, registry and templates), so a scene loaded again does not walk its JSON again.
    static std::vector<GameObject*> buildScene(World& world, const Registry& reg, const Templates& tmpl,
                                               const Json& scene, const std::string& file,
                                               const More& more = {},
                                               std::shared_ptr<const ScenePlan>* plan = nullptr);
    // Builds a template's tree under `parent` (at run time: wired at once).
    static GameObject& buildTemplate(World& world, const Registry& reg, const Templates& tmpl,
                                     const Template& t, GameObject* parent);
    // The same for a template placed inside the file `outer` is building.
    static GameObject& buildTemplate(LoadContext& outer, const Template& t, GameObject* parent);
};

}  // namespace engine
