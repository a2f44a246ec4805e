#pragma once
// The pattern every group of scenario fields follows: one prefix ("boss."), one way to find the object
// the fields read (looked up afresh at each access, as scenes come and go), and the text a field reads
// while that object is missing ("(no boss)"). The fields themselves are the ones the component's field
// table shows (FieldTable::shown); a group adds computed ones of its own with read/readWrite.
//
//     FieldGroup<BossScript> boss(driver, "boss.", [&world] { return world.findObjectOfType<BossScript>(); },
//                                 "(no boss)");
//     boss.shownIn(BossScript::fieldTable());

#include <functional>
#include <string>
#include <utility>

#include "engine/core/FieldTable.h"
#include "engine/scenario/ScenarioDriver.h"

namespace game {

namespace fieldtext = engine::fieldtext;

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
                   std::function<bool(T&, const std::string&)> set, std::string accepts = {}) {
        driver_.addField(prefix_ + name,
                         {getter(std::move(get)),
                          [find = find_, set = std::move(set)](const std::string& v) {
                              T* o = find();
                              return o && set(*o, v);
                          }},
                         std::move(accepts));
    }

    // Every field T's field table shows to scenarios (FieldTable::shown), under this group's prefix.
    void shownIn(const engine::FieldTable<T>& table) {
        for (const auto& f : table.shownFields()) {
            if (!f.set) {
                read(f.name, f.get);
                continue;
            }
            readWrite(
                f.name, f.get,
                [set = f.set, after = table.whenSet()](T& o, const std::string& v) {
                    if (!set(o, v)) return false;
                    if (after) after(o);
                    return true;
                },
                f.accepts);
        }
    }

  private:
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
