#pragma once
// One input as Input applies it at the start of a frame: a touch going down, moving, going up or being
// cancelled (focus lost), or the back key. Every input kind (mouse, fingers, keys and pads, which hold
// touches on buttons, the scenario driver, the bot) reaches the game as a sequence of these, which is
// what a replay records.

#include "engine/core/Math.h"

namespace engine {

struct InputEvent {
    enum class Kind { Down, Move, Up, Cancel, Back };
    Kind kind = Kind::Down;
    int id = 0;  // the touch; 0 for the back key
    Vec2 p{};    // screen points; {0, 0} for the back key
    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
