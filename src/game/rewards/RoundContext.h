#pragma once
// What a round (battle or boss, and its round end) depends on, resolved once when it starts: the
// account and the catalogue that the title scene creates. A scene without them is a broken scene:
// resolve() throws naming what is missing, so no caller falls back to copies of the account's defaults.

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace game {

class GameInfo;
class PlayerAccount;

struct RoundContextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RoundContext {
    PlayerAccount* account = nullptr;
    GameInfo* catalogue = nullptr;

    // `who` names the component in the error ("Playersc").
    static RoundContext resolve(engine::World& world, std::string_view who);

    int32_t item() const;
    bool inTutorial() const;
    int32_t tutorialLine() const;
};

}  // namespace game
