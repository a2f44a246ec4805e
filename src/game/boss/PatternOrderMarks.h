#pragma once
// The place of each cube in the boss's pattern, drawn on the cube while the boss's line is shown: the
// show lights a pattern's cubes within a few frames of each other, so without it the order could
// only be guessed from the line's colour. A mark appears when the line reaches its cube and all go
// with the line, so the player still traces from memory.
//
// Data: {"type": "PatternOrderMarks", "Mark": {"template": "boss/OrderMark"}} on an element under the
// round's canvas (tagged "Canvas"), drawn below its panels; Mark is an element (a UIRect at its root)
// with a UIText in its children, made once per place in the order when the round is created.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
class Fields;
class Registry;
class Template;
class UIRect;
}  // namespace engine

namespace game {

class PatternOrderMarks : public engine::Component {
  public:
    static constexpr int kPlaces = 9;
    std::string_view typeName() const override { return "PatternOrderMarks"; }
    void created() override;
    void frame() override;

    // Shows place `at` (0 the first cube) on `cube`; a place outside 0..8 or no cube shows nothing.
    void mark(int at, engine::GameObject* cube);
    // Takes every mark away.
    void clear();
    // The place shown on `cube`, or -1 (for tests and the scenario fields).
    int placeOn(const engine::GameObject& cube) const;

    static void read(PatternOrderMarks& m, engine::Fields& f);
    static const engine::FieldTable<PatternOrderMarks>& fieldTable();

  private:
    void follow(int at, const engine::GameObject& cube) const;
    const engine::Template* Mark = nullptr;
    engine::Vec2 offset_{-0.36f, 0.34f};  // world units from the cube's centre: its upper left corner
    std::array<engine::ObjectRef, kPlaces> marks_;
    std::array<engine::UIRect*, kPlaces> rects_{};  // each mark's own element
    std::array<engine::ObjectRef, kPlaces> cubes_;
    engine::Camera* camera_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
};

void registerPatternOrderMarks(engine::Registry& registry);

}  // namespace game
