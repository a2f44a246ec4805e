#pragma once
// What the tutorial overlay shows around a line so that a new player sees where to press: a small
// pulsing "tap to continue" arrow at the corner of the box (or of the picture card, or of the surface
// the line names) at the lines that move on by a press, and a pulsing ring with a hand on the one
// control a line waits for, only while that control is on screen. The scene's TutorialDialogue tells
// it each line it shows (lineShown) and when the overlay closes.
//
// Data, on the overlay (assets/templates/tutorial/*Overlay.json):
//   {"type": "TutorialGuide",
//    "Marker": {"ref": "Tutorial/Marker"}, "Pointer": {"ref": "Tutorial/Pointer"},
//    "PointLines": [2, 13], "PointAt": ["BattleButton", "tutorialStageScript/Body/TutorialRound"],
//    "MarkLines": [3], "MarkAt": ["tutorialStageScript"]}
// PointAt names the control of each line of PointLines, MarkAt the surface a press on which moves
// each line of MarkLines on (the arrow goes at its corner): an object's name, then the names of children below it. They are the
// scene's controls, resolved when the scene is built (a name the scene lacks stops the load).
// Marker and Pointer are children of the overlay's full-screen root, anchored at its lower left.
//
// For keys and pads: the focus ring goes to the control the pointer marks as it shows, its key or
// button's glyph is drawn beside the pointer, and at the lines a press moves on, Enter, Space and A
// are that press (on the marked surface) whatever has focus.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/Painter.h"

namespace engine {
class Camera;
class DesktopControls;
class FocusNavigator;
class Fields;
class Registry;
class World;
}  // namespace engine

namespace game {

class TutorialOverlay;

class TutorialGuide : public engine::Component {
  public:
    std::string_view typeName() const override { return "TutorialGuide"; }
    void sceneStart() override;
    void frame() override;
    void destroyed() override;

    // The dialogue has shown `line`; `byPress`: a press anywhere moves it on.
    void lineShown(int line, bool byPress);
    // The overlay closed: nothing is marked.
    void closed();

    // At `line` the pointer also marks `target`, a world object, while it is active: what a line waits
    // for that the table cannot name, such as the first cube of the boss's pattern (drawn only then).
    void pointAt(int line, engine::GameObject* target);

    // The control the pointer marks now, or nullptr (no such line, or the control is off screen).
    engine::GameObject* pointedControl() const;
    // The rect the arrow sits at the corner of now, if it shows.
    std::optional<engine::Rect> markedSurface() const;
    // Where a press moves the line on, for the keys: a point of the marked surface that no other
    // control covers (or, at a line a press anywhere moves on, a point that holds no control).
    std::optional<engine::Vec2> linePressPoint() const;

    static void read(TutorialGuide& g, engine::Fields& f);
    static const engine::FieldTable<TutorialGuide>& fieldTable();

  private:
    // Resolves the names of PointAt and MarkAt in the scene as built.
    void resolve(engine::World& world);
    engine::GameObject* at(const std::vector<int>& lines, const std::vector<engine::ObjectRef>& refs) const;
    // Puts the element's pivot at a screen point, moved by `offset` canvas pixels.
    void place(engine::GameObject& element, engine::Vec2 screen, engine::Vec2 offset);
    // The ring on the pointed control once it shows, its glyph beside the pointer.
    void guideKeys(engine::GameObject* control, engine::GameObject* pointer);

    engine::ObjectRef marker_, pointer_;
    std::vector<int> pointLines_, markLines_;
    std::vector<std::string> pointNames_, markNames_;
    std::vector<engine::ObjectRef> pointAt_, markAt_;
    TutorialOverlay* overlay_ = nullptr;
    engine::Camera* camera_ = nullptr;  // places the pointer on a world object
    engine::FocusNavigator* nav_ = nullptr;
    engine::DesktopControls* desktop_ = nullptr;
    int worldLine_ = -1;  // pointAt's line and object
    engine::ObjectRef worldTarget_;
    int line_ = -1;
    bool byPress_ = false;
    double since_ = 0;  // game time the line showed, for the pulse's phase
    engine::ObjectRef focusedFor_;  // the pointed control the ring was last put on
};

void registerTutorialGuide(engine::Registry& registry);

}  // namespace game
