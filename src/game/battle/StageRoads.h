#pragma once
// The roads of the battle stages, read from assets/stages.json and validated on load: which enemies
// stand where on each stage (kind, code, animal or human look, size class, position) and where the
// chest waits.

#include <string>
#include <vector>

namespace engine {
class World;
class GameObject;
class Templates;
}  // namespace engine

namespace game {

class StageRoads {
public:
    // Reads and checks the file against the templates it names; AssetError on any fault.
    static StageRoads load(const std::string& file, const engine::Templates& templates);

    bool hasRoad(int stage) const;
    // Adds stage `stage`'s road to a battle scene that has just been built (no hooks have run yet);
    // the placed objects join `roots`.
    void place(engine::World& world, int stage, std::vector<engine::GameObject*>& roots) const;

    struct Enemy {
        std::string kind;  // template under enemy/, also the object's name ("Archer", "Melee", ...)
        int code = 0;      // enemy record
        int type = 0;      // look: 0 animal, 1 human
        int size = 0;      // size class 0..2
        float x = 0, y = 0;
    };
    struct Road {
        int stage = -1;
        std::vector<Enemy> enemies;
        float chestX = 0;
    };
    const Road* road(int stage) const;

private:
    std::vector<Road> roads_;
};

}  // namespace game
