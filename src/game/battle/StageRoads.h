#pragma once
// The roads of the battle stages, read from assets/stages.json and validated on load: which enemies
// stand where on each stage (kind, code, animal or human look, size class, position) and where the
// chest waits. The file's own "comment" documents the layout; assets/README-roads.md the design.

#include <string>
#include <vector>

namespace engine {
class World;
class LoadContext;
class GameObject;
class Templates;
}  // namespace engine

namespace game {

class StageRoads {
  public:
    // The tutorial battle round's road (scene 5).
    static constexpr int kTutorialRoad = -1;
    // Parent scale of each size class: y above 1 and above 1.5 make the enemy bigger and stronger.
    static constexpr float kSizeScale[3] = {1.0f, 1.25f, 1.6f};
    // How far below its centre an enemy's feet stand at scale 1: a bigger enemy is raised by the growth
    // of that depth, so that it stands on the road instead of sinking into it.
    static constexpr float kFootDepth = 0.36f;
    // The scene object whose x place() sets to the road's chest (the minimap's end marker).
    static constexpr const char* kChestMarker = "ChestStartPosition";

    // Reads and checks the file against the templates it names; AssetError (file, JSON path, what)
    // for an unknown kind, a code without a catalogue row, a bad type, size or position, a boss stage
    // or a stage given twice.
    static StageRoads load(const std::string& file, const engine::Templates& templates);

    bool hasRoad(int stage) const;
    // Adds stage `stage`'s road to a battle scene that has just been built (no hooks have run yet);
    // the placed objects join `roots`.
    void place(engine::LoadContext& ctx, int stage, std::vector<engine::GameObject*>& roots) const;

    struct Enemy {
        std::string kind;  // template enemy/<kind>; the enemy object carries that name
        int code = 0;      // enemy record
        int type = 0;      // 0 animal ("동물"), 1 human ("인간")
        int size = 0;      // size class 0..2
        float x = 0, y = 0;
    };
    struct Road {
        int stage = -1;
        std::vector<Enemy> enemies;
        float chestX = 0;
    };
    const Road* road(int stage) const;
    const std::vector<Road>& roads() const { return roads_; }

  private:
    std::vector<Road> roads_;
    std::string chestTemplate_ = "world/Chest";
    float groundY_ = 0;
};

}  // namespace game
