/*
 * Moves and resizes the tutorial's dialogue box and picture card, writes the labels over a
 * picture, and reads the element lists from the scene data. Each placement is worked out from the
 * template layout captured at the first place() call, not from the current layout, so placements
 * do not add up and an empty part returns to its home. Picture numbers count from 1, while the
 * lists behind them are indexed from 0. read() fills the lists that the other methods index, so it
 * has to run before them.
 */
#include "game/tutorial/TutorialOverlay.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace game {

namespace {

// Gives null for an index past the list, an empty handle, a destroyed object or one without a
// UIRect, so callers can skip that element.
engine::UIRect* rectOf(const std::vector<engine::ObjectRef>& elements, int i) {
    engine::GameObject* o = i < int(elements.size()) ? elements[size_t(i)].get() : nullptr;
    return o && !o->destroyed() ? o->get<engine::UIRect>() : nullptr;
}

}  // namespace

// Has to run before place() writes anything: a home taken after a move would shift the origin of
// later placements. homes_ holds anchored values, while homeBox_ and homeCard_ hold canvas
// rectangles, because the targets arrive in canvas pixels and only their difference from these is
// added to the anchored values.
void TutorialOverlay::takeHomes() {
    for (int i = 0; i < kElements; ++i)
        if (engine::UIRect* r = rectOf(Tutorial, i)) homes_[size_t(i)] = {r->anchoredPosition, r->sizeDelta};
    if (engine::UIRect* b = rectOf(Tutorial, kBox)) homeBox_ = b->canvasRect();
    if (engine::UIRect* c = rectOf(Tutorial, kPicture)) homeCard_ = c->canvasRect();
    homed_ = true;
}

// Switches the canvas rather than the elements, so each element's own shown or hidden state is
// left as it was for when the cover is lifted.
void TutorialOverlay::setCovered(bool covered) {
    if (engine::Canvas* canvas = gameObject().get<engine::Canvas>()) canvas->setEnabled(!covered);
}

void TutorialOverlay::place(std::optional<engine::Rect> box, std::optional<engine::Vec2> card) {
    if (!homed_) takeHomes();
    // The box's group keeps its layout inside the box: each element moves with the box's top left
    // corner (the box itself with its lower left), and the speaker and the line take the change of width
    // (the line also of height), each keeping its own top left corner.
    const engine::Rect to = box.value_or(homeBox_);
    // With a home box at 100, 40 of 1000 x 200 and a target at 300, 400 of 620 x 230, dx is 200,
    // dw is -380, dh is 30, and dyTop is 630 - 240 = 390.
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
        // Set from the home size rather than added to the current one, so repeating a call with
        // the same place changes nothing.
        r->sizeDelta = {h.size.x + grow.x, h.size.y + grow.y};
        const float dy = i == kBox ? to.y - homeBox_.y : dyTop;
        // Growing about the pivot moves the edges; this keeps the left edge, and the bottom edge of the
        // box or the top edge of the others.
        const float keepY = i == kBox ? r->pivot.y * grow.y : -(1 - r->pivot.y) * grow.y;
        // With dx = 200 and dw = -380, a pivot of 0.5 shifts the box by 200 - 190 = 10, which puts
        // its left edge 200 further right and its right edge 180 further left.
        r->anchoredPosition = {h.position.x + dx + r->pivot.x * grow.x, h.position.y + dy + keepY};
    }
    if (engine::UIRect* c = rectOf(Tutorial, kPicture)) {
        // The card only moves and keeps its size, so just the corner of homeCard_ is used here.
        const engine::Vec2 at = card.value_or(engine::Vec2{homeCard_.x, homeCard_.y});
        const Home& h = homes_[kPicture];
        c->anchoredPosition = {h.position.x + at.x - homeCard_.x, h.position.y + at.y - homeCard_.y};
    }
}

// Walks the children Label0, Label1 and so on until a number is missing, so a gap in the numbering
// ends the walk, and labels beyond the last child are not shown. Picture 3 uses entry 2; a number
// below 1 or past the list selects the empty list, which blanks the labels it reaches.
void TutorialOverlay::labelPicture(int picture) {
    engine::GameObject* card = Tutorial[kPicture].get();  // the data lists all six elements
    const std::vector<PictureLabel> none;
    const std::vector<PictureLabel>& labels = picture >= 1 && picture <= int(TutorialScreenLabel.size())
                                                  ? TutorialScreenLabel[size_t(picture - 1)]
                                                  : none;
    for (size_t i = 0;; ++i) {
        engine::GameObject* l = card->findChild("Label" + std::to_string(i));
        if (!l) break;
        auto* text = l->get<engine::UIText>();
        auto* rect = l->get<engine::UIRect>();
        if (!text || !rect) continue;
        if (i < labels.size()) {
            text->setText(labels[i].text);
            text->fontSize = labels[i].fontSize;
            rect->anchoredPosition = {labels[i].box.x, labels[i].box.y};
            rect->sizeDelta = {labels[i].box.w, labels[i].box.h};
        } else {
            text->setText("");
        }
    }
}

void TutorialOverlay::read(TutorialOverlay& o, engine::Fields& f) {
    f.refs("Tutorial", o.Tutorial);
    if (o.Tutorial.size() != size_t(kElements)) f.error("Tutorial", "expected the six dialogue elements");
    o.TutorialScreenImage = f.strings("TutorialScreenImage");
    if (f.has("TutorialScreenLabel")) {
        const engine::Json& all = f.raw("TutorialScreenLabel");
        // Equal lengths keep both lists on one index, so picture k finds its image and its labels
        // at k - 1. A picture without words still needs an empty list.
        if (!all.is_array() || all.size() != o.TutorialScreenImage.size())
            f.error("TutorialScreenLabel", "expected a list of labels for each picture of TutorialScreenImage");
        for (const engine::Json& labels : all) {
            if (!labels.is_array()) f.error("TutorialScreenLabel", "expected a list of labels for each picture");
            auto& out = o.TutorialScreenLabel.emplace_back();
            for (const engine::Json& l : labels) {
                // The order of these tests matters: a lookup by key on a const Json must not miss,
                // so each one comes after the check that the key exists.
                const bool ok = l.is_object() && l.contains("text") && l["text"].is_string() &&
                                !l["text"].get<std::string>().empty() && l.contains("box") && l["box"].is_array() &&
                                l["box"].size() == 4 &&
                                std::all_of(l["box"].begin(), l["box"].end(),
                                            [](const engine::Json& n) { return n.is_number(); }) &&
                                (!l.contains("fontSize") || l["fontSize"].is_number_integer());
                if (!ok)
                    f.error("TutorialScreenLabel",
                            "expected {\"text\": a text, \"box\": [x, y, w, h], \"fontSize\": an integer}");
                out.push_back({l["text"].get<std::string>(),
                               {l["box"][0].get<float>(), l["box"][1].get<float>(), l["box"][2].get<float>(),
                                l["box"][3].get<float>()},
                               l.value("fontSize", 28)});
            }
        }
    }
    f.ref("TutorialObject", o.TutorialObject);
}

void registerTutorialOverlay(engine::Registry& registry) {
    registry.component<TutorialOverlay>("TutorialOverlay", &TutorialOverlay::read);
}

}  // namespace game
