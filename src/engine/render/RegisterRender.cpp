/*
 * Tells the registry how to fill each render component from its data fields, and which tag and
 * operation go with them. Each registration pairs a name with a reader that receives the component
 * and a Fields object; the reader usually passes the component's current value as the default, so
 * a missing key keeps what the component started with. The helpers ahead of registerRender read
 * shapes that several checks apply to: point lists, named choices and positive numbers. Values out
 * of range go to Fields::error with the key, and the code after such a call relies on it not
 * returning.
 */
#include "engine/render/RegisterRender.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace engine {
namespace {

// Reads a list of points. A null value gives an empty list, and a point of two numbers gets z = 0:
// [[1, 2], [3, 4, 5]] becomes (1, 2, 0) and (3, 4, 5).
std::vector<Vec3> points(Fields& f, const std::string& key) {
    std::vector<Vec3> out;
    const Json& v = f.raw(key);
    if (v.is_null()) return out;
    if (!v.is_array()) f.error(key, "expected a list of [x, y] or [x, y, z]");
    for (const Json& p : v) {
        bool ok = p.is_array() && (p.size() == 2 || p.size() == 3);
        // The loop stops at the first element that is not a number, and does not run at all when
        // the size is wrong, so the get<float>() calls below see two or three numbers.
        for (size_t i = 0; ok && i < p.size(); ++i) ok = p[i].is_number();
        if (!ok) f.error(key, "expected a list of [x, y] or [x, y, z]");
        out.push_back({p[0].get<float>(), p[1].get<float>(), p.size() == 3 ? p[2].get<float>() : 0.0f});
    }
    return out;
}

// Maps a string field to an enum value by exact, case-sensitive match; a missing key gives def. E
// is deduced from def alone, since the braced pairs cannot supply it.
template <class E>
E choice(Fields& f, const std::string& key, E def, std::initializer_list<std::pair<const char*, E>> names) {
    if (!f.has(key)) {
        f.raw(key);
        return def;
    }
    std::string s = f.string(key);
    for (const auto& [name, value] : names)
        if (s == name) return value;
    // Reached when no name matched. Nothing is returned after this, so error() must leave the
    // function by throwing.
    f.error(key, "unknown value \"" + s + "\"");
}

float positive(Fields& f, const std::string& key, float def) {
    float v = f.number(key, def);
    // Written as !(v > 0) rather than v <= 0 so that NaN is refused along with zero and negatives.
    if (!(v > 0)) f.error(key, "must be greater than 0");
    return v;
}

}  // namespace

void registerRender(Registry& r) {
    r.tag("MainCamera");

    r.component<Camera>("Camera", [](Camera& c, Fields& f) {
        c.size = positive(f, "size", c.size);
        c.background = f.color("background", c.background);
    });

    r.component<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& s, Fields& f) {
        s.sprite = f.string("sprite", "");
        s.color = f.color("color", s.color);
        s.flipX = f.boolean("flipX", false);
        s.flipY = f.boolean("flipY", false);
        s.sortingOrder = f.integer("sortingOrder", 0);
        s.size = f.vec2("size", s.size);
        s.pixelsPerUnit = positive(f, "pixelsPerUnit", s.pixelsPerUnit);
        s.visible = f.boolean("visible", true);
    });

    r.component<LineRenderer>("LineRenderer", [](LineRenderer& l, Fields& f) {
        l.positions = points(f, "positions");
        l.startColor = f.color("startColor", l.startColor);
        l.endColor = f.color("endColor", l.endColor);
        l.startWidth = f.number("startWidth", l.startWidth);
        l.endWidth = f.number("endWidth", l.endWidth);
        l.worldSpace = f.boolean("worldSpace", l.worldSpace);
        l.sortingOrder = f.integer("sortingOrder", 0);
    });

    r.component<ParticleBurst>("ParticleBurst", [](ParticleBurst& p, Fields& f) {
        p.sprite = f.string("sprite", "");
        p.count = f.integer("count", p.count);
        // Bounds the particles one burst may ask for; 0 is accepted, 10001 is not.
        if (p.count < 0 || p.count > 10000) f.error("count", "must be 0 to 10000");
        p.lifetime = positive(f, "lifetime", p.lifetime);
        p.speedMin = f.number("speedMin", p.speedMin);
        p.speedMax = f.number("speedMax", p.speedMax);
        p.angle = f.number("angle", p.angle);
        p.spread = f.number("spread", p.spread);
        p.gravity = f.number("gravity", p.gravity);
        p.startColor = f.color("startColor", p.startColor);
        p.endColor = f.color("endColor", p.endColor);
        p.size = f.number("size", p.size);
        p.sortingOrder = f.integer("sortingOrder", 0);
        p.autoDestroy = f.boolean("autoDestroy", true);
    });
    // Makes play() callable from data as ParticleBurst.Play.
    r.op<ParticleBurst>("ParticleBurst", "Play", &ParticleBurst::play);

    r.component<Canvas>("Canvas", [](Canvas& c, Fields& f) {
        c.resolution = f.vec2("resolution", c.resolution);
        // Both sides must be above zero, and the negated form also refuses NaN.
        if (!(c.resolution.x > 0) || !(c.resolution.y > 0)) f.error("resolution", "must be positive");
        c.sortingOrder = f.integer("sortingOrder", 0);
    });

    r.component<UIRect>("UIRect", [](UIRect& u, Fields& f) {
        u.anchorMin = f.vec2("anchorMin", u.anchorMin);
        u.anchorMax = f.vec2("anchorMax", u.anchorMax);
        u.pivot = f.vec2("pivot", u.pivot);
        u.anchoredPosition = f.vec2("anchoredPosition", u.anchoredPosition);
        u.sizeDelta = f.vec2("sizeDelta", u.sizeDelta);
    });

    r.component<UIText>("UIText", [](UIText& t, Fields& f) {
        using A = UIText::Align;
        using V = UIText::VAlign;
        t.text = f.string("text", "");
        t.fontSize = f.integer("fontSize", t.fontSize);
        // Here zero is refused too, so the accepted sizes are 1 to 512 inclusive.
        if (t.fontSize <= 0 || t.fontSize > 512) f.error("fontSize", "must be 1 to 512");
        t.color = f.color("color", t.color);
        t.align =
            choice(f, "align", A::Center, {{"left", A::Left}, {"center", A::Center}, {"right", A::Right}});
        t.valign =
            choice(f, "valign", V::Middle, {{"top", V::Top}, {"middle", V::Middle}, {"bottom", V::Bottom}});
        t.bold = f.boolean("bold", false);
        t.richText = f.boolean("richText", true);
        t.wrap = f.boolean("wrap", false);
    });

    r.component<UIImage>("UIImage", [](UIImage& i, Fields& f) {
        i.sprite = f.string("sprite", "");
        i.color = f.color("color", i.color);
        float fill = f.number("fillAmount", 1);
        if (!(fill >= 0 && fill <= 1)) f.error("fillAmount", "must be 0 to 1");
        // Goes through the setter, after the range check, so the setter is handed a value from 0
        // to 1.
        i.setFillAmount(fill);
        i.raycastTarget = f.boolean("raycastTarget", false);
        i.fillVertical = f.boolean("fillVertical", false);
        i.slice = f.number("slice", 0);
        // 0 is the default and is accepted, unlike sliceScale below, which must be above 0.
        if (!(i.slice >= 0 && i.slice <= 4096)) f.error("slice", "must be 0 to 4096 pixels");
        i.sliceScale = f.number("sliceScale", 1);
        if (!(i.sliceScale > 0 && i.sliceScale <= 16)) f.error("sliceScale", "must be above 0, at most 16");
    });

    r.component<UIButton>("UIButton", [](UIButton& b, Fields& f) {
        b.interactable = f.boolean("interactable", true);
        // The three operation lists are read straight into the button's own members; the fields
        // around them return their values instead.
        f.ops("onClick", b.onClick);
        f.ops("onDown", b.onDown);
        f.ops("onUp", b.onUp);
        b.pressedTint = f.color("pressedTint", b.pressedTint);
        b.disabledTint = f.color("disabledTint", b.disabledTint);
    });
}

}  // namespace engine
