/*
 * Places a UI element by climbing to its canvas and carrying the scales back down. frameOf()
 * recurses to the nearest UI ancestor, lays the element out in that ancestor's unscaled rect and
 * composes the scales about each pivot; canvasRect(), scale() and screenRect() read the result.
 * Nothing is cached, so each call climbs the ancestors again.
 */
#include "engine/render/UIRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

// Scale and offset applied to canvas pixels by the scales of the UI hierarchy.
struct Affine {
    float sx = 1, sy = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    // this ∘ (scale about `c`)
    Affine scaledAbout(Vec2 c, float kx, float ky) const {
        // The offset keeps `c` fixed: with c.x = 10 and kx = 2 it is -10, and 10 * 2 - 10 is 10
        // again.
        Affine inner{kx, ky, c.x - c.x * kx, c.y - c.y * ky};
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
};

struct Frame {
    Rect rect;  // unscaled, in canvas pixels of the parent's frame
    Affine m;
};

Rect mapRect(const Affine& m, Rect r) {
    // A negative scale swaps the corners, so min and max keep the size from turning negative.
    Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.w, r.y + r.h});
    Rect out{std::min(a.x, b.x), std::min(a.y, b.y), 0, 0};
    out.w = std::max(a.x, b.x) - out.x;
    out.h = std::max(a.y, b.y) - out.y;
    return out;
}

Frame frameOf(const UIRect& r) {
    Frame parent;
    const bool isCanvas = r.gameObject().get<Canvas>() != nullptr;
    Vec3 s = isCanvas ? Vec3{1, 1, 1} : r.gameObject().transform().localScale();
    const GameObject* p = isCanvas ? nullptr : r.gameObject().parent();
    // Plain objects between two UI elements still scale what lies below them.
    for (; p && !p->get<UIRect>() && !p->get<Canvas>(); p = p->parent()) {
        Vec3 k = p->transform().localScale();
        s.x *= k.x;
        s.y *= k.y;
    }
    // A canvas starts a fresh frame even when it also has a UIRect, so scales above it do not
    // reach its children.
    if (p && p->get<UIRect>() && !p->get<Canvas>()) {
        parent = frameOf(*p->get<UIRect>());
    } else if (const Canvas* c = p ? p->get<Canvas>() : r.gameObject().get<Canvas>()) {
        parent.rect = c->rootRect();
    }
    Frame f;
    f.rect = r.layoutIn(parent.rect);
    Vec2 pivotPoint{f.rect.x + f.rect.w * r.pivot.x, f.rect.y + f.rect.h * r.pivot.y};
    f.m = parent.m.scaledAbout(pivotPoint, s.x, s.y);
    return f;
}

}  // namespace

Rect UIRect::layoutIn(Rect parent) const {
    // With the default fields and an 800 x 600 parent at the origin, lo and hi meet at (400, 300)
    // and the rect is (350, 250, 100, 100).
    Vec2 lo{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 hi{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    float w = hi.x - lo.x + sizeDelta.x, h = hi.y - lo.y + sizeDelta.y;
    float px = lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x;
    float py = lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Canvas* UIRect::canvas() const {
    return gameObject().getInParent<Canvas>();
}

Rect UIRect::canvasRect() const {
    Frame f = frameOf(*this);
    return mapRect(f.m, f.rect);
}

Vec2 UIRect::scale() const {
    Frame f = frameOf(*this);
    return {f.m.sx, f.m.sy};
}

Rect UIRect::screenRect() const {
    Rect r = canvasRect();
    const Canvas* c = canvas();
    if (!c) return r;
    Vec2 a = c->toScreen({r.x, r.y});
    float s = c->scale();
    return {a.x, a.y, r.w * s, r.h * s};
}

}  // namespace engine
