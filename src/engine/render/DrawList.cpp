/*
 * Turns the world's drawable components into a flat list of draw commands, rebuilt from nothing by
 * each build. Components register through the DrawList service: sprites, lines and particle bursts
 * in one table, canvases in another, while UI images and texts are only counted per game object. A
 * build emits sorted sprites and lines, then particles, then the tree of each root canvas, and
 * this order is the drawing order. Commands point at strings inside the components, so they must
 * be used before those components change or go away.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace engine {
namespace {

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float lengthOf(Vec2 d) {
    return std::sqrt(d.x * d.x + d.y * d.y);
}

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool isUi(Drawable::Kind k) {
    return k == Drawable::Kind::Image || k == Drawable::Kind::Text;
}

}  // namespace

// ---- registration ---------------------------------------------------------------------------------

Drawable::~Drawable() {
    // remove clears list_, so a drawable already taken out by destroyed() is not removed a second
    // time here.
    if (list_) list_->remove(*this);
}

void Drawable::attachedToObject() {
    // created() calls this too, so a second call must not register the drawable twice. With no
    // DrawList service in the world, the drawable stays unregistered.
    if (list_) return;
    if (DrawList* l = world().service<DrawList>()) l->add(*this);
}

void Drawable::created() {
    attachedToObject();
}

void Drawable::destroyed() {
    if (list_) list_->remove(*this);
}

DrawList::~DrawList() {
    // Drawables may outlive the list; without this their destructors would call remove on a dead
    // object.
    for (Drawable* d : worldItems_) d->list_ = nullptr;
    for (Drawable* d : canvases_) d->list_ = nullptr;
    // UI drawables have no table of their own, so they are reached through their objects'
    // components. The list_ test skips those not registered here.
    for (auto& [obj, n] : uiObjects_) {
        for (const auto& c : obj->components())
            if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->list_ == this) d->list_ = nullptr;
    }
}

void DrawList::attach(World& world) {
    world_ = &world;
    world.setService<DrawList>(this);
}

void DrawList::add(Drawable& d) {
    d.list_ = this;
    const auto& comps = d.gameObject().components();
    // The component's position within its object is the last tie-break when drawables are sorted.
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &d) d.index_ = i;
    if (isUi(d.kind_)) {
        // An object can carry both an image and a text, so a count is kept; the object leaves the
        // map when its last one is removed.
        ++uiObjects_[&d.gameObject()];
        return;
    }
    std::vector<Drawable*>& table = d.kind_ == Drawable::Kind::Canvas ? canvases_ : worldItems_;
    // Remembering the slot lets remove find the entry without a search.
    d.slot_ = table.size();
    table.push_back(&d);
}

void DrawList::remove(Drawable& d) {
    d.list_ = nullptr;
    if (isUi(d.kind_)) {
        auto it = uiObjects_.find(&d.gameObject());
        if (it != uiObjects_.end() && --it->second <= 0) uiObjects_.erase(it);
        return;
    }
    std::vector<Drawable*>& table = d.kind_ == Drawable::Kind::Canvas ? canvases_ : worldItems_;
    if (d.slot_ >= table.size() || table[d.slot_] != &d) return;
    // The last entry fills the gap: removing A from [A, B, C] gives [C, B], and C's slot becomes
    // 0. Table order is free to change because each build sorts what it draws.
    table[d.slot_] = table.back();
    table[d.slot_]->slot_ = d.slot_;
    table.pop_back();
}

size_t DrawList::registered() const {
    size_t n = worldItems_.size() + canvases_.size();
    for (const auto& [obj, count] : uiObjects_) n += static_cast<size_t>(count);
    return n;
}

Camera* DrawList::mainCamera() const {
    if (!world_) return nullptr;
    for (GameObject* o : world_->findAllWithTag("MainCamera"))
        if (Camera* c = o->get<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

// ---- building -------------------------------------------------------------------------------------

DrawStrip& DrawList::nextStrip() {
    // Strips from earlier builds are reused with the memory their vectors hold; a new one is added
    // only when a build needs more than exist.
    if (stripsUsed_ == strips_.size()) strips_.emplace_back();
    DrawStrip& s = strips_[stripsUsed_++];
    s.points.clear();
    s.widths.clear();
    s.colors.clear();
    return s;
}

void DrawList::build(float w, float h, const SpriteSize& spriteSize) {
    commands_.clear();
    stripsUsed_ = 0;
    Camera* cam = mainCamera();
    // Without an enabled main camera the frame clears to black and the world is skipped, but
    // canvases are still built.
    background_ = cam ? cam->background : Color{0, 0, 0, 1};
    if (!world_) return;
    buildWorld(w, h, spriteSize);
    buildCanvases(w, h);
}

void DrawList::buildWorld(float w, float h, const SpriteSize& spriteSize) {
    Camera* cam = mainCamera();
    if (!cam) return;
    // Must come before pixelsPerUnit and worldToScreen, which map onto this screen size.
    cam->setScreenSize(w, h);
    const float ppu = cam->pixelsPerUnit();

    items_.clear();
    bursts_.clear();
    for (Drawable* d : worldItems_) {
        const GameObject& o = d->gameObject();
        if (!d->enabled() || o.destroyed() || !o.activeInHierarchy()) continue;
        // The last cast needs no test: UI kinds and canvases never enter worldItems_, so what
        // remains is a particle burst.
        int order = d->kind_ == Drawable::Kind::Sprite ? static_cast<SpriteRenderer*>(d)->sortingOrder
                    : d->kind_ == Drawable::Kind::Line ? static_cast<LineRenderer*>(d)->sortingOrder
                                                       : static_cast<ParticleBurst*>(d)->sortingOrder;
        (d->kind_ == Drawable::Kind::Particles ? bursts_ : items_)
            .push_back({order, o.creationIndex(), d->index_, d});
    }
    // Order, then object creation, then component position leaves no real ties. std::sort does not
    // keep equal items in place, so without the tie-breaks overlapping drawables could swap
    // between frames.
    auto before = [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.object != b.object) return a.object < b.object;
        return a.component < b.component;
    };
    std::sort(items_.begin(), items_.end(), before);
    std::sort(bursts_.begin(), bursts_.end(), before);

    for (const Item& it : items_) {
        if (it.d->kind_ == Drawable::Kind::Sprite) {
            auto* s = static_cast<SpriteRenderer*>(it.d);
            // Written as !(a > 0) so that a NaN alpha is skipped as well as zero.
            if (!s->visible || !(s->color.a > 0)) continue;
            const Transform& t = s->transform();
            Vec3 scale = t.lossyScale();
            auto [pw, ph] = s->sprite.empty() ? std::pair<int, int>{0, 0} : spriteSize(s->sprite);
            Vec2 size = s->drawSize(pw, ph);
            // Negative scale means mirroring, which goes into the flip flags below, so only its
            // magnitude counts for size.
            float sw = size.x * std::abs(scale.x) * ppu, sh = size.y * std::abs(scale.y) * ppu;
            Vec2 centre = cam->worldToScreen(t.position());
            // Half the diagonal is never more than (sw + sh) / 2, so this leaves a margin: a 100
            // by 40 quad has a half diagonal of about 54 and a reach of 105.
            float reach = (sw + sh) * 0.75f;  // covers any rotation
            if (centre.x + reach < 0 || centre.x - reach > w || centre.y + reach < 0 || centre.y - reach > h)
                continue;
            DrawCommand& c = commands_.emplace_back();
            c.kind = DrawCommand::Kind::Quad;
            c.source = s;
            c.sprite = &s->sprite;
            c.centre = centre;
            c.w = sw;
            c.h = sh;
            c.degrees = t.rotation();
            // Each != toggles the flip, so two mirrorings cancel: flipX with a negative x scale
            // draws unflipped, unless mirroredX() turns it once more.
            c.flipX = (s->flipX != (scale.x < 0)) != t.mirroredX();
            c.flipY = (s->flipY != (scale.y < 0)) != t.mirroredY();
            c.color = s->color;
        } else {
            auto* l = static_cast<LineRenderer*>(it.d);
            std::vector<Vec2> pts = l->worldPoints();
            if (pts.size() < 2) continue;
            std::vector<float> along(pts.size(), 0.0f);
            // Width and colour follow the distance along the line, not the point number. With
            // segments of length 3 and 1, the middle point has k = 0.75, so a width going from 1
            // to 0 is 0.25 there.
            for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + lengthOf(pts[i] - pts[i - 1]);
            float total = along.back();
            DrawCommand& c = commands_.emplace_back();
            c.kind = DrawCommand::Kind::Strip;
            c.source = l;
            // Stored as an index, and taken before nextStrip advances the counter.
            c.strip = stripsUsed_;
            DrawStrip& strip = nextStrip();
            for (size_t i = 0; i < pts.size(); ++i) {
                // When the points all coincide the total is 0, and spacing by index avoids
                // dividing by it. The check for two points above keeps the other divisor at 1 or
                // more.
                float k =
                    total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(pts.size() - 1);
                strip.points.push_back(cam->worldToScreen({pts[i].x, pts[i].y, 0}));
                strip.widths.push_back((l->startWidth + (l->endWidth - l->startWidth) * k) * ppu);
                strip.colors.push_back(lerp(l->startColor, l->endColor, k));
            }
        }
    }

    // Bursts come after the sprites and lines whatever their sortingOrder, which ranks them only
    // among themselves: a burst of order 0 still covers a sprite of order 10.
    for (const Item& it : bursts_) {
        auto* b = static_cast<ParticleBurst*>(it.d);
        float px = b->size * ppu;
        for (const ParticleBurst::Particle& p : b->liveParticles()) {
            DrawCommand& c = commands_.emplace_back();
            c.kind = DrawCommand::Kind::Quad;
            c.source = b;
            c.sprite = &b->sprite;
            c.centre = cam->worldToScreen({p.pos.x, p.pos.y, 0});
            c.w = c.h = px;
            c.color = p.color;
        }
    }
}

void DrawList::buildCanvases(float w, float h) {
    // Root canvases only (a canvas nested in another is part of it), as ui::canvasesInOrder has them.
    roots_.clear();
    for (Drawable* d : canvases_) {
        const GameObject& o = d->gameObject();
        if (!d->enabled() || o.destroyed() || !o.activeInHierarchy()) continue;
        GameObject* p = o.parent();
        // The search starts at the parent, so a canvas does not find itself. A nested canvas is
        // drawn by its root's walk and would be drawn twice if listed here.
        if (p && p->getInParent<Canvas>()) continue;
        roots_.push_back(d);
    }
    std::sort(roots_.begin(), roots_.end(), [](const Drawable* a, const Drawable* b) {
        int oa = static_cast<const Canvas*>(a)->sortingOrder,
            ob = static_cast<const Canvas*>(b)->sortingOrder;
        if (oa != ob) return oa < ob;
        uint64_t sa = a->gameObject().creationIndex(), sb = b->gameObject().creationIndex();
        if (sa != sb) return sa < sb;
        return a->index_ < b->index_;
    });
    for (Drawable* d : roots_) {
        auto* canvas = static_cast<Canvas*>(d);
        // The screen size must be set before scale() is read, since the scale is fitted to it.
        canvas->setScreenSize(w, h);
        visitUi(canvas->gameObject(), w, h, canvas->scale());
    }
}

// Emits an object before its children and siblings in their order, so children lie over parents
// and later siblings over earlier ones. An inactive or destroyed object ends the walk for its
// whole subtree. A nested canvas gets the root's scale, as the value is passed down unchanged.
void DrawList::visitUi(GameObject& o, float w, float h, float canvasScale) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (uiObjects_.count(&o)) {
        // The lambda lets a return skip only this element: one that is off the screen or has a
        // disabled rect still has its children visited.
        [&] {
            UIRect* rect = o.get<UIRect>();
            if (!rect || !rect->enabled()) return;
            UIImage* img = o.get<UIImage>();
            UIText* text = o.get<UIText>();
            if ((!img || !img->enabled()) && (!text || !text->enabled())) return;
            Rect r = rect->screenRect();
            if (r.x > w || r.y > h || r.x + r.w < 0 || r.y + r.h < 0) return;
            UIButton* button = o.get<UIButton>();
            Color tint = (button && button->enabled()) ? button->tint() : Color{};
            // The image goes in before the text, so a text on the same object is drawn over it.
            if (img && img->enabled()) {
                DrawCommand& c = commands_.emplace_back();
                // A partly filled image is emitted as a plain Image even when it has a slice.
                const bool sliced = img->slice > 0 && !img->sprite.empty() && img->fillAmount() >= 1;
                c.kind = sliced ? DrawCommand::Kind::Sliced : DrawCommand::Kind::Image;
                c.source = img;
                c.sprite = &img->sprite;
                c.box = r;
                c.fill = img->fillAmount();
                c.fillVertical = img->fillVertical;
                c.slice = img->slice;
                c.sliceScale = img->sliceScale * canvasScale;
                c.color = times(img->color, tint);
            }
            if (text && text->enabled() && !text->text.empty()) {
                // Glyphs are rendered at the element's height scale and stretched to its width scale.
                Vec2 k = rect->scale();
                float ky = std::abs(k.y), kx = std::abs(k.x);
                // A font size of 20 with canvas scale 1.5 and height scale 1 gives 30 pixels. If
                // the width scale is 2, the stretch below is 2.
                int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * canvasScale * ky));
                // A height scale of 0 gives px = 0 and returns here, which keeps the division
                // below from dividing by zero.
                if (px < 1 || !(kx > 0)) return;
                float stretch = kx / ky;
                DrawCommand& c = commands_.emplace_back();
                c.kind = DrawCommand::Kind::Text;
                c.source = text;
                c.text = &text->text;
                c.pieces = text->pieces();
                c.box = r;
                c.pixelSize = px;
                c.bold = text->bold;
                c.richText = text->richText;
                // Wrapping is measured before the stretch: a box 300 wide with stretch 2 wraps at
                // 150. Zero stands for no wrapping, so a very narrow box is held at 1.
                c.wrap = text->wrap ? std::max(1, static_cast<int>(r.w / stretch)) : 0;
                c.align = static_cast<int>(text->align);
                c.valign = static_cast<int>(text->valign);
                c.color = times(text->color, tint);
                c.stretch = stretch;
            }
        }();
    }
    const auto& kids = o.transform().children();
    for (size_t i = 0; i < kids.size(); ++i) visitUi(kids[i]->gameObject(), w, h, canvasScale);
}

}  // namespace engine
