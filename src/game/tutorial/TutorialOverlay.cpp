#include "game/tutorial/TutorialOverlay.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIRect.h"

namespace game {

namespace {

engine::UIRect* rectOf(const std::vector<engine::ObjectRef>& elements, int i) {
    engine::GameObject* o = i < int(elements.size()) ? elements[size_t(i)].get() : nullptr;
    return o && !o->destroyed() ? o->get<engine::UIRect>() : nullptr;
}

}  // namespace

void TutorialOverlay::takeHomes() {
    for (int i = 0; i < kElements; ++i)
        if (engine::UIRect* r = rectOf(Tutorial, i)) homes_[size_t(i)] = {r->anchoredPosition, r->sizeDelta};
    if (engine::UIRect* b = rectOf(Tutorial, kBox)) homeBox_ = b->canvasRect();
    if (engine::UIRect* c = rectOf(Tutorial, kPicture)) homeCard_ = c->canvasRect();
    homed_ = true;
}

void TutorialOverlay::setCovered(bool covered) {
    if (engine::Canvas* canvas = gameObject().get<engine::Canvas>()) canvas->setEnabled(!covered);
}

void TutorialOverlay::place(std::optional<engine::Rect> box, std::optional<engine::Vec2> card) {
    if (!homed_) takeHomes();
    // The box's group keeps its layout inside the box: each element moves with the box's top left
    // corner (the box itself with its lower left), and the speaker and the line take the change of width
    // (the line also of height), each keeping its own top left corner.
    const engine::Rect to = box.value_or(homeBox_);
    const float dx = to.x - homeBox_.x, dw = to.w - homeBox_.w, dh = to.h - homeBox_.h;
    const float dyTop = (to.y + to.h) - (homeBox_.y + homeBox_.h);
    for (int i : {kBox, kBadge, kSpeaker, kLine}) {
        engine::UIRect* r = rectOf(Tutorial, i);
        if (!r) continue;
        const Home& h = homes_[size_t(i)];
        const engine::Vec2 grow = i == kBox       ? engine::Vec2{dw, dh}
                                  : i == kLine    ? engine::Vec2{dw, dh}
                                  : i == kSpeaker ? engine::Vec2{dw, 0}
                                                  : engine::Vec2{0, 0};
        r->sizeDelta = {h.size.x + grow.x, h.size.y + grow.y};
        const float dy = i == kBox ? to.y - homeBox_.y : dyTop;
        // Growing about the pivot moves the edges; this keeps the left edge, and the bottom edge of the
        // box or the top edge of the others.
        const float keepY = i == kBox ? r->pivot.y * grow.y : -(1 - r->pivot.y) * grow.y;
        r->anchoredPosition = {h.position.x + dx + r->pivot.x * grow.x, h.position.y + dy + keepY};
    }
    if (engine::UIRect* c = rectOf(Tutorial, kPicture)) {
        const engine::Vec2 at = card.value_or(engine::Vec2{homeCard_.x, homeCard_.y});
        const Home& h = homes_[kPicture];
        c->anchoredPosition = {h.position.x + at.x - homeCard_.x, h.position.y + at.y - homeCard_.y};
    }
}

void TutorialOverlay::read(TutorialOverlay& o, engine::Fields& f) {
    f.refs("Tutorial", o.Tutorial);
    if (o.Tutorial.size() != size_t(kElements)) f.error("Tutorial", "expected the six dialogue elements");
    o.TutorialScreenImage = f.strings("TutorialScreenImage");
    if (f.has("TutorialObject")) f.ref("TutorialObject", o.TutorialObject);
}

void registerTutorialOverlay(engine::Registry& registry) {
    registry.component<TutorialOverlay>("TutorialOverlay", &TutorialOverlay::read);
}

}  // namespace game
