#pragma once
// The pattern every group of scenario fields follows: one prefix ("boss."), one way to find the object
// the fields read (looked up afresh at each access, as scenes come and go), and the text a field reads
// while that object is missing ("(no boss)"). A field is read-only unless it is given a setter; a
// setter returns false for text that is not a valid value.
//
//     FieldGroup<BossScript> boss(driver, "boss.", [&world] { return world.findObjectOfType<BossScript>(); },
//                                 "(no boss)");
//     boss.read("Phase", [](BossScript& b) { return std::to_string(b.round.Phase); });
//     boss.number("Health", [](BossScript& b) -> float& { return b.round.Health; });

#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/scenario/ScenarioDriver.h"

namespace game::fieldtext {

inline bool parseInt(const std::string& s, int32_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

inline bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// "true"/"false", and "1"/"0" as the account's flags have always taken.
inline bool parseBool(const std::string& s, bool& out) {
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

inline std::string text(bool b) {
    return b ? "true" : "false";
}
inline std::string text(int32_t v) {
    return std::to_string(v);
}
inline std::string text(float v) {
    return engine::floatText(v);
}

}  // namespace game::fieldtext

namespace game {

template <typename T>
class FieldGroup {
  public:
    using Find = std::function<T*()>;

    FieldGroup(engine::ScenarioDriver& driver, std::string prefix, Find find, std::string missing)
        : driver_(driver), prefix_(std::move(prefix)), find_(std::move(find)), missing_(std::move(missing)) {}

    void read(const std::string& name, std::function<std::string(T&)> get) {
        driver_.addField(prefix_ + name, {getter(std::move(get)), {}});
    }

    void readWrite(const std::string& name, std::function<std::string(T&)> get,
                   std::function<bool(T&, const std::string&)> set) {
        driver_.addField(prefix_ + name,
                         {getter(std::move(get)), [find = find_, set = std::move(set)](const std::string& v) {
                              T* o = find();
                              return o && set(*o, v);
                          }});
    }

    // A value of type V (int32_t, float or bool) reached by `slot`; settable when `settable`.
    template <typename V>
    void value(const std::string& name, std::function<V&(T&)> slot, bool settable) {
        auto get = [slot](T& o) { return fieldtext::text(slot(o)); };
        if (!settable) return read(name, get);
        readWrite(name, get, [slot](T& o, const std::string& v) {
            V parsed{};
            if (!parse(v, parsed)) return false;
            slot(o) = parsed;
            return true;
        });
    }

    // A settable member of T (int32_t, float or bool).
    template <typename V>
    void settable(const std::string& name, V T::*m) {
        value<V>(
            name, [m](T& o) -> V& { return o.*m; }, true);
    }

    // A read-only member of T (int32_t, float or bool).
    template <typename V>
    void member(const std::string& name, V T::*m) {
        read(name, [m](T& o) { return fieldtext::text(o.*m); });
    }

    // The same for a member of one of T's state groups (`&Playersc::stamina, &StaminaGauge::Stemina`).
    template <typename S, typename V>
    void settable(const std::string& name, S T::*group, V S::*m) {
        value<V>(
            name, [group, m](T& o) -> V& { return (o.*group).*m; }, true);
    }
    template <typename S, typename V>
    void member(const std::string& name, S T::*group, V S::*m) {
        read(name, [group, m](T& o) { return fieldtext::text((o.*group).*m); });
    }

    // Every field T's field table shows to scenarios (FieldTable::shown), under this group's prefix.
    void shownIn(const engine::FieldTable<T>& table) {
        for (const auto& f : table.shownFields()) {
            if (f.set)
                readWrite(f.name, f.get, f.set);
            else
                read(f.name, f.get);
        }
    }

  private:
    static bool parse(const std::string& s, int32_t& out) { return fieldtext::parseInt(s, out); }
    static bool parse(const std::string& s, float& out) { return fieldtext::parseFloat(s, out); }
    static bool parse(const std::string& s, bool& out) { return fieldtext::parseBool(s, out); }

    std::function<std::string()> getter(std::function<std::string(T&)> get) const {
        return [find = find_, get = std::move(get), missing = missing_] {
            T* o = find();
            return o ? get(*o) : missing;
        };
    }

    engine::ScenarioDriver& driver_;
    std::string prefix_;
    Find find_;
    std::string missing_;
};

}  // namespace game
