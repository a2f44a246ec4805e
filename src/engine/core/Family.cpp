/*
 * Expands a parameterized JSON family into the plain content of one member. fillFamily first
 * settles one value per parameter, the member's own before the default, then walks the rest of the
 * family recursively and replaces placeholders in its strings. The values must be complete before
 * that walk, since it only looks them up. Errors name the member's file for bad values and the
 * family's file for bad placeholders.
 */
#include "engine/core/Family.h"

#include "engine/core/AssetError.h"

namespace engine {

namespace {

// Holds references only, so it must not outlive the values and names it is built from.
struct Filler {
    const Json& values;  // every parameter, defaults applied
    const std::string& familyFile;
    const std::string& useFile;
    const std::string& useWhere;

    const Json& value(const std::string& name, const std::string& where) const {
        if (!values.contains(name))
            throw AssetError(familyFile, where, "\"${" + name + "}\" names no parameter in \"params\"");
        return values[name];
    }

    Json fillString(const std::string& s, const std::string& where) const {
        std::string out;
        for (size_t at = 0;;) {
            const size_t open = s.find("${", at);
            if (open == std::string::npos) return out + s.substr(at);
            const size_t close = s.find('}', open);
            if (close == std::string::npos) throw AssetError(familyFile, where, "\"${\" without its \"}\"");
            const std::string name = s.substr(open + 2, close - open - 2);
            const Json& v = value(name, where);
            // Only a lone placeholder keeps its JSON type. With a = 3 and b = "u", "${a}" gives
            // the number 3, but in "${a}${b}" the first brace closes before the end, so the result
            // is the text "3u".
            if (open == 0 && close + 1 == s.size()) return v;
            if (v.is_structured())
                throw AssetError(useFile, useWhere + "/with/" + name,
                                 "an object or array can only stand for a whole value, not inside text (" + where +
                                     " in " + familyFile + ")");
            out += s.substr(at, open - at) + (v.is_string() ? v.get<std::string>() : v.dump());
            // Continues behind the placeholder in the source text, so a "${" inside an inserted
            // value is never expanded.
            at = close + 1;
        }
    }

    Json fill(const Json& j, const std::string& where) const {
        if (j.is_string()) return fillString(j.get<std::string>(), where);
        if (j.is_object()) {
            Json out = Json::object();
            for (auto& [k, v] : j.items()) out[k] = fill(v, where + "/" + k);
            return out;
        }
        if (j.is_array()) {
            Json out = Json::array();
            for (size_t i = 0; i < j.size(); ++i) out.push_back(fill(j[i], where + "/" + std::to_string(i)));
            return out;
        }
        return j;
    }
};

}  // namespace

bool isFamily(const Json& root) { return root.is_object() && root.contains("params"); }

// Requires isFamily(family): the const lookup of "params" needs the key to exist.
Json fillFamily(const Json& family, const std::string& familyFile, const Json& with, const std::string& useFile,
                const std::string& useWhere) {
    const Json& params = family["params"];
    if (!params.is_object())
        throw AssetError(familyFile, "/params", "expected {\"parameter\": default value or null, ...}");
    if (!with.is_null() && !with.is_object())
        throw AssetError(useFile, useWhere + "/with", "expected {\"parameter\": value, ...}");
    Json values = Json::object();
    if (with.is_object()) {
        for (auto& [k, v] : with.items()) {
            if (!params.contains(k))
                throw AssetError(useFile, useWhere + "/with/" + k,
                                 "the family " + familyFile + " has no parameter \"" + k + "\"");
            values[k] = v;
        }
    }
    for (auto& [k, v] : params.items()) {
        // An explicit null in "with" counts as given and passes through; only a null default
        // demands a value.
        if (values.contains(k)) continue;
        if (v.is_null())
            throw AssetError(useFile, useWhere + (with.is_null() ? "" : "/with"),
                             "missing the parameter \"" + k + "\" of the family " + familyFile);
        values[k] = v;
    }
    Json content = Json::object();
    const Filler filler{values, familyFile, useFile, useWhere};
    // Drops "params" at the top level only; a nested key of that name is filled like others.
    for (auto& [k, v] : family.items())
        if (k != "params") content[k] = filler.fill(v, "/" + k);
    return content;
}

}  // namespace engine
