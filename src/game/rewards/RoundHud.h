#pragma once
// The round's play controls (the move button and its gauge, the attack and parry buttons, and the
// dash's target on the road) are hidden once they can no longer be used: at the knight's death and
// when the reward panel opens. They are the objects named "MoveButton", "MoveUI", "Combat" and
// "DashMarker", wired when the scene is built; a boss round has none of them.

#include <array>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

struct PlayControls {
    static constexpr const char* kNames[] = {"MoveButton", "MoveUI", "Combat", "DashMarker"};
    std::array<engine::ObjectRef, std::size(kNames)> objects;

    void hide() const;

    template <class T>
    static engine::FieldTable<T>& declare(engine::FieldTable<T>& t, PlayControls T::*m) {
        for (size_t i = 0; i < std::size(kNames); ++i)
            t.need(
                "an object named \"" + std::string(kNames[i]) + "\"", engine::Need::Optional,
                [i](engine::World& w) -> void* { return engine::wiredNamed(w, kNames[i]); },
                [m, i](T& c, void* o) {
                    (c.*m).objects[i] = o ? static_cast<engine::GameObject*>(o)->ref() : engine::ObjectRef();
                });
        return t;
    }
};

}  // namespace game
