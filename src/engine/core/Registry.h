#pragma once
// What data files may name: component types (with the function that reads their fields), operations
// callable from buttons and animation events ("Playersc.Attack"), and tags. Each game class registers
// itself once, in one table next to its definition; the application builds one Registry at start.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class GameObject;
class World;
struct WireSpec;
template <class T>
class FieldTable;

using OpInvoker = std::function<void(Component&, const OpArg&)>;

// An operation name resolved at load time, with its argument and target.
struct BoundOp {
    std::string name;  // "Playersc.Attack"
    std::string type;  // "Playersc"
    OpInvoker invoke;
    OpArg arg;
    ObjectRef target;  // empty: the object that owns the binding
    explicit operator bool() const { return static_cast<bool>(invoke); }
};

class Registry {
  public:
    using Factory = std::function<std::unique_ptr<Component>(Fields&)>;

    // Registers component type T under `name`; `read` fills a new T from its fields.
    template <class T>
    void component(const std::string& name, std::function<void(T&, Fields&)> read = {}) {
        factories_[name] = [read](Fields& f) -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            c->hooks_ = Component::hooksOf<T>();
            if (read) read(*c, f);
            return c;
        };
    }
    // Registers component type T with its field table (FieldTable.h, which defines this): the data is
    // read through the table and the table's references are wired when the object is built.
    template <class T>
    void component(const std::string& name, const FieldTable<T>& table);
    const Factory* factory(const std::string& name) const;
    // The references component type `name` declares; nullptr for a type that declares none.
    const std::vector<WireSpec>* wiringOf(const std::string& name) const;
    // Wires a component attached by code rather than built from data (its first created hook does
    // this): `c`'s type's declared references, found in `world`. AssetError for a required one missing.
    void wireAtRunTime(World& world, Component& c) const;

    // Registers an operation "Type.Name" on component class T. Accepts void() , void(int), void(float)
    // and void(std::string) members (and int/bool-returning ones, whose result is ignored).
    template <class T, class R>
    void op(const std::string& type, const std::string& name, R (T::*fn)()) {
        addOp(type, name, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class T, class R>
    void op(const std::string& type, const std::string& name, R (T::*fn)(int)) {
        addOp(type, name, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(asInt(a)); });
    }
    // An int operation whose argument must lie in [min, max]: a binding in data or a script's call with
    // another value is an error (argError), so the operation only ever sees values it can compute with.
    template <class T, class R>
    void op(const std::string& type, const std::string& name, R (T::*fn)(int), int min, int max) {
        op<T, R>(type, name, fn);
        argRanges_[type + "." + name] = {min, max};
    }
    template <class T, class R>
    void op(const std::string& type, const std::string& name, R (T::*fn)(float)) {
        addOp(type, name, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(asFloat(a)); });
    }
    template <class T, class R>
    void op(const std::string& type, const std::string& name, R (T::*fn)(std::string)) {
        addOp(type, name, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(asString(a)); });
    }
    void addOp(const std::string& type, const std::string& name, OpInvoker fn);
    // Resolves "Type.Name"; an empty BoundOp when unknown.
    BoundOp bind(const std::string& qualified, OpArg arg = {}) const;
    bool hasOp(const std::string& qualified) const { return ops_.count(qualified) != 0; }
    // Why `arg` is no argument for the operation ("out of range: expected 0 to 49"), or "".
    std::string argError(const std::string& qualified, const OpArg& arg) const;

    void tag(const std::string& t) { tags_.insert(t); }
    bool hasTag(const std::string& t) const { return tags_.count(t) != 0; }
    void layer(const std::string& l) { layers_.insert(l); }
    bool hasLayer(const std::string& l) const { return layers_.count(l) != 0; }

    static int asInt(const OpArg& a);
    static float asFloat(const OpArg& a);
    static std::string asString(const OpArg& a);

    Registry();

  private:
    struct Wiring {
        const std::vector<WireSpec>* specs;
        bool (*isA)(const Component&);  // a test's stand-in may borrow a type name
    };
    std::map<std::string, Factory> factories_;
    std::map<std::string, Wiring, std::less<>> wiring_;
    std::map<std::string, std::pair<std::string, OpInvoker>> ops_;
    std::map<std::string, std::pair<int, int>> argRanges_;
    std::set<std::string> tags_;
    std::set<std::string> layers_;
};

// Calls a bound operation on the first component of its type on `target` (the binding's own target when
// set). Returns false when the object has no such component (logged by the caller if it matters).
bool invoke(const BoundOp& op, GameObject& defaultTarget);

}  // namespace engine
