#pragma once
// What the tutorial overlay shows around a line so that a new player sees where to press: a small
// pulsing "tap to continue" arrow at the corner of the box (or of the picture card, or of the surface
// the line names) at the lines that move on by a press, and, on the one control a line waits for and
// only while it is on screen, a glowing frame sized around it with a hand beside it pressing in (on the
// side the line's data names, off the control's label and what the line talks about). The scene's TutorialDialogue tells
// it each line it shows (lineShown) and when the overlay closes.
//
// Data, on the overlay (assets/templates/tutorial/*Overlay.json):
//   {"type": "TutorialGuide",
//    "Marker": {"ref": "Tutorial/Marker"}, "Pointer": {"ref": "Tutorial/Pointer"},
//    "Hand": {"ref": "Tutorial/Pointer/Hand"}, "Glyph": {"ref": "Tutorial/Pointer/Glyph"},
//    "PointLines": [2, 13], "PointAt": ["BattleButton", "tutorialStageScript/Body/TutorialRound"],
//    "PointSide": ["above", "left"], "WorldSide": "right", "WorldRing": 70,
//    "MarkLines": [3], "MarkAt": ["tutorialStageScript"]}
// PointAt names the control of each line of PointLines, PointSide the side of it the hand is on
// (above, below, left, right); at a line of the optional FrameLines the frame also takes in the object
// FrameWith names for it (a gauge beside the control that the line talks about); WorldSide and WorldRing (the frame's size around its centre, canvas
// pixels) are for a world object pointAt marks. MarkAt names the surface a press on which moves
// each line of MarkLines on (the arrow goes at its corner): an object's name, then the names of children below it. They are the
// scene's controls, resolved when the scene is built (a name the scene lacks stops the load).
// Marker and Pointer are children of the overlay's full-screen root, anchored at its lower left; the
// pointer's frame stretches with it, its Hand and Glyph are anchored at its centre.
//
// For keys and pads: the focus ring goes to the control the pointer marks as it shows, its key or
// button's glyph is drawn in the Glyph's rect beside the hand, and at the lines a press moves on, Enter, Space and A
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
    enum class Side { Below, Above, Right, Left };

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
    // `side`: where its hand goes (else WorldSide).
    void pointAt(int line, engine::GameObject* target, std::optional<Side> side = std::nullopt);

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
    // The frame around the control and the hand beside it; `phase` (-1..1) of the press.
    void placePointer(engine::GameObject& pointer, engine::GameObject& control, float phase);
    Side sideNow() const;
    // The ring on the pointed control once it shows, its glyph beside the pointer.
    void guideKeys(engine::GameObject* control, engine::GameObject* pointer);

    engine::ObjectRef marker_, pointer_, hand_, glyph_;
    std::vector<int> pointLines_, markLines_;
    std::vector<Side> pointSides_;
    std::vector<int> frameLines_;
    std::vector<std::string> frameNames_;
    std::vector<engine::ObjectRef> frameWith_;
    Side worldSide_ = Side::Right;
    float worldRing_ = 110;
    std::vector<std::string> pointNames_, markNames_;
    std::vector<engine::ObjectRef> pointAt_, markAt_;
    TutorialOverlay* overlay_ = nullptr;
    engine::Camera* camera_ = nullptr;  // places the pointer on a world object
    engine::FocusNavigator* nav_ = nullptr;
    engine::DesktopControls* desktop_ = nullptr;
    int worldLine_ = -1;  // pointAt's line and object, and its hand's side
    engine::ObjectRef worldTarget_;
    std::optional<Side> worldTargetSide_;
    int line_ = -1;
    bool byPress_ = false;
    double since_ = 0;  // game time the line showed, for the pulse's phase
    engine::ObjectRef focusedFor_;  // the pointed control the ring was last put on
};

void registerTutorialGuide(engine::Registry& registry);

}  // namespace game
