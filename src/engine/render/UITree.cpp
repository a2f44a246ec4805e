/*
 * Orders the canvases, visits their objects and finds the button under a point. hitTest() passes
 * one result through every canvas, and each later hit overwrites it, so the last one in drawing
 * order wins. hitWalk() must keep the order of walk().
 */
#include "engine/render/UITree.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"

namespace engine::ui {

std::vector<Canvas*> canvasesInOrder(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.findObjectsOfType<Canvas>()) {
        GameObject* p = c->gameObject().parent();
        // The search starts at the parent, so a canvas cannot find itself.
        if (c->enabled() && !(p && p->getInParent<Canvas>())) out.push_back(c);
    }
    // Stable, so equal orders keep the sequence the world returned.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void walk(GameObject& root, const std::function<void(GameObject&)>& fn) {
    if (!root.activeSelf() || root.destroyed()) return;
    fn(root);
    // Copy: a visitor may not add children, but keep iteration safe if it reparents.
    std::vector<Transform*> kids = root.transform().children();
    for (Transform* t : kids) walk(t->gameObject(), fn);
}

namespace {

// walk's order, without its copies: a hit test changes nothing, and runs at every touch.
void hitWalk(GameObject& o, Vec2 screen, UIButton*& top) {
    if (!o.activeSelf() || o.destroyed()) return;
    // Without an enabled UIRect the object itself is skipped, but its children are still tested.
    if (UIRect* r = o.get<UIRect>(); r && r->enabled()) {
        UIButton* b = o.get<UIButton>();
        if (b && !b->enabled()) b = nullptr;
        UIImage* img = o.get<UIImage>();
        bool blocks = b || (img && img->enabled() && img->raycastTarget);
        // A blocking panel over button A resets the result to null; a button inside the panel,
        // visited later, can set it again.
        if (blocks && r->screenRect().contains(screen)) top = (b && b->interactable) ? b : nullptr;
    }
    for (Transform* t : o.transform().children()) hitWalk(t->gameObject(), screen, top);
}

}  // namespace

UIButton* hitTest(World& world, Vec2 screen) {
    UIButton* top = nullptr;
    for (Canvas* c : canvasesInOrder(world)) hitWalk(c->gameObject(), screen, top);
    return top;
}

}  // namespace engine::ui
