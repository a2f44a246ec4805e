#pragma once
// Order of the UI: canvases by sortingOrder (ties: creation order), and within a canvas the hierarchy
// depth first, a parent before its children, later siblings after (on top of) earlier ones. Drawing and
// touch hit-testing share this order so that what is seen on top is what gets the touch.

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class GameObject;
class Canvas;
class UIButton;

namespace ui {

// Active, enabled root canvases (not nested in another canvas), in drawing order.
std::vector<Canvas*> canvasesInOrder(World& world);
// Calls `fn` for `root` and its active descendants in drawing order.
void walk(GameObject& root, const std::function<void(GameObject&)>& fn);
// The button a touch at `screen` lands on: the topmost element under the point that takes touches (a
// UIButton, or a UIImage with raycastTarget), when it is an active, interactable button; else nullptr.
// A disabled button or a blocking image on top therefore keeps the touch from what lies beneath.
UIButton* hitTest(World& world, Vec2 screen);

}  // namespace ui
}  // namespace engine
