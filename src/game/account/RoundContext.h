#pragma once
// The account and the catalogue a component of a round reads, wired when its scene is built
// (docs/wiring.md): a component declares them with RoundContext::declare in its field table.

#include <cstdint>

#include "engine/core/FieldTable.h"

namespace game {

class GameInfo;
class PlayerAccount;

struct RoundContext {
    PlayerAccount* account = nullptr;
    GameInfo* catalogue = nullptr;

    // Both required, into `T::*m`.
    template <class T>
    static engine::FieldTable<T>& declare(engine::FieldTable<T>& t, RoundContext T::*m) {
        return t.componentIn(m, &RoundContext::account).componentIn(m, &RoundContext::catalogue);
    }

    int32_t item() const;
    bool inTutorial() const;
    int32_t tutorialLine() const;
};

}  // namespace game
