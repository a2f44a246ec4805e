/*
 * Reads one JSON object's values as typed fields and turns a mismatch into an AssetError that
 * carries the file and the path of the value. The typed readers go through at(), which records the
 * key it finds; finish(), called last, compares those records with the object's keys. Plain values
 * and templates are resolved at once. References to objects are only checked for shape here and
 * looked up later by fixups queued on the LoadContext. Those fixups write into the caller's
 * outputs, which must still be at the same address when they run.
 */
#include "engine/core/Fields.h"

#include <algorithm>
#include <memory>

#include "engine/core/AssetError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/Wiring.h"

namespace engine {

namespace {
// Static, so the reference that at() hands out for an absent key stays valid after the call.
const Json& nullJson() {
    static const Json n;
    return n;
}

// Maps two hex digits to 0..1: "80" is 128, and 128 / 255 is about 0.502. The caller checks the
// digits first, because std::stoi throws its own exception on text that is not a number.
float hexByte(const std::string& s, size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}
}  // namespace

// Keeps references to `obj` and `ctx`, not copies, so both must outlive this reader.
Fields::Fields(const Json& obj, std::string path, LoadContext& ctx)
    : obj_(obj), path_(std::move(path)), ctx_(ctx) {}

// Does not mark the key as read: a key that is only tested here is still rejected by finish(). A
// key holding null counts as present, unlike in given().
bool Fields::has(const std::string& key) const {
    return obj_.is_object() && obj_.contains(key);
}

// An absent key and an explicit null both come back as null, so the readers handle them with one
// test. Only a key that is present gets recorded.
const Json& Fields::at(const std::string& key) {
    if (!obj_.is_object()) return nullJson();
    const auto it = obj_.find(key);
    if (it == obj_.end()) return nullJson();
    // Stores the address of the key inside obj_, not its text, so obj_ must not be modified before
    // finish() compares the addresses.
    read_.push_back(&it.key());
    return *it;
}

// With an empty key the error names the component's own path. It always throws, so the readers can
// use a value straight after a failed check without a return.
void Fields::error(const std::string& key, const std::string& what) const {
    throw AssetError(ctx_.file(), key.empty() ? path_ : path_ + "/" + key, what);
}

float Fields::number(const std::string& key, float def) {
    const Json& v = at(key);
    if (v.is_null()) return def;
    if (!v.is_number()) error(key, "expected a number");
    return v.get<float>();
}

// The presence test has to come first: the call below would quietly turn an absent key into 0.
float Fields::number(const std::string& key) {
    if (!has(key)) error(key, "missing field");
    return number(key, 0);
}

int Fields::integer(const std::string& key, int def) {
    const Json& v = at(key);
    if (v.is_null()) return def;
    // A number written as 3.0 is parsed as a float and is rejected here, not truncated.
    if (!v.is_number_integer()) error(key, "expected an integer");
    return v.get<int>();
}

int Fields::integer(const std::string& key) {
    if (!has(key)) error(key, "missing field");
    return integer(key, 0);
}

bool Fields::boolean(const std::string& key, bool def) {
    const Json& v = at(key);
    if (v.is_null()) return def;
    if (!v.is_boolean()) error(key, "expected true or false");
    return v.get<bool>();
}

std::string Fields::string(const std::string& key, const std::string& def) {
    const Json& v = at(key);
    if (v.is_null()) return def;
    if (!v.is_string()) error(key, "expected a string");
    return v.get<std::string>();
}

std::string Fields::string(const std::string& key) {
    if (!has(key)) error(key, "missing field");
    return string(key, "");
}

Vec2 Fields::vec2(const std::string& key, Vec2 def) {
    const Json& v = at(key);
    if (v.is_null()) return def;
    // The array and size tests come first so that v[0] and v[1] are only touched when they exist.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        error(key, "expected [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

Vec3 Fields::vec3(const std::string& key, Vec3 def) {
    const Json& v = at(key);
    if (v.is_null()) return def;
    if (!v.is_array() || v.size() < 2 || v.size() > 3) error(key, "expected [x, y] or [x, y, z]");
    for (auto& e : v)
        if (!e.is_number()) error(key, "expected numbers");
    // Two elements keep the default's z: [1, 2] with a default z of 5 gives (1, 2, 5).
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : def.z};
}

Color Fields::color(const std::string& key, Color def) {
    const Json& v = at(key);
    if (v.is_null()) return def;
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Seven characters are '#' and three pairs, nine add an alpha pair. The search starts at 1
        // to skip the '#', and passing it guarantees that hexByte gets only hex digits.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) error(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // "#FF8000" gives 1, about 0.502 and 0, with alpha 1 because there is no fourth pair.
        return {hexByte(s, 1), hexByte(s, 3), hexByte(s, 5), s.size() == 9 ? hexByte(s, 7) : 1.0f};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (auto& e : v)
            if (!e.is_number()) error(key, "expected numbers");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
    error(key, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
}

// An absent key gives an empty list, and one element of the wrong type fails the whole read.
std::vector<float> Fields::numbers(const std::string& key) {
    const Json& v = at(key);
    std::vector<float> out;
    if (v.is_null()) return out;
    if (!v.is_array()) error(key, "expected an array of numbers");
    for (auto& e : v) {
        if (!e.is_number()) error(key, "expected an array of numbers");
        out.push_back(e.get<float>());
    }
    return out;
}

std::vector<std::string> Fields::strings(const std::string& key) {
    const Json& v = at(key);
    std::vector<std::string> out;
    if (v.is_null()) return out;
    if (!v.is_array()) error(key, "expected an array of strings");
    for (auto& e : v) {
        if (!e.is_string()) error(key, "expected an array of strings");
        out.push_back(e.get<std::string>());
    }
    return out;
}

const Json& Fields::raw(const std::string& key) {
    return at(key);
}

namespace {
// Accepts an object whose only key is "ref" with a string value; any other shape gives an empty
// string, which the callers report as an error. contains() must precede v["ref"], since indexing a
// const Json by a missing key is undefined.
std::string refPath(const Json& v) {
    if (v.is_object() && v.contains("ref") && v["ref"].is_string() && v.size() == 1)
        return v["ref"].get<std::string>();
    return {};
}
}  // namespace

void Fields::ref(const std::string& key, ObjectRef& out) {
    const Json& v = at(key);
    if (v.is_null()) return;
    std::string p = refPath(v);
    if (p.empty()) error(key, "expected {\"ref\": \"path/of/object\"}");
    std::string where = path_ + "/" + key;
    LoadContext* ctx = &ctx_;
    // The lambda copies the path, the error location and the context pointer but not `this`, so
    // the reader may be gone when it runs. `out` is captured by reference and must not move until
    // then.
    ctx_.addFixup([ctx, p, where, &out] {
        GameObject* o = ctx->byPath(p);
        if (!o) throw AssetError(ctx->file(), where, "no object at path \"" + p + "\"");
        out = o->ref();
    });
}

void Fields::refs(const std::string& key, std::vector<ObjectRef>& out) {
    const Json& v = at(key);
    if (v.is_null()) return;
    if (!v.is_array()) error(key, "expected an array of references");
    // Sized before the fixups are queued, so each can fill its own slot by index. The caller must
    // not shrink the list before they have run.
    out.assign(v.size(), ObjectRef());
    for (size_t i = 0; i < v.size(); ++i) {
        std::string p = refPath(v[i]);
        std::string where = path_ + "/" + key + "/" + std::to_string(i);
        if (p.empty()) throw AssetError(ctx_.file(), where, "expected {\"ref\": \"path/of/object\"}");
        LoadContext* ctx = &ctx_;
        ctx_.addFixup([ctx, p, where, &out, i] {
            GameObject* o = ctx->byPath(p);
            if (!o) throw AssetError(ctx->file(), where, "no object at path \"" + p + "\"");
            out[i] = o->ref();
        });
    }
}

// Builds the subject of an error message, such as "Canvas/Bar" (Type). Without a current object it
// falls back to "the object", and without a "type" string the parentheses are left out.
std::string Fields::owner() const {
    std::string type = obj_.is_object() && obj_.contains("type") && obj_["type"].is_string()
                           ? obj_["type"].get<std::string>()
                           : std::string();
    std::string who = ctx_.current ? "\"" + objectPath(*ctx_.current) + "\"" : std::string("the object");
    return type.empty() ? who : who + " (" + type + ")";
}

// has() guards the lookup, because indexing a const Json by an absent key is undefined.
bool Fields::given(const std::string& key) const {
    return has(key) && !obj_[key].is_null();
}

void Fields::missing(const std::string& key, const std::string& what) const {
    throw AssetError(ctx_.file(), path_ + "/" + key, owner() + " needs \"" + key + "\", " + what + ", and there is none");
}

// Checks in two stages: presence and shape now, then existence of the object and the verdict of
// `take` in the fixup. Whatever `take` captures must therefore live until the fixups run.
void Fields::refTo(const std::string& key, const std::string& what, bool required,
                   std::function<bool(GameObject&)> take) {
    const Json& v = at(key);
    const std::string where = path_ + "/" + key;
    if (v.is_null()) {
        if (required) missing(key, "a reference to an object with " + what);
        return;
    }
    std::string p = refPath(v);
    if (p.empty()) error(key, "expected {\"ref\": \"path/of/object\"}");
    LoadContext* ctx = &ctx_;
    // owner() is evaluated now, while ctx_.current is the object being read, and its text is kept
    // for errors thrown later.
    ctx_.addFixup([ctx, p, where, what, who = owner(), take = std::move(take)] {
        GameObject* o = ctx->byPath(p);
        if (!o)
            throw AssetError(ctx->file(), where,
                             who + " needs " + what + " on \"" + p + "\", and there is no object at that path");
        if (!take(*o)) throw AssetError(ctx->file(), where, who + " needs " + what + " on \"" + p + "\", and it has none");
    });
}

size_t Fields::refsTo(const std::string& key, const std::string& what, std::optional<size_t> count,
                      std::function<bool(size_t, GameObject&)> take) {
    const Json& v = at(key);
    const std::string where = path_ + "/" + key;
    if (v.is_null()) missing(key, "a list of references to objects with " + what + " on each");
    if (!v.is_array()) error(key, "expected an array of references");
    // The count is checked before any fixup is queued: 2 references where 3 are wanted fail here
    // and `take` is never called.
    if (count && v.size() != *count)
        error(key, "expected " + std::to_string(*count) + " references, one for each, and there are " +
                       std::to_string(v.size()));
    // The element fixups share one callable, so state kept inside `take` carries over from one
    // element to the next.
    auto shared = std::make_shared<std::function<bool(size_t, GameObject&)>>(std::move(take));
    for (size_t i = 0; i < v.size(); ++i) {
        std::string p = refPath(v[i]);
        const std::string at = where + "/" + std::to_string(i);
        if (p.empty()) throw AssetError(ctx_.file(), at, "expected {\"ref\": \"path/of/object\"}");
        LoadContext* ctx = &ctx_;
        ctx_.addFixup([ctx, p, at, what, who = owner(), shared, i] {
            GameObject* o = ctx->byPath(p);
            if (!o)
                throw AssetError(ctx->file(), at,
                                 who + " needs " + what + " on \"" + p + "\", and there is no object at that path");
            if (!(*shared)(i, *o))
                throw AssetError(ctx->file(), at, who + " needs " + what + " on \"" + p + "\", and it has none");
        });
    }
    // The length is known now, but `take` has not been called for any element by this function.
    return v.size();
}

namespace {
// Looks the template up immediately, with no fixup, so it must already be in ctx.templates().
// Takes a plain name or an object with a "template" string, and returns a non-null pointer or
// throws.
const Template* resolveTemplate(LoadContext& ctx, const Json& v, const std::string& where) {
    std::string name;
    if (v.is_string())
        name = v.get<std::string>();
    else if (v.is_object() && v.contains("template") && v["template"].is_string())
        name = v["template"].get<std::string>();
    else
        throw AssetError(ctx.file(), where, "expected a template name");
    const Template* t = ctx.templates().find(name);
    if (!t) throw AssetError(ctx.file(), where, "no template named \"" + name + "\"");
    if (t->isFamily())
        throw AssetError(ctx.file(), where,
                         "\"" + name + "\" is a family (it has \"params\"): only data places it, nothing creates it");
    // Reached only by a template that exists and is not a family, so failed lookups are not noted.
    ctx.noteTemplate(*t, where);
    return t;
}
}  // namespace

void Fields::tmpl(const std::string& key, const Template*& out) {
    const Json& v = at(key);
    if (v.is_null()) return;
    out = resolveTemplate(ctx_, v, path_ + "/" + key);
}

void Fields::tmpls(const std::string& key, std::vector<const Template*>& out) {
    const Json& v = at(key);
    if (v.is_null()) return;
    if (!v.is_array()) error(key, "expected an array of template names");
    // Comes after the null and array checks, so an absent key leaves the caller's list as it was.
    out.clear();
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(resolveTemplate(ctx_, v[i], path_ + "/" + key + "/" + std::to_string(i)));
}

// The integer test must come first, since is_number() also holds for integers and 5 would be
// stored as 5.0f. On false, `out` is unchanged.
bool readOpArg(const Json& a, OpArg& out) {
    if (a.is_number_integer())
        out = a.get<int>();
    else if (a.is_number())
        out = a.get<float>();
    else if (a.is_string())
        out = a.get<std::string>();
    else
        return false;
    return true;
}

namespace {
// Validates one binding and fills `out` at once, except for the target object, which a fixup sets
// later.
void bindOne(LoadContext& ctx, const Json& v, const std::string& where, BoundOp& out) {
    if (!v.is_object() || !v.contains("op") || !v["op"].is_string())
        throw AssetError(ctx.file(), where, "expected {\"op\": \"Class.Operation\", ...}");
    for (auto& [k, val] : v.items())
        if (k != "op" && k != "arg" && k != "target")
            throw AssetError(ctx.file(), where + "/" + k, "unknown key in an operation binding");
    // Stays in its empty state when there is no "arg"; bind() and argError() get it either way.
    OpArg arg;
    if (v.contains("arg") && !readOpArg(v["arg"], arg))
        throw AssetError(ctx.file(), where + "/arg", "expected an int, float or string argument");
    std::string name = v["op"].get<std::string>();
    // This assignment replaces the whole of `out`, so it has to happen before the fixup sets
    // out.target.
    out = ctx.registry().bind(name, arg);
    if (!out) throw AssetError(ctx.file(), where + "/op", "unknown operation \"" + name + "\"");
    if (const std::string e = ctx.registry().argError(name, arg); !e.empty())
        throw AssetError(ctx.file(), where + "/arg", e);
    if (v.contains("target")) {
        std::string p = refPath(v["target"]);
        if (p.empty())
            throw AssetError(ctx.file(), where + "/target", "expected {\"ref\": \"path/of/object\"}");
        LoadContext* c = &ctx;
        ctx.addFixup([c, p, where, &out] {
            GameObject* o = c->byPath(p);
            if (!o) throw AssetError(c->file(), where + "/target", "no object at path \"" + p + "\"");
            out.target = o->ref();
        });
    }
}
}  // namespace

void Fields::op(const std::string& key, BoundOp& out) {
    const Json& v = at(key);
    if (v.is_null()) return;
    bindOne(ctx_, v, path_ + "/" + key, out);
}

void Fields::ops(const std::string& key, std::vector<BoundOp>& out) {
    const Json& v = at(key);
    if (v.is_null()) return;
    if (!v.is_array()) error(key, "expected an array of operation bindings");
    // The full size is set first because bindOne keeps a reference to its element; growing the
    // list one by one could move elements that a queued fixup still points to.
    out.assign(v.size(), BoundOp());
    for (size_t i = 0; i < v.size(); ++i)
        bindOne(ctx_, v[i], path_ + "/" + key + "/" + std::to_string(i), out[i]);
}

// Call after all reads. "type" is exempt, and the first key without a recorded read is thrown as
// an error, so later ones are not reported in the same run.
void Fields::finish() {
    if (!obj_.is_object()) return;
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
        if (it.key() != "type" && std::find(read_.begin(), read_.end(), &it.key()) == read_.end())
            error(it.key(), "unknown field");
}

}  // namespace engine
