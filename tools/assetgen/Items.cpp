// Fifty item sprites: one weapon per stage, grander with each grade; the grey twins mark "not owned".
#include <cstdio>
#include <string>
#include <vector>

#include "Families.h"
#include "Pen.h"
#include "Rng.h"

namespace assetgen {
namespace {

enum class Kind {
    Sword,
    Short,
    Great,
    Curved,
    Dagger,
    Axe,
    Mace,
    Hammer,
    Spear,
    Trident,
    Sickle,
    Rapier,
    Flame,
    Twin,
    Double,
    Crescent
};

// Item k's weapon, chosen to suit its name.
constexpr Kind kKinds[50] = {
    Kind::Sword,  Kind::Short,  Kind::Sword,    Kind::Great,  Kind::Mace,    Kind::Sword,  Kind::Curved,
    Kind::Curved, Kind::Curved, Kind::Crescent, Kind::Great,  Kind::Axe,     Kind::Sword,  Kind::Great,
    Kind::Axe,    Kind::Short,  Kind::Curved,   Kind::Sword,  Kind::Sword,   Kind::Dagger, Kind::Great,
    Kind::Spear,  Kind::Twin,   Kind::Hammer,   Kind::Sword,  Kind::Great,   Kind::Double, Kind::Sword,
    Kind::Hammer, Kind::Curved, Kind::Sword,    Kind::Great,  Kind::Flame,   Kind::Sickle, Kind::Spear,
    Kind::Sword,  Kind::Great,  Kind::Mace,     Kind::Rapier, Kind::Great,   Kind::Great,  Kind::Great,
    Kind::Flame,  Kind::Spear,  Kind::Spear,    Kind::Sword,  Kind::Trident, Kind::Sickle, Kind::Trident,
    Kind::Great};

// Hues of the grade colour tags (the tags use F where a digit is not hexadecimal).
constexpr int kGradeHue[10] = {0xFFFFFF, 0x808080, 0x40F040, 0xA0A040, 0x4040FF,
                               0xF040F0, 0xF04040, 0xF0F040, 0x40A0A0, 0xA040A0};

// Everything that depends on the item's place in the list is worked out once by styleFor, so the
// drawing helpers need only this and their own measurements.
struct Style {
    Color blade, edge, guard, grip, pommel, glow, gem;
    int grade;
    // Items of one grade that share a weapon kind are told apart by their variant (0, 1, 2):
    // a broader blade, ball-tipped or ringed guard.
    int variant;
};

// Takes k from 0 to 49. Five consecutive items make up one grade, so k = 33 is grade 6.
Style styleFor(int k) {
    int g = k / 5;
    Color hue = rgb(kGradeHue[g]);
    Style s;
    s.grade = g;
    s.variant = 0;
    // Counts the earlier items of the same grade that share this kind. Items 6, 7 and 8 are all
    // Curved in grade 1, so they get 0, 1 and 2; the count starts again with the next grade.
    for (int j = g * 5; j < k; ++j) s.variant += kKinds[j] == kKinds[k];
    // The share of the grade hue rises from 0.15 at grade 1 to 0.39 at grade 9.
    s.blade = g == 0 ? rgb(0x9EA4AA) : mix(rgb(0xC8D0D8), hue, 0.12f + 0.03f * g);
    // These per-item colours must be set before the edge is derived from the blade, or the edge
    // would keep the ordinary tint.
    if (k == 10 || k == 33 || k == 38 || k == 42) s.blade = mix(rgb(0x3A3448), hue, 0.2f);  // the dark blades
    if (k == 32) s.blade = rgb(0xFF9A40);
    s.edge = shade(s.blade, 1.35f);
    s.guard = g < 3 ? rgb(0x6A6E74) : mix(rgb(0xE0B040), hue, 0.2f);
    s.grip = g == 0 ? rgb(0x6A4A2A) : mix(rgb(0x5A3A22), hue, 0.45f);
    s.pommel = s.guard;
    // The alpha climbs from 0.25 at grade 5 to 0.49 at grade 9, and drawItem tests it to decide
    // whether to draw a halo.
    s.glow = g >= 5 ? withAlpha(hue, 0.25f + 0.06f * (g - 5)) : Color{};
    s.gem = hue;
    return s;
}

// Lays the grip along local x, from the pommel near 0 to len. The wraps stop short of the end: a
// length of 10 puts them at x = 2, 5 and 8.
void drawGrip(Pen& pen, const Style& s, float len) {
    pen.limb({0, 0}, {len, 0}, 2.2f, 2.2f, s.grip);
    for (float x = 2; x < len - 1; x += 3) pen.stroke({{x, -2}, {x + 1.5f, 2}}, 0.8f, shade(s.grip, 0.6f));
    pen.disc({-1.5f, 0}, 3.0f, s.pommel);
    if (s.grade >= 4) pen.disc({-1.5f, 0}, 1.6f, s.gem, shade(s.gem, 0.4f));
}

// Sets a bar across the weapon at x, reaching half to each side. It is called after the blade so
// that it covers the joint with the grip, and the gem comes last to stay on top.
void drawGuard(Pen& pen, const Style& s, float x, float half) {
    pen.limb({x, -half}, {x, half}, 2.0f, 2.0f, s.guard);
    if (s.variant == 1) {
        pen.disc({x, -half}, 2.6f, s.guard, shade(s.guard, 0.5f));
        pen.disc({x, half}, 2.6f, s.guard, shade(s.guard, 0.5f));
    } else if (s.variant == 2) {
        pen.disc({x + 3.5f, 0}, 3.2f, shade(s.guard, 0.8f), shade(s.guard, 0.4f));
    }
    if (s.grade >= 7) {  // winged guard
        pen.poly({{x, -half}, {x + 5, -half - 4}, {x - 2, -half - 2}}, s.guard);
        pen.poly({{x, half}, {x + 5, half + 4}, {x - 2, half + 2}}, s.guard);
    }
    if (s.grade >= 4) pen.disc({x, 0}, 2.0f, s.gem, shade(s.gem, 0.4f));
}

// w is half the blade's width, multiplied by 1.18 or 1.36 for variants 1 and 2. The outline runs
// along the -y edge to the point at x0 + len and back along the other edge, tapering over a length
// of twice w.
void straightBlade(Pen& pen, const Style& s, float x0, float len, float w, bool serrated = false) {
    w *= 1.0f + 0.18f * s.variant;
    std::vector<Vec2> pts = {{x0, -w}};
    // Only the -y edge gets teeth; each rises two units and is back on the edge 2.5 further on.
    // For the dagger, x0 = 11 and len = 32 give teeth at x = 15, 20, 25 and 30.
    if (serrated)
        for (float x = x0 + 4; x < x0 + len - 8; x += 5)
            pts.push_back({x, -w - 2}), pts.push_back({x + 2.5f, -w});
    pts.push_back({x0 + len - w * 2, -w});
    pts.push_back({x0 + len, 0});
    pts.push_back({x0 + len - w * 2, w});
    pts.push_back({x0, w});
    pen.poly(pts, pen.lin({0, -w}, s.edge, {0, w}, shade(s.blade, 0.75f)), shade(s.blade, 0.3f));
    pen.stroke({{x0 + 2, 0}, {x0 + len - w * 2.5f, 0}}, 0.8f, withAlpha(shade(s.blade, 0.6f), 0.8f));
    // The rim colour has zero alpha, so the runes show as bare dots without the ink that other
    // discs get.
    if (s.grade >= 6)  // engraved runes along the fuller
        for (float x = x0 + 5; x < x0 + len - 10; x += 6) pen.disc({x, 0}, 0.9f, s.gem, withAlpha(s.gem, 0));
}

// Traces the blade as 13 pairs of points around a bending centre line. A positive bend curves
// towards -y, a negative one towards +y, and a higher variant is both broader and more bent.
void curvedBlade(Pen& pen, const Style& s, float x0, float len, float w, float bend) {
    w *= 1.0f + 0.18f * s.variant;
    bend *= 1.0f + 0.4f * s.variant;
    std::vector<Vec2> top, bottom;
    for (int i = 0; i <= 12; ++i) {
        float t = i / 12.0f;
        // Squaring t keeps the root nearly straight and puts most of the curve near the tip. With
        // a bend of 8 the centre line is at -2 halfway along and at -8 at the tip, where the
        // half-width is down to 15 percent.
        float y = -bend * t * t;
        float half = w * (1 - 0.85f * t * t);
        top.push_back({x0 + len * t, y - half});
        bottom.push_back({x0 + len * t, y + half * 0.7f});
    }
    std::vector<Vec2> pts = top;
    // The lower edge is walked backwards so that the two edges join into one closed outline that
    // doesn't cross itself.
    for (int i = 12; i >= 0; --i) pts.push_back(bottom[i]);
    pen.poly(pts, pen.lin({0, -w}, s.edge, {0, w}, shade(s.blade, 0.75f)), shade(s.blade, 0.3f));
}

// Paints in layers: halo, weapon, dark outline, then sparkles. The order matters, since each layer
// covers the ones before it.
void drawItem(Canvas& c, int k) {
    Style s = styleFor(k);
    Kind kind = kKinds[k];
    bool pole = kind == Kind::Spear || kind == Kind::Trident || kind == Kind::Hammer || kind == Kind::Axe ||
                kind == Kind::Mace || kind == Kind::Sickle;
    Vec2 start = pole ? Vec2{8, 56} : Vec2{11, 53};
    // The origin is the pommel end at the lower left, and local x points up and to the right, so
    // the cases below can lay out their weapon as if it were horizontal.
    Pen pen(c, Xf::translate(start.x, start.y) * Xf::rotate(-45));
    float L = 66;  // usable length along the diagonal
    if (s.glow.a > 0) {
        // shapes functions take canvas pixels, so the ends go through the pen first. The pen only
        // moves and turns, so radii need no scaling.
        Vec2 a = pen.at({14, 0}), b = pen.at({L - 8, 0});
        // The capsules overlap, so their faint alphas add up towards the middle. At grade 5 the
        // radii near the grip are 3, 7, 11 and 15.
        for (int ring = 0; ring < 4; ++ring)  // soft halo: stacked faint capsules
            shapes::capsule(c, a, b, 3 + ring * (2.5f + s.grade * 0.3f), 2 + ring * 2.0f,
                            withAlpha(s.gem, s.glow.a * 0.45f));
    }
    switch (kind) {
        case Kind::Sword:
            drawGrip(pen, s, 10);
            straightBlade(pen, s, 12, L - 14, 3.6f);
            drawGuard(pen, s, 11, 7);
            break;
        case Kind::Short:
            drawGrip(pen, s, 10);
            straightBlade(pen, s, 12, L - 28, 4.5f);
            drawGuard(pen, s, 11, 6);
            break;
        case Kind::Great:
            drawGrip(pen, s, 14);
            straightBlade(pen, s, 16, L - 16, 4.6f, k == 31 || k == 13);
            drawGuard(pen, s, 15, 9);
            break;
        case Kind::Dagger:
            drawGrip(pen, s, 9);
            straightBlade(pen, s, 11, L - 34, 3.4f, true);
            drawGuard(pen, s, 10, 5);
            break;
        case Kind::Rapier:
            drawGrip(pen, s, 10);
            pen.stroke({{11, -6}, {6, -7}, {2, -3}}, 1.6f, s.guard);
            straightBlade(pen, s, 12, L - 12, 1.8f);
            drawGuard(pen, s, 11, 6);
            break;
        case Kind::Curved:
            drawGrip(pen, s, 10);
            // Item 29 alone has a negative bend, so its blade curves the other way.
            curvedBlade(pen, s, 12, L - 16, 4.4f, k == 29 ? -6 : 8);
            drawGuard(pen, s, 11, 6);
            break;
        case Kind::Flame: {
            drawGrip(pen, s, 12);
            std::vector<Vec2> pts;
            // Both edges swell and shrink together. Even steps lie at -3.2 and 2.6, odd ones at
            // -5.8 and 5.2, which gives the blade its flickering outline up to the point at L.
            for (int i = 0; i <= 10; ++i)
                pts.push_back({14 + (L - 18) * i / 10.0f, -4.2f + (i % 2 ? -1.6f : 1.0f)});
            pts.push_back({L, 0});
            for (int i = 10; i >= 0; --i)
                pts.push_back({14 + (L - 18) * i / 10.0f, 4.2f + (i % 2 ? 1.0f : -1.6f)});
            pen.poly(pts, pen.lin({0, -5}, shade(s.blade, 1.4f), {0, 5}, shade(s.blade, 0.7f)),
                     shade(s.blade, 0.3f));
            drawGuard(pen, s, 13, 8);
            break;
        }
        case Kind::Crescent:
            drawGrip(pen, s, 12);
            pen.limb({12, 0}, {L - 24, 0}, 2.2f, 2.2f, s.guard);
            // Arc angles are canvas degrees that the pen does not turn, so the weapon's own -45 is
            // added by hand to centre the crescent on the shaft.
            shapes::arc(c, pen.at({L - 18, 0}), 13, -45 - 80, -45 + 80, 7, s.edge);
            shapes::arc(c, pen.at({L - 19, 0}), 12, -45 - 75, -45 + 75, 4, s.blade);
            break;
        case Kind::Twin:
            // The two swords start four pixels either side of the usual origin in both x and y, at
            // -55 and -35 degrees, so they spread apart towards the tips.
            for (int side = -1; side <= 1; side += 2) {
                Pen p2(c,
                       Xf::translate(start.x + side * 4, start.y + side * 4) * Xf::rotate(-45 + side * 10));
                drawGrip(p2, s, 9);
                straightBlade(p2, s, 11, L - 20, 3.0f);
                drawGuard(p2, s, 10, 5);
            }
            break;
        case Kind::Double: {
            // Two pens share the canvas centre and point in opposite directions, so the same blade
            // call gives both halves. The guards wait until both blades are drawn.
            Pen p2(c, Xf::translate(32, 32) * Xf::rotate(-45));
            p2.limb({-7, 0}, {7, 0}, 2.4f, 2.4f, s.grip);
            straightBlade(p2, s, 8, 28, 3.4f);
            Pen p3(c, Xf::translate(32, 32) * Xf::rotate(135));
            straightBlade(p3, s, 8, 28, 3.4f);
            p2.limb({7, -6}, {7, 6}, 1.8f, 1.8f, s.guard);
            p3.limb({7, -6}, {7, 6}, 1.8f, 1.8f, s.guard);
            break;
        }
        case Kind::Axe:
            pen.limb({0, 0}, {L - 8, 0}, 2.2f, 2.0f, s.grip);
            pen.poly({{L - 22, -2}, {L - 28, -15}, {L - 14, -19}, {L - 8, -2}},
                     pen.lin({L - 14, -19}, s.edge, {L - 14, 0}, shade(s.blade, 0.7f)), shade(s.blade, 0.3f));
            if (k == 14) pen.poly({{L - 20, 2}, {L - 24, 12}, {L - 12, 12}, {L - 10, 2}}, s.blade);
            pen.disc({L - 8, 0}, 2.4f, s.guard);
            break;
        case Kind::Mace:
        case Kind::Hammer: {
            pen.limb({0, 0}, {L - 14, 0}, 2.2f, 2.0f, s.grip);
            if (kind == Kind::Mace) {
                Vec2 o{L - 11, 0};
                // The star is built around a point already in canvas pixels, so it must not go
                // through the pen's transform again.
                auto spikes = shapes::transformed(Xf{}, shapes::star(pen.at(o), 8, 12, 7, 0));
                shapes::polygon(c, spikes, shade(s.blade, 0.3f), 1);
                shapes::polygon(c, spikes, s.blade);
                pen.disc(o, 7, pen.lin(o + Vec2{-5, -5}, s.edge, o + Vec2{5, 5}, shade(s.blade, 0.6f)),
                         shade(s.blade, 0.3f));
                if (k == 4) pen.disc(o, 3, rgb(0xF0C040));
            } else {
                pen.poly({{L - 20, -9}, {L - 6, -9}, {L - 6, 9}, {L - 20, 9}},
                         pen.lin({L - 13, -9}, s.edge, {L - 13, 9}, shade(s.blade, 0.6f)),
                         shade(s.blade, 0.3f));
                pen.stroke({{L - 13, -9}, {L - 13, 9}}, 1.5f, s.guard);
            }
            break;
        }
        case Kind::Spear:
        case Kind::Trident:
            pen.limb({0, 0}, {L - 14, 0}, 1.9f, 1.9f, s.grip);
            pen.limb({L - 16, -4}, {L - 16, 4}, 1.6f, 1.6f, s.guard);
            if (kind == Kind::Spear) {
                pen.poly({{L - 16, -4.5f}, {L + 1, 0}, {L - 16, 4.5f}, {L - 19, 0}},
                         pen.lin({0, -4}, s.edge, {0, 4}, shade(s.blade, 0.7f)), shade(s.blade, 0.3f));
            } else {
                pen.limb({L - 16, -7}, {L - 16, 7}, 1.6f, 1.6f, s.blade);
                // The middle prong (t = 0) is the longest: its tip reaches L + 4, the outer two
                // reach L + 1.
                for (int t = -1; t <= 1; ++t) {
                    float y = t * 6.5f;
                    pen.limb({L - 16, y}, {L - (t ? 4 : 1), y}, 1.4f, 1.0f, s.blade);
                    pen.poly({{L - (t ? 6 : 3), y - 2.5f}, {L + (t ? 1 : 4), y}, {L - (t ? 6 : 3), y + 2.5f}},
                             s.edge);
                }
            }
            break;
        case Kind::Sickle:
            drawGrip(pen, s, 16);
            shapes::arc(c, pen.at({L - 16, 6}), 15, -180, -20, 5, s.edge);
            shapes::arc(c, pen.at({L - 16, 6}), 15, -170, -40, 2.5f, shade(s.blade, 0.8f));
            pen.limb({16, 0}, {L - 30, 0}, 2.0f, 2.0f, s.blade);
            break;
    }
    // Comes before the sparkles so that they get no dark rim.
    c.outline(rgb(0x141018), 1.0f);
    if (s.grade >= 8) {  // the top grades sparkle
        // The seed depends only on the item, so its sparkles do not change when other items are
        // added or reordered around it.
        Rng rng(1000 + k);
        int n = s.grade == 9 ? 4 : 2;
        for (int i = 0; i < n; ++i) {
            // Braces make x be drawn before y. Adding or moving a draw from rng shifts every
            // sparkle value that follows.
            Vec2 o{rng.range(12, 56), rng.range(8, 50)};
            float r = rng.range(3, 5.5f);
            shapes::polygon(c, shapes::star(o, 4, r, r * 0.25f, 0), withAlpha(rgb(0xFFFFFF), 0.9f));
            shapes::circle(c, o, r * 0.45f, withAlpha(s.gem, 0.6f));
        }
    }
}

}  // namespace

// Items are counted from 0 here but named from 1, so k = 0 becomes item/w_001 and item/g_001.
void generateItems(AssetWriter& out) {
    for (int k = 0; k < 50; ++k) {
        Canvas c(64, 64);
        drawItem(c, k);
        char name[32];
        std::snprintf(name, sizeof name, "item/w_%03d", k + 1);
        out.sprite(name, c);
        // The canvas is turned grey in place, so the coloured sprite has to be handed over first.
        c.greyscale(0.45f);
        std::snprintf(name, sizeof name, "item/g_%03d", k + 1);
        out.sprite(name, c);
    }
}

}  // namespace assetgen
