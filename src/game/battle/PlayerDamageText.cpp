/*
 * Creates floating numbers and keeps them above the object they follow. show() fills a new
 * instance and activates it, sceneStart() puts its text and colour on the label, and frame()
 * repeats the placement so the number moves with its target. The world position is turned into
 * canvas units through the camera.
 */
#include "game/battle/PlayerDamageText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace game {

void PlayerDamageText::sceneStart() {
    if (engine::GameObject* o = Object.get(); o && !o->destroyed()) placeAbove(*o);
    if (auto* text = gameObject().getInChildren<engine::UIText>()) {
        text->setText(Text);
        if (C != engine::Color{0, 0, 0, 0}) text->color = C;
    }
}

void PlayerDamageText::frame() {
    if (engine::GameObject* o = Object.get(); o && !o->destroyed()) placeAbove(*o);
}

// Sets the world position first, then the UIRect's; without a rect or a canvas the second part is
// left out.
void PlayerDamageText::placeAbove(const engine::GameObject& target) {
    const engine::Vec3 p = target.transform().position();
    const engine::Vec3 point{p.x, p.y + 0.25f, 0};
    transform().setPosition(point);
    auto* rect = gameObject().get<engine::UIRect>();
    engine::Camera* cam = camera_;
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!rect || !canvas) return;
    const engine::Vec2 screen = cam->worldToScreen(point);
    const engine::Rect root = canvas->rootRect();
    const float s = canvas->scale();
    // With both anchors at 0, anchoredPosition alone decides the place. Screen pixels are divided
    // by the canvas scale and shifted by the root's origin: x 300 at scale 2 with a root x of -100
    // gives 50.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {screen.x / s + root.x, screen.y / s + root.y};
}

engine::GameObject& PlayerDamageText::show(engine::World& world, const engine::Template& numberTemplate,
                                           engine::GameObject& canvas, engine::GameObject* follow,
                                           std::string text, engine::Color c) {
    engine::GameObject& number = world.instantiate(numberTemplate, &canvas);
    // These fields are filled before setActive(true), because sceneStart() reads them once and a
    // later change to Text or C would not reach the label.
    if (auto* d = number.get<PlayerDamageText>()) {
        // Without a target the reference stays empty, and the number remains where the template
        // put it.
        d->Object = follow ? follow->ref() : engine::ObjectRef();
        d->Text = std::move(text);
        d->C = c;
    }
    number.setActive(true);
    world.destroy(number, 1.0);
    return number;
}

const engine::FieldTable<PlayerDamageText>& PlayerDamageText::fieldTable() {
    static const auto t = engine::FieldTable<PlayerDamageText>()
                              .string("Text", &PlayerDamageText::Text)
                              .color("C", &PlayerDamageText::C)
                              .tagged("MainCamera", &PlayerDamageText::camera_);
    return t;
}

void registerPlayerDamageText(engine::Registry& registry) {
    registry.component("PlayerDamageText", PlayerDamageText::fieldTable());
}

}  // namespace game
