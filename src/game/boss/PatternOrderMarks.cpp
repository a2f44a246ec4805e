/*
 * Keeps a fixed pool of numbered elements and lays them over the boss's cubes. The pool is built
 * once from the template that the field reader stores; afterwards elements are only shown, moved
 * and hidden. Three arrays share one index, the place in the order: the element, its rect and the
 * cube it sits on. Marking a place ties a cube to it, the frame hook repositions it, and clearing
 * drops both, so creation must come before any of these.
 */
#include "game/boss/PatternOrderMarks.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace game {

// A missing template and one without a UIRect at its root are reported alike, since follow()
// writes through that rect. The offset keeps its default as the fallback.
void PatternOrderMarks::read(PatternOrderMarks& m, engine::Fields& f) {
    const engine::Template* t = nullptr;
    f.tmpl("Mark", t);
    if (!t || !t->rootHas("UIRect")) f.error("Mark", "expected the template of one mark, an element with a UIRect");
    m.Mark = t;
    m.offset_ = f.vec2("offset", m.offset_);
}

// Made before any round step can show a place.
void PatternOrderMarks::created() {
    for (int i = 0; i < kPlaces; ++i) {
        // The new element becomes a child of this object. Its rect is kept so that follow() need
        // not look it up each frame. Text is optional here, and index 0 reads "1".
        engine::GameObject& m = world().instantiate(*Mark, &gameObject());
        rects_[i] = m.get<engine::UIRect>();
        m.setName("Mark" + std::to_string(i + 1));
        if (auto* text = m.getInChildren<engine::UIText>()) text->setText(std::to_string(i + 1));
        m.setActive(false);
        marks_[i] = m.ref();
    }
}

void PatternOrderMarks::mark(int at, engine::GameObject* cube) {
    // Checked before any array is touched, so a rejected call leaves earlier marks as they were.
    if (at < 0 || at >= kPlaces || !cube) return;  // a place past the marks, a cube that is hidden
    cubes_[at] = cube->ref();
    // Positioned before it is activated, so the mark does not appear at its previous spot.
    follow(at, *cube);
    marks_[at]->setActive(true);
}

void PatternOrderMarks::clear() {
    for (int i = 0; i < kPlaces; ++i) {
        cubes_[i] = {};
        marks_[i]->setActive(false);
    }
}

int PatternOrderMarks::placeOn(const engine::GameObject& cube) const {
    for (int i = 0; i < kPlaces; ++i) {
        // Addresses are compared, so it must be the same object. A cube marked at two places gives
        // the lower one.
        if (marks_[i]->activeSelf() && cubes_[i].get() == &cube) return i;
    }
    return -1;
}

// The cubes shake with the camera: the marks follow them every frame.
void PatternOrderMarks::frame() {
    for (int i = 0; i < kPlaces; ++i) {
        engine::GameObject* c = cubes_[i].get();
        if (c && marks_[i]->activeSelf()) follow(i, *c);
    }
}

// Adds the offset in world units before projecting, then divides by the canvas scale and adds the
// root rect's origin. With scale 2, screen x 300 and root.x -10, the anchored x is 140. Both
// anchors are set to zero so that the position is a plain point and not a stretch.
void PatternOrderMarks::follow(int at, const engine::GameObject& cube) const {
    engine::UIRect* rect = rects_[size_t(at)];
    const engine::Vec3 p = cube.transform().position();
    const engine::Vec2 screen = camera_->worldToScreen({p.x + offset_.x, p.y + offset_.y, 0});
    const engine::Rect root = canvas_->rootRect();
    const float s = canvas_->scale();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {screen.x / s + root.x, screen.y / s + root.y};
}

const engine::FieldTable<PatternOrderMarks>& PatternOrderMarks::fieldTable() {
    static const auto t = engine::FieldTable<PatternOrderMarks>()
                              .read(&PatternOrderMarks::read)
                              .tagged("MainCamera", &PatternOrderMarks::camera_)
                              .tagged("Canvas", &PatternOrderMarks::canvas_);
    return t;
}

void registerPatternOrderMarks(engine::Registry& registry) {
    registry.component("PatternOrderMarks", PatternOrderMarks::fieldTable());
}

}  // namespace game
