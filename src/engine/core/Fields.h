#pragma once
// Typed, validated reading of one component's fields from a scene or template file. Every read records
// the key; `finish()` rejects keys nobody read (a typo in data is an error, not a silent default).
// References to other objects ({"ref": "Canvas/HPBar"}) and to templates ({"template": "fx/hit"}) are
// resolved after the whole file has been constructed.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::json;

// The argument bound to an operation ("Type.Op" with an int, float or string, or none).
using OpArg = std::variant<std::monostate, int, float, std::string>;

// The argument of an operation binding: an int, a float or a string. False for any other JSON value.
bool readOpArg(const Json& value, OpArg& out);
class GameObject;
class LoadContext;
class Template;
struct BoundOp;

class Fields {
  public:
    Fields(const Json& obj, std::string path, LoadContext& ctx);

    bool has(const std::string& key) const;
    float number(const std::string& key, float def);
    float number(const std::string& key);  // required
    int integer(const std::string& key, int def);
    int integer(const std::string& key);
    bool boolean(const std::string& key, bool def);
    std::string string(const std::string& key, const std::string& def);
    std::string string(const std::string& key);
    Vec2 vec2(const std::string& key, Vec2 def);
    Vec3 vec3(const std::string& key, Vec3 def);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
    Color color(const std::string& key, Color def);
    std::vector<float> numbers(const std::string& key);
    std::vector<std::string> strings(const std::string& key);
    // The raw value, for components with nested data; the caller validates it (use error()).
    const Json& raw(const std::string& key);

    // Object reference, resolved once the file is built: {"ref": "path/from/file/root"}.
    // null leaves `out` empty.
    void ref(const std::string& key, ObjectRef& out);
    void refs(const std::string& key, std::vector<ObjectRef>& out);
    // {"ref": "path"} to an object that must carry `what` ("a UIImage"): once the file is built, `take`
    // is handed the object and returns false when it lacks it. A missing key is an error when
    // `required`; every failure names the file, the place, the object and the reference.
    void refTo(const std::string& key, const std::string& what, bool required,
               std::function<bool(GameObject&)> take);
    // A required list of such references; `take` is handed each element's index and object. With
    // `count` the list must have exactly that many. Returns the list's length.
    size_t refsTo(const std::string& key, const std::string& what, std::optional<size_t> count,
                  std::function<bool(size_t, GameObject&)> take);
    // Template reference {"template": "name"} (or a plain "name" string); must exist.
    void tmpl(const std::string& key, const Template*& out);
    void tmpls(const std::string& key, std::vector<const Template*>& out);
    // Operation binding {"target": {"ref": ...} (optional, default: this object), "op": "Class.Op",
    // "arg": int|float|string (optional)}; the operation must be registered.
    void op(const std::string& key, BoundOp& out);
    void ops(const std::string& key, std::vector<BoundOp>& out);

    // Whether the data gives `key` a value (not absent, not null).
    bool given(const std::string& key) const;
    // The error of a required key the data does not give: names the file, the place, the object and
    // `what` (`"Boss" (BossScript) needs "Tombstone", a reference {"ref": "path"}, and there is none`).
    [[noreturn]] void missing(const std::string& key, const std::string& what) const;

    // Throws AssetError for keys not read.
    void finish();
    [[noreturn]] void error(const std::string& key, const std::string& what) const;
    const std::string& path() const { return path_; }
    LoadContext& context() { return ctx_; }

  private:
    const Json& at(const std::string& key);
    // "\"Canvas/Bar\" (Type)": the object whose fields are read and the component's type.
    std::string owner() const;
    const Json& obj_;
    std::string path_;
    LoadContext& ctx_;
    std::vector<const std::string*> read_;  // the keys of obj_ read, by their place in it
};

}  // namespace engine
