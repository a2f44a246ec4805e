#include "game/tutorial/TutorialGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssetError.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/input/DesktopControls.h"
#include "engine/input/FocusNavigator.h"
#include "engine/render/Camera.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/render/UIRect.h"
#include "engine/render/UITree.h"
#include "game/tutorial/TutorialOverlay.h"

namespace game {

namespace {

constexpr double kPulseHz = 1.4;
constexpr float kMarkerBob = 6;    // canvas pixels the arrow bobs by
constexpr float kMarkerInset = 26;  // from the corner, inside the surface
// The frame (tutorial/press_ring) lies this far outside the control's rect: its band ends 16 px in
// from its own edge, so the control keeps clear of it.
constexpr float kRingGrow = 20;
constexpr float kHandGap = 2;   // from the frame's edge to the fingertip at rest
constexpr float kHandBob = 10;  // the hand draws back by up to this much and presses in again

// The generated hands (tools/assetgen/Tutorial.cpp, pressHand): one per side of the control, the
// fingertip at `tip` of the image (pixels from its upper left). The key's glyph goes beside the finger:
// its rect's point `glyphPivot` at `glyph` from the fingertip at rest (canvas pixels, y up), so that a
// wide cap ("Enter") grows away from the hand.
struct Hand {
    TutorialGuide::Side side;
    const char* name;
    const char* sprite;
    engine::Vec2 size, tip;
    engine::Vec2 away;  // from the control towards the hand
    engine::Vec2 glyph, glyphPivot;
};
constexpr Hand kHands[] = {
    {TutorialGuide::Side::Below, "below", "tutorial/press_hand_below", {62, 160}, {12, 12}, {0, -1}, {-6, -56}, {1, 0.5f}},
    {TutorialGuide::Side::Above, "above", "tutorial/press_hand_above", {76, 158}, {12, 146}, {0, 1}, {-6, 56}, {1, 0.5f}},
    {TutorialGuide::Side::Right, "right", "tutorial/press_hand_right", {158, 76}, {12, 12}, {1, 0}, {70, 12}, {0.5f, 0}},
    {TutorialGuide::Side::Left, "left", "tutorial/press_hand_left", {161, 62}, {148, 12}, {-1, 0}, {-70, 12}, {0.5f, 0}},
};

const Hand& handOn(TutorialGuide::Side side) {
    for (const Hand& h : kHands)
        if (h.side == side) return h;
    return kHands[0];
}

engine::GameObject* liveObject(const engine::ObjectRef& r) {
    engine::GameObject* o = r.get();
    return o && !o->destroyed() ? o : nullptr;
}

bool shownOnScreen(const engine::GameObject* o) {
    return o && o->activeInHierarchy() && o->get<engine::UIRect>();
}

// The control's screen rect with the words it carries (a round's name below its tile is part of it).
engine::Rect withWords(const engine::GameObject& control) {
    engine::Rect r = control.get<engine::UIRect>()->screenRect();
    for (engine::Transform* child : control.transform().children()) {
        const engine::GameObject& c = child->gameObject();
        if (!c.activeInHierarchy() || !c.get<engine::UIText>() || !c.get<engine::UIRect>()) continue;
        const engine::Rect w = c.get<engine::UIRect>()->screenRect();
        const float x1 = std::max(r.x + r.w, w.x + w.w), y1 = std::max(r.y + r.h, w.y + w.h);
        r.x = std::min(r.x, w.x);
        r.y = std::min(r.y, w.y);
        r.w = x1 - r.x;
        r.h = y1 - r.y;
    }
    return r;
}

}  // namespace

void TutorialGuide::lineShown(int line, bool byPress) {
    line_ = line;
    byPress_ = byPress;
    since_ = world().time();
    frame();
}

void TutorialGuide::closed() {
    line_ = -1;
    byPress_ = false;
    frame();
}

engine::GameObject* TutorialGuide::at(const std::vector<int>& lines,
                                      const std::vector<engine::ObjectRef>& refs) const {
    for (size_t i = 0; i < lines.size() && i < refs.size(); ++i)
        if (lines[i] == line_) return liveObject(refs[i]);
    return nullptr;
}

void TutorialGuide::pointAt(int line, engine::GameObject* target, std::optional<Side> side) {
    worldLine_ = line;
    worldTarget_ = target ? target->ref() : engine::ObjectRef();
    worldTargetSide_ = side;
    frame();
}

engine::GameObject* TutorialGuide::pointedControl() const {
    engine::GameObject* c = at(pointLines_, pointAt_);
    if (shownOnScreen(c)) return c;
    engine::GameObject* w = line_ == worldLine_ ? liveObject(worldTarget_) : nullptr;
    return w && w->activeInHierarchy() ? w : nullptr;
}

std::optional<engine::Rect> TutorialGuide::markedSurface() const {
    // A line of MarkLines moves on by a press on its surface.
    if (engine::GameObject* s = at(markLines_, markAt_)) return shownOnScreen(s) ? std::optional(s->get<engine::UIRect>()->screenRect()) : std::nullopt;
    if (!byPress_) return std::nullopt;  // a line that no press moves on has no surface to press
    auto element = [this](int i) -> engine::GameObject* {
        return i < int(overlay_->Tutorial.size()) ? liveObject(overlay_->Tutorial[size_t(i)]) : nullptr;
    };
    for (engine::GameObject* s : {element(TutorialOverlay::kBox), element(TutorialOverlay::kPicture)})
        if (shownOnScreen(s)) return s->get<engine::UIRect>()->screenRect();
    return std::nullopt;
}

std::optional<engine::Vec2> TutorialGuide::linePressPoint() const {
    const std::optional<engine::Rect> surface = markedSurface();
    if (!surface && !byPress_) return std::nullopt;
    const engine::Rect r = surface ? *surface : engine::Rect{0, 0, 1280, 720};
    // The centre first, then a grid over the rect: the first point where nothing but the surface
    // itself takes the touch (a button as large as the surface is its own, as the panel's body is).
    auto takes = [&](engine::Vec2 p) {
        engine::UIButton* b = engine::ui::hitTest(world(), p);
        if (!b) return true;
        if (!surface) return false;
        const engine::Rect br = b->gameObject().get<engine::UIRect>()->screenRect();
        return br.x <= r.x + 1 && br.y <= r.y + 1 && br.x + br.w >= r.x + r.w - 1 && br.y + br.h >= r.y + r.h - 1;
    };
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    if (takes(centre)) return centre;
    constexpr int kSteps = 9;
    for (int j = 1; j < kSteps; ++j)
        for (int i = 1; i < kSteps; ++i) {
            const engine::Vec2 p{r.x + r.w * float(i) / kSteps, r.y + r.h * float(j) / kSteps};
            if (takes(p)) return p;
        }
    return std::nullopt;
}

void TutorialGuide::sceneStart() {
    nav_->setPressInstead(this, [this] { return linePressPoint(); });
}

void TutorialGuide::destroyed() {
    nav_->clearPressInstead(this);
}

void TutorialGuide::guideKeys(engine::GameObject* control, engine::GameObject* pointer) {
    desktop_->pointAt(control ? control->ref() : engine::ObjectRef(), pointer ? pointer->ref() : engine::ObjectRef());
    if (control == focusedFor_.get()) return;
    focusedFor_ = control ? control->ref() : engine::ObjectRef();
    if (!control) return;  // nothing pointed at: the focus stays where it is
    engine::UIButton* button = control->get<engine::UIButton>();
    if (!button) {
        auto* ui = control->get<engine::UIRect>();
        if (!ui) return;  // a world object (a boss cube) has no button to focus
        const engine::Rect r = ui->screenRect();
        button = engine::ui::hitTest(world(), {r.x + r.w / 2, r.y + r.h / 2});
    }
    if (button) nav_->focus(button);
}

void TutorialGuide::place(engine::GameObject& element, engine::Vec2 screen, engine::Vec2 offset) {
    auto* rect = element.get<engine::UIRect>();
    engine::GameObject* parent = element.parent();
    auto* frame = parent ? parent->get<engine::UIRect>() : nullptr;
    if (!rect || !frame) return;
    // Screen points to the parent's canvas pixels; the element is anchored at the parent's lower left.
    const engine::Rect s = frame->screenRect(), c = frame->canvasRect();
    const float k = s.w > 0 ? c.w / s.w : 1;
    rect->anchoredPosition = {(screen.x - s.x) * k + offset.x, (screen.y - s.y) * k + offset.y};
}

TutorialGuide::Side TutorialGuide::sideNow() const {
    for (size_t i = 0; i < pointLines_.size() && i < pointSides_.size(); ++i)
        if (pointLines_[i] == line_ && shownOnScreen(liveObject(pointAt_[i]))) return pointSides_[i];
    return worldTargetSide_.value_or(worldSide_);
}

void TutorialGuide::placePointer(engine::GameObject& pointer, engine::GameObject& control, float phase) {
    auto* rect = pointer.get<engine::UIRect>();
    engine::GameObject* parent = pointer.parent();
    auto* frame = parent ? parent->get<engine::UIRect>() : nullptr;
    if (!rect || !frame) return;
    const engine::Rect s = frame->screenRect(), c = frame->canvasRect();
    const float k = s.w > 0 ? c.w / s.w : 1;
    // The frame around the control's rect (a world object: a square of WorldRing around its centre).
    engine::Vec2 centre, size;
    if (control.get<engine::UIRect>()) {
        engine::Rect r = withWords(control);
        // A line that talks of the control and a part beside it (the parry gauge) frames both.
        if (engine::GameObject* with = at(frameLines_, frameWith_); shownOnScreen(with)) {
            const engine::Rect w = with->get<engine::UIRect>()->screenRect();
            const float x1 = std::max(r.x + r.w, w.x + w.w), y1 = std::max(r.y + r.h, w.y + w.h);
            r = {std::min(r.x, w.x), std::min(r.y, w.y), 0, 0};
            r.w = x1 - r.x;
            r.h = y1 - r.y;
        }
        centre = {r.x + r.w / 2, r.y + r.h / 2};
        size = {r.w * k, r.h * k};
    } else {
        centre = camera_->worldToScreen(control.transform().position());
        size = {worldRing_, worldRing_};
    }
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {size.x + 2 * kRingGrow, size.y + 2 * kRingGrow};
    place(pointer, centre, {0, 0});
    pointer.transform().setLocalScale({1, 1, 1});
    // The hand beside it on the line's side, its fingertip at the frame's edge, pressing in and out.
    const Hand& hand = handOn(sideNow());
    const engine::Vec2 edge{hand.away.x * rect->sizeDelta.x / 2, hand.away.y * rect->sizeDelta.y / 2};
    const float back = kHandGap + kHandBob * (0.5f + 0.5f * phase);
    if (engine::GameObject* h = liveObject(hand_)) {
        if (auto* hr = h->get<engine::UIRect>()) {
            hr->sizeDelta = hand.size;
            hr->pivot = {hand.tip.x / hand.size.x, 1 - hand.tip.y / hand.size.y};
            hr->anchoredPosition = {edge.x + hand.away.x * back, edge.y + hand.away.y * back};
        }
        if (auto* image = h->get<engine::UIImage>()) image->sprite = hand.sprite;
    }
    // The key's glyph beside the hand at rest, so that it reads still while the hand moves.
    if (engine::GameObject* g = liveObject(glyph_))
        if (auto* gr = g->get<engine::UIRect>()) {
            gr->pivot = hand.glyphPivot;
            gr->anchoredPosition = {edge.x + hand.away.x * kHandGap + hand.glyph.x,
                                    edge.y + hand.away.y * kHandGap + hand.glyph.y};
        }
}

void TutorialGuide::frame() {
    const float phase = float(std::sin((world().time() - since_) * kPulseHz * 2 * 3.14159265));
    engine::GameObject* pointer = liveObject(pointer_);
    engine::GameObject* control = pointedControl();
    if (pointer) {
        pointer->setActive(control != nullptr);
        if (control) placePointer(*pointer, *control, phase);
    }
    engine::GameObject* glyph = liveObject(glyph_);
    guideKeys(control, pointer && control ? (glyph ? glyph : pointer) : nullptr);
    engine::GameObject* marker = liveObject(marker_);
    const std::optional<engine::Rect> surface = markedSurface();
    if (marker) {
        marker->setActive(surface.has_value());
        if (surface)
            place(*marker, {surface->x + surface->w, surface->y},
                  {-kMarkerInset, kMarkerInset + kMarkerBob * phase});
    }
}

void TutorialGuide::read(TutorialGuide& g, engine::Fields& f) {
    f.ref("Marker", g.marker_);
    f.ref("Pointer", g.pointer_);
    f.ref("Hand", g.hand_);
    f.ref("Glyph", g.glyph_);
    for (float v : f.numbers("PointLines")) g.pointLines_.push_back(int(v));
    g.pointNames_ = f.strings("PointAt");
    if (g.pointLines_.size() != g.pointNames_.size())
        f.error("PointAt", "expected one control per line of PointLines");
    if (f.has("FrameLines")) {
        for (float v : f.numbers("FrameLines")) g.frameLines_.push_back(int(v));
        g.frameNames_ = f.strings("FrameWith");
        if (g.frameLines_.size() != g.frameNames_.size())
            f.error("FrameWith", "expected one object per line of FrameLines");
    }
    auto side = [&f](const std::string& name, const char* field) {
        for (const Hand& h : kHands)
            if (name == h.name) return h.side;
        f.error(field, "expected above, below, left or right, not \"" + name + "\"");
        return Side::Below;
    };
    for (const std::string& name : f.strings("PointSide")) g.pointSides_.push_back(side(name, "PointSide"));
    if (g.pointSides_.size() != g.pointLines_.size())
        f.error("PointSide", "expected one side per line of PointLines");
    if (f.has("WorldSide")) g.worldSide_ = side(f.string("WorldSide"), "WorldSide");
    if (f.has("WorldRing")) {
        g.worldRing_ = f.number("WorldRing");
        if (!(g.worldRing_ > 0 && g.worldRing_ <= 720)) f.error("WorldRing", "expected a size above 0, at most 720");
    }
    if (f.has("MarkLines")) {
        for (float v : f.numbers("MarkLines")) g.markLines_.push_back(int(v));
        g.markNames_ = f.strings("MarkAt");
        if (g.markLines_.size() != g.markNames_.size())
            f.error("MarkAt", "expected one surface per line of MarkLines");
    }
}

void TutorialGuide::resolve(engine::World& world) {
    auto find = [&world](const std::string& path) {
        engine::GameObject* o = nullptr;
        size_t from = 0;
        while (from <= path.size()) {
            const size_t to = std::min(path.find('/', from), path.size());
            const std::string_view name(path.data() + from, to - from);
            o = o ? o->findChild(name) : engine::wiredNamed(world, name);
            if (!o)
                throw engine::AssetError("", "",
                                         "the tutorial guide names \"" + path + "\", and there is no such object");
            from = to + 1;
        }
        return o->ref();
    };
    pointAt_.clear();
    markAt_.clear();
    for (const std::string& n : pointNames_) pointAt_.push_back(find(n));
    frameWith_.clear();
    for (const std::string& n : frameNames_) frameWith_.push_back(find(n));
    for (const std::string& n : markNames_) markAt_.push_back(find(n));
}

const engine::FieldTable<TutorialGuide>& TutorialGuide::fieldTable() {
    using T = TutorialGuide;
    static const auto t = [] {
        engine::FieldTable<T> table;
        table.read(&T::read)
            .component(&T::overlay_)
            .tagged("MainCamera", &T::camera_)
            .service(&T::nav_)
            .service(&T::desktop_);
        // The named controls are looked up in the scene as built, like the table's other references.
        table.need("the controls it names", engine::Need::Required,
                   [](engine::World& w) -> void* { return &w; },
                   [](T& g, void* w) { g.resolve(*static_cast<engine::World*>(w)); });
        return table;
    }();
    return t;
}

void registerTutorialGuide(engine::Registry& registry) {
    registry.component("TutorialGuide", TutorialGuide::fieldTable());
}

}  // namespace game
