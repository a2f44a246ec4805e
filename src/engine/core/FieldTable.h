#pragma once
// One table per component type that names each of its fields once: what a scene or template file may
// set (data keys, with their range), what the component needs from the world (Wiring.h), and what a
// scenario script may read or set. The registry reads data through it, the scene builder wires through
// it and the scenario driver's field groups list from it.
//
//     const engine::FieldTable<Rangetxt>& Rangetxt::fieldTable() {
//         static const auto t = engine::FieldTable<Rangetxt>()
//             .number("speed", &Rangetxt::speed, {0, 50})        // data key, optional, in 0..50
//             .ref("label", &Rangetxt::label)                    // {"ref": "path/in/file"}
//             .component(&Rangetxt::account)                     // required: a PlayerAccount
//             .tagged("MainCamera", &Rangetxt::camera)           // required: the Camera tagged so
//             .service(&Rangetxt::input, engine::Need::Optional) // may be absent
//             .shown("speed", &Rangetxt::speed, engine::Settable::Yes);  // scenario field
//         return t;
//     }
//     registry.component("Rangetxt", Rangetxt::fieldTable());

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Wiring.h"

namespace engine {

class Component;
class GameObject;
class Template;
struct BoundOp;

// Bounds of a numeric data field, inclusive. The default admits every value.
struct Range {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

enum class Settable { No, Yes };

// Text of a scenario field's value and the parsing of a value a script sets.
namespace fieldtext {
inline std::string text(bool b) {
    return b ? "true" : "false";
}
inline std::string text(int32_t v) {
    return std::to_string(v);
}
inline std::string text(float v) {
    return floatText(v);
}
inline bool parse(const std::string& s, int32_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}
inline bool parse(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}
// "true"/"false", and "1"/"0" as the account's flags have always taken.
inline bool parse(const std::string& s, bool& out) {
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}
// What a reference, a template or an element past its list's end reads while there is none.
inline constexpr const char* kNone = "(none)";
inline const std::string& text(const std::string& s) {
    return s;
}
// The object's name, or kNone when unset or gone.
std::string text(ObjectRef ref);
// The template's name, or kNone.
std::string text(const Template* t);
// The name of the object a held component is on (a screen's text), or kNone before the wiring.
std::string text(const Component* c);
}  // namespace fieldtext

template <class T>
class FieldTable {
  public:
    using Reader = std::function<void(T&, Fields&)>;
    // A field a scenario script may read (and set, when `set` is given).
    struct Shown {
        std::string name;
        std::function<std::string(T&)> get;
        std::function<bool(T&, const std::string&)> set;
        std::string accepts;  // "0 to 49" for a settable field with a range, else ""
    };

    // ---- data keys (all optional: the member's initial value is the default) --------------------
    FieldTable& number(std::string key, float T::*m, Range r = {}) {
        return read([key, m, r](T& c, Fields& f) {
            c.*m = f.number(key, c.*m);
            checkRange(f, key, c.*m, r);
        });
    }
    FieldTable& integer(std::string key, int32_t T::*m, Range r = {}) {
        return read([key, m, r](T& c, Fields& f) {
            c.*m = f.integer(key, c.*m);
            checkRange(f, key, c.*m, r);
        });
    }
    FieldTable& boolean(std::string key, bool T::*m) {
        return read([key, m](T& c, Fields& f) { c.*m = f.boolean(key, c.*m); });
    }
    FieldTable& string(std::string key, std::string T::*m) {
        return read([key, m](T& c, Fields& f) { c.*m = f.string(key, c.*m); });
    }
    FieldTable& color(std::string key, Color T::*m) {
        return read([key, m](T& c, Fields& f) { c.*m = f.color(key, c.*m); });
    }
    FieldTable& vec2(std::string key, Vec2 T::*m) {
        return read([key, m](T& c, Fields& f) { c.*m = f.vec2(key, c.*m); });
    }
    // {"ref": "path/in/the/file"}, resolved once the file is built.
    FieldTable& ref(std::string key, ObjectRef T::*m) {
        return read([key, m](T& c, Fields& f) { f.ref(key, c.*m); });
    }
    // The same, required: a missing key is a load error, so the member holds an object from the build on.
    FieldTable& ref(std::string key, ObjectRef T::*m, Need n) {
        return read([key, m, n](T& c, Fields& f) {
            if (n == Need::Required && !f.given(key)) f.missing(key, "a reference {\"ref\": \"path\"}");
            f.ref(key, c.*m);
        });
    }
    FieldTable& refs(std::string key, std::vector<ObjectRef> T::*m) {
        return read([key, m](T& c, Fields& f) { f.refs(key, c.*m); });
    }
    // {"ref": "path"} to an object carrying a C, required: the C itself is held from the build on, and a
    // missing key, object or component is a load error (a gauge's UIImage, a panel's Animator).
    template <class C>
    FieldTable& refTo(std::string key, C* T::*m) {
        return refTo<C>(
            std::move(key), aLabel<C>(), [](GameObject& o) { return o.get<C>(); }, m);
    }
    // The same for what `take` finds on the object, named `what` ("a tint (UIImage or SpriteRenderer)").
    template <class P>
    FieldTable& refTo(std::string key, std::string what,
                      std::type_identity_t<std::function<P*(GameObject&)>> take, P* T::*m) {
        return read([key, what, take, m](T& c, Fields& f) {
            f.refTo(key, what, true, [&c, take, m](GameObject& o) { return (c.*m = take(o)) != nullptr; });
        });
    }
    // A list of such references, as long as the data makes it (the stage buttons' animations).
    template <class C>
    FieldTable& refsTo(std::string key, std::vector<C*> T::*m) {
        return read([key, m](T& c, Fields& f) {
            const size_t n = f.refsTo(key, aLabel<C>(), std::nullopt, [&c, m](size_t i, GameObject& o) {
                return ((c.*m)[i] = o.get<C>()) != nullptr;
            });
            (c.*m).assign(n, nullptr);  // filled when the file's references are resolved
        });
    }
    // Exactly N of them, one for each of N things (the shop's six unit backgrounds).
    template <class C, size_t N>
    FieldTable& refsTo(std::string key, std::array<C*, N> T::*m) {
        return refsTo<C, N>(
            std::move(key), aLabel<C>(), [](GameObject& o) { return o.get<C>(); }, m);
    }
    // Exactly N of what `take` finds on each object, named `what` (the screens' texts, on the object or a child).
    template <class P, size_t N>
    FieldTable& refsTo(std::string key, std::string what,
                       std::type_identity_t<std::function<P*(GameObject&)>> take, std::array<P*, N> T::*m) {
        return read([key, what, take, m](T& c, Fields& f) {
            f.refsTo(key, what, N, [&c, take, m](size_t i, GameObject& o) { return ((c.*m)[i] = take(o)) != nullptr; });
        });
    }
    // {"ref": "path"} to an object carrying a C when the data gives one, else the C on T's own object;
    // either way there must be one.
    template <class C>
    FieldTable& refOrBeside(std::string key, C* T::*m) {
        read([key, m](T& c, Fields& f) {
            f.refTo(key, aLabel<C>(), false, [&c, m](GameObject& o) { return (c.*m = o.get<C>()) != nullptr; });
        });
        WireSpec s{"the " + typeLabel(typeid(C).name()) + " on its own object (or on one given as \"" + key + "\")",
                   Need::Required, {}, [m](Component& c, void* p) { static_cast<T&>(c).*m = static_cast<C*>(p); }};
        // What the data named was stored when the file's references were resolved, before the wiring.
        s.findBeside = [m](Component& c) -> void* {
            if (C* given = static_cast<T&>(c).*m) return voidOf(given);
            return c.attached() ? voidOf(c.gameObject().get<C>()) : nullptr;
        };
        specs_.push_back(std::move(s));
        return *this;
    }
    // {"template": "name"}; the template's own references are checked when this file loads.
    FieldTable& tmpl(std::string key, const Template* T::*m) {
        return read([key, m](T& c, Fields& f) { f.tmpl(key, c.*m); });
    }
    FieldTable& tmpl(std::string key, const Template* T::*m, Need n) {
        return read([key, m, n](T& c, Fields& f) {
            if (n == Need::Required && !f.given(key)) f.missing(key, "a template {\"template\": \"name\"}");
            f.tmpl(key, c.*m);
        });
    }
    FieldTable& tmpls(std::string key, std::vector<const Template*> T::*m) {
        return read([key, m](T& c, Fields& f) { f.tmpls(key, c.*m); });
    }
    FieldTable& op(std::string key, BoundOp T::*m) {
        return read([key, m](T& c, Fields& f) { f.op(key, c.*m); });
    }
    // Anything else the data holds (nested objects, arrays): `r` reads it through Fields.
    FieldTable& read(Reader r) {
        readers_.push_back(std::move(r));
        return *this;
    }

    // ---- references from the world (required unless Need::Optional) ------------------------------
    // A service the world was given (world.setService<S>).
    template <class S>
    FieldTable& service(S* T::*m, Need n = Need::Required) {
        return wire(
            "the service " + typeLabel(typeid(S).name()), n, [](World& w) -> void* { return w.service<S>(); },
            m);
    }
    // The same for a pointer inside one of T's parts (`&MainScript::tutorial_`, `&TutorialDialogue::input_`).
    template <class P, class S>
    FieldTable& serviceIn(P T::*part, S* P::*m, Need n = Need::Required) {
        using Plain = std::remove_const_t<S>;
        specs_.push_back({"the service " + typeLabel(typeid(Plain).name()), n,
                          [](World& w) -> void* { return voidOf(w.service<Plain>()); },
                          [part, m](Component& c, void* p) { (static_cast<T&>(c).*part).*m = static_cast<S*>(p); }});
        return *this;
    }
    // The first component that is a C in the world (long-lived objects first, then the scene's).
    template <class C>
    FieldTable& component(C* T::*m, Need n = Need::Required) {
        return wire(
            "the " + typeLabel(typeid(C).name()), n,
            [](World& w) -> void* { return voidOf(wiredComponent<C>(w)); }, m);
    }
    // The same for a pointer inside one of T's parts (`&Playersc::round_`, `&RoundContext::account`).
    template <class P, class C>
    FieldTable& componentIn(P T::*part, C* P::*m, Need n = Need::Required) {
        specs_.push_back(
            {"the " + typeLabel(typeid(C).name()), n,
             [](World& w) -> void* { return voidOf(wiredComponent<C>(w)); },
             [part, m](Component& c, void* p) { (static_cast<T&>(c).*part).*m = static_cast<C*>(p); }});
        return *this;
    }
    // The first component that is a C on T's own object (the round controller beside a round end).
    template <class C>
    FieldTable& beside(C* T::*m, Need n = Need::Required) {
        WireSpec s{"the " + typeLabel(typeid(C).name()) + " on its own object", n, {},
                   [m](Component& c, void* p) { static_cast<T&>(c).*m = static_cast<C*>(p); }};
        s.findBeside = [](Component& c) -> void* { return c.attached() ? voidOf(c.gameObject().get<C>()) : nullptr; };
        specs_.push_back(std::move(s));
        return *this;
    }
    // A reference of any other kind (helpers that wire a part of T, such as its scene fade).
    FieldTable& need(std::string what, Need n, std::function<void*(World&)> find,
                     std::function<void(T&, void*)> store) {
        specs_.push_back(
            {std::move(what), n, std::move(find),
             [store = std::move(store)](Component& c, void* p) { store(static_cast<T&>(c), p); }});
        return *this;
    }
    // The object with this tag.
    FieldTable& tagged(std::string tag, ObjectRef T::*m, Need n = Need::Required) {
        specs_.push_back({"an object tagged \"" + tag + "\"", n,
                          [tag](World& w) -> void* { return wiredTagged(w, tag); },
                          [m](Component& c, void* p) {
                              static_cast<T&>(c).*m = p ? static_cast<GameObject*>(p)->ref() : ObjectRef();
                          }});
        return *this;
    }
    // The component C on the object with this tag (the camera on "MainCamera").
    template <class C>
    FieldTable& tagged(std::string tag, C* T::*m, Need n = Need::Required) {
        return wire(
            "the " + typeLabel(typeid(C).name()) + " on the object tagged \"" + tag + "\"", n,
            [tag](World& w) -> void* {
                GameObject* o = wiredTagged(w, tag);
                return o ? voidOf(o->get<C>()) : nullptr;
            },
            m);
    }
    // The object with this name (inactive panels included).
    FieldTable& named(std::string name, ObjectRef T::*m, Need n = Need::Required) {
        specs_.push_back({"an object named \"" + name + "\"", n,
                          [name](World& w) -> void* { return wiredNamed(w, name); },
                          [m](Component& c, void* p) {
                              static_cast<T&>(c).*m = p ? static_cast<GameObject*>(p)->ref() : ObjectRef();
                          }});
        return *this;
    }

    // ---- scenario fields -------------------------------------------------------------------------
    // A settable field with a range refuses a value outside it (a script error naming the line), so
    // what the round computes with stays in bounds.
    template <class V>
    FieldTable& shown(std::string name, V T::*m, Settable s = Settable::No, Range r = {}) {
        return shownAt<V>(
            std::move(name), [m](T& c) -> V& { return c.*m; }, s, r);
    }
    // A value inside one of T's parts (`&Playersc::stamina`, `&StaminaGauge::Stemina`).
    template <class P, class V>
    FieldTable& shown(std::string name, P T::*part, V P::*m, Settable s = Settable::No, Range r = {}) {
        return shownAt<V>(
            std::move(name), [part, m](T& c) -> V& { return (c.*part).*m; }, s, r);
    }
    template <class V>
    FieldTable& shownAt(std::string name, std::function<V&(T&)> slot, Settable s, Range r = {}) {
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int32_t> || std::is_same_v<V, float>) {
            if (s == Settable::Yes)
                return shownSet<V>(
                    std::move(name), [slot](T& c) { return slot(c); }, [slot](T& c, V v) { slot(c) = v; }, r);
        }
        assert(s == Settable::No && "only a bool, int32_t or float field can be settable");
        return shownText(std::move(name), [slot](T& c) { return std::string(fieldtext::text(slot(c))); });
    }
    // A settable field whose value is stored through `set` (a setter with effects of its own).
    template <class V>
    FieldTable& shownSet(std::string name, std::function<V(T&)> get, std::function<void(T&, V)> set,
                         Range r = {}) {
        Shown f{std::move(name), [get](T& c) { return fieldtext::text(get(c)); }, {}, rangeText(r)};
        f.set = [set, r](T& c, const std::string& v) {
            V parsed{};
            if (!fieldtext::parse(v, parsed) || !inRange(parsed, r)) return false;
            set(c, parsed);
            return true;
        };
        shown_.push_back(std::move(f));
        return *this;
    }
    // A computed, read-only scenario field.
    FieldTable& shownText(std::string name, std::function<std::string(T&)> get) {
        shown_.push_back({std::move(name), std::move(get), {}, {}});
        return *this;
    }
    // Read-only fields name[0] .. name[count - 1], each computed from its index.
    FieldTable& shownEach(const std::string& name, int count, std::function<std::string(T&, int)> get) {
        for (int i = 0; i < count; ++i)
            shownText(name + "[" + std::to_string(i) + "]", [get, i](T& c) { return get(c, i); });
        return *this;
    }
    // Read-only fields name[0] .. name[count - 1] from a list member; kNone past the list's end.
    template <class V>
    FieldTable& shownElements(const std::string& name, std::vector<V> T::*m, int count) {
        return shownEach(name, count, [m](T& c, int i) {
            const std::vector<V>& v = c.*m;
            return i < int(v.size()) ? std::string(fieldtext::text(v[size_t(i)])) : std::string(fieldtext::kNone);
        });
    }
    // The same from a list of fixed length (the components a screen holds, one per text).
    template <class V, size_t N>
    FieldTable& shownElements(const std::string& name, std::array<V, N> T::*m, int count) {
        return shownEach(name, count, [m](T& c, int i) {
            return i < int(N) ? std::string(fieldtext::text((c.*m)[size_t(i)])) : std::string(fieldtext::kNone);
        });
    }
    // Called after a script has set any of T's fields (the account saves).
    FieldTable& whenSet(std::function<void(T&)> after) {
        whenSet_ = std::move(after);
        return *this;
    }

    // ---- used by the registry, the builder and the scenario field groups --------------------------
    void readInto(T& c, Fields& f) const {
        for (const Reader& r : readers_) r(c, f);
    }
    const std::vector<WireSpec>& wiring() const { return specs_; }
    const std::vector<Shown>& shownFields() const { return shown_; }
    const std::function<void(T&)>& whenSet() const { return whenSet_; }

  private:
    // "a UIImage", "an Animator".
    template <class C>
    static std::string aLabel() {
        const std::string label = typeLabel(typeid(C).name());
        return (std::string_view("AEIOU").find(label.front()) != std::string_view::npos ? "an " : "a ") + label;
    }
    template <class C>
    static void* voidOf(C* p) {
        return const_cast<void*>(static_cast<const void*>(p));
    }
    template <class V>
    static bool inRange(V v, const Range& r) {
        if constexpr (std::is_same_v<V, bool>)
            return true;
        else
            return !bounded(r) || (static_cast<double>(v) >= r.min && static_cast<double>(v) <= r.max);
    }
    static bool bounded(const Range& r) { return std::isfinite(r.min) || std::isfinite(r.max); }
    static std::string boundText(double v) {
        return std::abs(v) < 1e15 && v == std::floor(v) ? std::to_string(static_cast<int64_t>(v))
                                                        : floatText(static_cast<float>(v));
    }
    static std::string rangeText(const Range& r) {
        return bounded(r) ? boundText(r.min) + " to " + boundText(r.max) : std::string();
    }
    template <class V>
    static void checkRange(Fields& f, const std::string& key, V v, const Range& r) {
        if (static_cast<double>(v) < r.min || static_cast<double>(v) > r.max)
            f.error(key, "out of range: expected " + floatText(static_cast<float>(r.min)) + " to " +
                             floatText(static_cast<float>(r.max)));
    }
    template <class P>
    FieldTable& wire(std::string what, Need n, std::function<void*(World&)> find, P* T::*m) {
        specs_.push_back({std::move(what), n, std::move(find),
                          [m](Component& c, void* p) { static_cast<T&>(c).*m = static_cast<P*>(p); }});
        return *this;
    }

    std::vector<Reader> readers_;
    std::vector<WireSpec> specs_;
    std::vector<Shown> shown_;
    std::function<void(T&)> whenSet_;
};

template <class T>
void Registry::component(const std::string& name, const FieldTable<T>& table) {
    // Tables are static: they outlive every registry.
    const FieldTable<T>* t = &table;
    factories_[name] = [t](Fields& f) -> std::unique_ptr<Component> {
        auto c = std::make_unique<T>();
        c->hooks_ = Component::hooksOf<T>();
        t->readInto(*c, f);
        return c;
    };
    if (!t->wiring().empty())
        wiring_[name] = {&t->wiring(),
                         [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
}

}  // namespace engine
