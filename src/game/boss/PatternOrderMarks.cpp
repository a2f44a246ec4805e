#include "game/boss/PatternOrderMarks.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace game {

void PatternOrderMarks::read(PatternOrderMarks& m, engine::Fields& f) {
    const engine::Template* t = nullptr;
    f.tmpl("Mark", t);
    if (!t) f.error("Mark", "expected the template of one mark");
    m.Mark = t;
    m.offset_ = f.vec2("offset", m.offset_);
}

void PatternOrderMarks::sceneStart() {
    for (int i = 0; i < kPlaces; ++i) {
        engine::GameObject& m = world().instantiate(*Mark, &gameObject());
        m.setName("Mark" + std::to_string(i + 1));
        if (auto* text = m.getInChildren<engine::UIText>()) text->setText(std::to_string(i + 1));
        m.setActive(false);
        marks_[i] = m.ref();
    }
}

void PatternOrderMarks::mark(int at, engine::GameObject* cube) {
    if (at < 0 || at >= kPlaces || !cube) return;
    engine::GameObject* m = marks_[at].get();
    if (!m) return;
    cubes_[at] = cube->ref();
    follow(*m, *cube);
    m->setActive(true);
}

void PatternOrderMarks::clear() {
    for (int i = 0; i < kPlaces; ++i) {
        cubes_[i] = {};
        if (engine::GameObject* m = marks_[i].get()) m->setActive(false);
    }
}

int PatternOrderMarks::placeOn(const engine::GameObject& cube) const {
    for (int i = 0; i < kPlaces; ++i) {
        const engine::GameObject* m = marks_[i].get();
        if (m && m->activeSelf() && cubes_[i].get() == &cube) return i;
    }
    return -1;
}

// The cubes shake with the camera: the marks follow them every frame.
void PatternOrderMarks::frame() {
    for (int i = 0; i < kPlaces; ++i) {
        engine::GameObject* m = marks_[i].get();
        engine::GameObject* c = cubes_[i].get();
        if (m && c && m->activeSelf()) follow(*m, *c);
    }
}

void PatternOrderMarks::follow(engine::GameObject& mark, const engine::GameObject& cube) const {
    auto* rect = mark.get<engine::UIRect>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    const engine::Vec3 p = cube.transform().position();
    const engine::Vec2 screen = camera_->worldToScreen({p.x + offset_.x, p.y + offset_.y, 0});
    const engine::Rect root = canvas->rootRect();
    const float s = canvas->scale();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {screen.x / s + root.x, screen.y / s + root.y};
}

const engine::FieldTable<PatternOrderMarks>& PatternOrderMarks::fieldTable() {
    static const auto t = engine::FieldTable<PatternOrderMarks>()
                              .read(&PatternOrderMarks::read)
                              .tagged("MainCamera", &PatternOrderMarks::camera_);
    return t;
}

void registerPatternOrderMarks(engine::Registry& registry) {
    registry.component("PatternOrderMarks", PatternOrderMarks::fieldTable());
}

}  // namespace game
