#include "game/presentation/DesktopKeys.h"

#include "engine/input/DesktopControls.h"

namespace game {

void bindDesktopKeys(engine::DesktopControls& c) {
    // Held: charges; let go: dashes (the move button's own down and up).
    c.bind({"MoveButton", {SDLK_RIGHT, SDLK_d}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, true});
    c.bind({"AttackButton", {SDLK_SPACE, SDLK_j}, {SDL_CONTROLLER_BUTTON_A}, false});
    c.bind({"ParryButton", {SDLK_k}, {SDL_CONTROLLER_BUTTON_X}, false});
    c.bind({"RoundMenuButton", {}, {SDL_CONTROLLER_BUTTON_START}, false});
    c.setBackPadButton(SDL_CONTROLLER_BUTTON_B);
}

}  // namespace game
