// The progression screens' own pieces: the twelve attribute icons (one symbol per attribute on a badge
// coloured by its family), the tall panel behind the screens' columns and the page arrows.
#include <string>
#include <vector>

#include "Families.h"
#include "Shapes.h"

namespace assetgen {
namespace {

using namespace shapes;

constexpr int kIconSize = 96;  // shown at about 72 canvas pixels
const Color kInk = rgb(0x141018);
const Color kSteel = rgb(0xE8ECF4);
const Color kGold = rgb(0xE8B848);

// Lays down three layers around the middle of a 96-pixel icon. The gold ring straddles radius 43
// with a width of 3, covering 41.5 to 44.5, so the dark disc beneath stays visible as a thin edge
// out to 46. The gradient's centre lies up and to the left of the middle, which makes the light
// seem to come from there.
void badge(Canvas& c, Color face) {
    circle(c, {48, 48}, 46, shade(face, 0.35f));
    circle(c, {48, 48}, 43, Paint::radial({38, 32}, 60, shade(face, 1.45f), shade(face, 0.8f)));
    ring(c, {48, 48}, 43, 3, kGold);
}

// The sword is modelled pointing up around the origin, from the tip at y = -44 to the pommel's end
// at y = 42, so a rotation turns it about its middle. Points get their size through t, but stroke
// widths and radii are plain pixel numbers and must be multiplied by s by hand.
void sword(Canvas& c, Xf xf, float s = 1) {
    Xf t = xf * Xf::scale(s);
    polygon(c, transformed(t, {{-6, -36}, {0, -44}, {6, -36}, {6, 12}, {-6, 12}}),
            Paint::linear(t({-6, 0}), rgb(0xFFFFFF), t({6, 0}), rgb(0xA8B0C0)));
    line(c, t({0, -36}), t({0, 10}), 1.5f * s, withAlpha(rgb(0x7A8498), 0.8f));
    polygon(c, transformed(t, {{-18, 12}, {18, 12}, {18, 19}, {-18, 19}}), kGold);
    polygon(c, transformed(t, {{-4, 19}, {4, 19}, {4, 33}, {-4, 33}}), rgb(0x6A3A20));
    circle(c, t({0, 37}), 5 * s, kGold);
}

// The sides run straight down for 45% of the height and then taper to a point. For example
// heater(48, 18, 56, 64) spans x 20 to 76 and y 18 to 82, and its sides bend at y = 46.8.
std::vector<Vec2> heater(float cx, float top, float w, float h) {
    return {{cx - w / 2, top},
            {cx + w / 2, top},
            {cx + w / 2, top + h * 0.45f},
            {cx, top + h},
            {cx - w / 2, top + h * 0.45f}};
}

// Each case paints its badge first and the symbol over it, since later shapes cover earlier ones.
// Any index without a case of its own gets the book, which is how 11 is served.
Canvas attributeIcon(int a) {
    Canvas c(kIconSize, kIconSize);
    const Xf centre = Xf::translate(48, 48);
    switch (a) {
        case 0:  // sword training: one upright blade
            badge(c, rgb(0xB83A34));
            // sword() draws the blade pointing straight up; the 35 degrees here tilt it.
            sword(c, centre * Xf::rotate(35));
            break;
        case 1:  // practised combos: two crossed blades
            badge(c, rgb(0xD0702A));
            // Opposite angles make the two blades cross in the middle. At 0.85 the tips reach 44 *
            // 0.85 = 37.4 from the centre, which keeps them inside the gold ring.
            sword(c, centre * Xf::rotate(-38), 0.85f);
            sword(c, centre * Xf::rotate(38), 0.85f);
            break;
        case 2:  // vital strike: a target
            badge(c, rgb(0xA02848));
            // Painted from the largest disc to the smallest, so each leaves a band of the one
            // before: 6, 7 and 7 pixels wide around a bullseye of radius 8. Another order would
            // hide the smaller discs.
            circle(c, {48, 48}, 28, rgb(0xFFFFFF));
            circle(c, {48, 48}, 22, rgb(0xD02030));
            circle(c, {48, 48}, 15, rgb(0xFFFFFF));
            circle(c, {48, 48}, 8, rgb(0xD02030));
            // The four ticks run from 36 to 22 pixels off the centre, so they cross the outer
            // white band and stick out past it. The first pair spells out its type because the
            // bare braces after it give the compiler nothing to deduce from.
            for (auto [p, q] : {std::pair<Vec2, Vec2>{{48, 12}, {48, 26}},
                                {{48, 70}, {48, 84}},
                                {{12, 48}, {26, 48}},
                                {{70, 48}, {84, 48}}})
                line(c, p, q, 4, kSteel);
            break;
        case 3:  // death blow: a skull
            badge(c, rgb(0x4A2A5A));
            circle(c, {48, 42}, 24, kSteel);
            // The jaw starts at y = 54, well inside the cranium, which reaches down to 66, so the
            // two join without a gap.
            roundRect(c, 34, 54, 62, 74, 5, kSteel);
            circle(c, {39, 44}, 7, rgb(0x2A1430));
            circle(c, {57, 44}, 7, rgb(0x2A1430));
            polygon(c, {{48, 52}, {52, 60}, {44, 60}}, rgb(0x2A1430));
            for (float x : {41.0f, 48.0f, 55.0f}) line(c, {x, 64}, {x, 73}, 2.2f, rgb(0x2A1430));
            break;
        case 4:  // armour: a breastplate
            badge(c, rgb(0x3A5AA8));
            // The points mirror each other about x = 48; move a left and a right one together to
            // keep the plate even.
            polygon(c,
                    {{22, 26},
                     {36, 20},
                     {48, 28},
                     {60, 20},
                     {74, 26},
                     {70, 46},
                     {66, 74},
                     {48, 80},
                     {30, 74},
                     {26, 46}},
                    Paint::linear({22, 20}, rgb(0xF4F6FA), {74, 80}, rgb(0x8A94A8)));
            line(c, {48, 30}, {48, 76}, 2.5f, rgb(0x6A7488));
            arc(c, {48, 40}, 16, 200, 340, 2.5f, rgb(0x6A7488));
            break;
        case 5:  // counter master: a shield with a blade turned back
            badge(c, rgb(0x2A7A8A));
            polygon(c, heater(40, 26, 40, 50),
                    Paint::linear({20, 26}, rgb(0xD8A838), {60, 76}, rgb(0x8A6020)));
            // Five pixels smaller than the gold shield at the sides, the top and the tip, which
            // leaves an even border.
            polygon(c, heater(40, 31, 30, 40), rgb(0x2A4A9A));
            arc(c, {54, 44}, 22, -150, 40, 5, rgb(0xFFFFFF));
            polygon(c, {{70, 56}, {80, 44}, {60, 46}}, rgb(0xFFFFFF));
            break;
        case 6:  // big shield
            badge(c, rgb(0x2A4A8A));
            polygon(c, heater(48, 18, 56, 64),
                    Paint::linear({20, 18}, rgb(0xF0D070), {76, 82}, rgb(0x9A7020)));
            polygon(c, heater(48, 24, 44, 52),
                    Paint::linear({26, 24}, rgb(0x4A7AD8), {70, 76}, rgb(0x1A3070)));
            rect(c, 45, 30, 51, 68, rgb(0xF0D070));
            rect(c, 33, 42, 63, 48, rgb(0xF0D070));
            break;
        case 7:  // adamantine body: an unbreakable crystal that blows glance off
            badge(c, rgb(0x6A3AA0));
            polygon(c, {{48, 14}, {68, 32}, {62, 76}, {48, 84}, {34, 76}, {28, 32}},
                    Paint::linear({28, 14}, rgb(0xF4E8FF), {68, 84}, rgb(0x9A6AE0)));
            // Shares its top and bottom points with the crystal, so the pale facet runs its full
            // height and the gradient still shows through.
            polygon(c, {{48, 14}, {56, 34}, {48, 84}, {40, 34}}, withAlpha(rgb(0xFFFFFF), 0.45f));
            polygon(c, star({70, 24}, 4, 11, 3, 0), rgb(0xFFFFFF));
            break;
        case 8:  // health: a heart
            badge(c, rgb(0x2E8A48));
            // Two discs form the lobes and a triangle the point. All three have one flat colour,
            // so their overlaps vanish and they read as a single heart.
            circle(c, {36, 40}, 15, rgb(0xE83848));
            circle(c, {60, 40}, 15, rgb(0xE83848));
            polygon(c, {{22, 46}, {74, 46}, {48, 78}}, rgb(0xE83848));
            circle(c, {32, 36}, 5, withAlpha(rgb(0xFFFFFF), 0.6f));
            break;
        case 9:  // greedy hand: a stack of gold coins
            badge(c, rgb(0x8A6A20));
            // Stacks from the bottom up at y = 72, 62, 52 and 42, each coin covering part of the
            // one below. The darker ellipse 3 pixels lower shows as the coin's edge.
            for (int k = 0; k < 4; ++k) {
                const float y = 72 - k * 10.0f;
                ellipse(c, {42, y + 3}, 22, 8, 0, rgb(0x9A6A10));
                ellipse(c, {42, y}, 22, 8, 0, Paint::linear({20, y}, rgb(0xFFE890), {64, y}, rgb(0xD09A28)));
            }
            circle(c, {64, 40}, 15, Paint::linear({50, 26}, rgb(0xFFF0A0), {78, 54}, rgb(0xC08A20)));
            ring(c, {64, 40}, 11, 2, rgb(0xA07010));
            rect(c, 62.5f, 33, 65.5f, 47, rgb(0xA07010));
            rect(c, 57, 38.5f, 71, 41.5f, rgb(0xA07010));
            break;
        case 10:  // haste: a winged boot
            badge(c, rgb(0x1A8A8A));
            polygon(c, {{34, 22}, {52, 22}, {52, 58}, {72, 64}, {74, 76}, {28, 76}, {30, 58}},
                    Paint::linear({28, 22}, rgb(0xB07040), {74, 76}, rgb(0x6A3A18)));
            rect(c, 32, 22, 54, 28, rgb(0xE8B848));
            // Each feather sits 8 pixels lower at the root but 9 lower at the tip, so the wing
            // fans out slightly, while the opacity falls from 0.95 to 0.8 and 0.65.
            for (int k = 0; k < 3; ++k)
                polygon(c,
                        {{52, 34.0f + k * 8}, {80, 26.0f + k * 9}, {76, 34.0f + k * 9}, {52, 40.0f + k * 8}},
                        withAlpha(rgb(0xFFFFFF), 0.95f - k * 0.15f));
            break;
        default:  // intelligent: an open book with a spark of insight
            badge(c, rgb(0x5A3AA8));
            polygon(c, {{16, 36}, {46, 42}, {46, 78}, {16, 72}}, rgb(0xF4ECD8));
            polygon(c, {{80, 36}, {50, 42}, {50, 78}, {80, 72}}, rgb(0xE8DCC0));
            // Fills the 4-pixel gap between the pages, which are mirrored about x = 48.
            rect(c, 46, 42, 50, 78, rgb(0x8A5A30));
            for (int k = 0; k < 3; ++k) {
                // The text lines dip 3 pixels towards the spine to follow the slant of the pages.
                line(c, {22, 48.0f + k * 8}, {40, 51.0f + k * 8}, 1.8f, rgb(0x8A8070));
                line(c, {56, 51.0f + k * 8}, {74, 48.0f + k * 8}, 1.8f, rgb(0x8A8070));
            }
            polygon(c, star({48, 22}, 5, 12, 5, -90), rgb(0xFFE070));
            break;
    }
    // Comes after the switch so that it works on the finished drawing.
    c.outline(kInk, 1.5f);
    return c;
}

}  // namespace

void generateScreens(AssetWriter& out) {
    // The number in the sprite name is the case number in attributeIcon, so reordering the cases
    // would put different pictures under the same names.
    for (int a = 0; a < 12; ++a) out.sprite("ui/attr_" + std::to_string(a), attributeIcon(a));
    {  // a tall panel at the size the screens show it, so its rim is not stretched
        Canvas p(400, 520);
        const float w = 400, h = 520;
        // Three nested boxes at insets 0, 3 and 10. The corner radius shrinks along with the
        // inset, which keeps the rim about equally wide around the corners.
        roundRect(p, 0, 0, w, h, 26, rgb(0x3A2A1A));
        roundRect(p, 3, 3, w - 3, h - 3, 23, Paint::linear({0, 0}, rgb(0xD8B060), {0, h}, rgb(0x8A6A3A)));
        roundRect(p, 10, 10, w - 10, h - 10, 17,
                  Paint::linear({0, 10}, rgb(0x343448, 0.94f), {0, h}, rgb(0x22222E, 0.94f)));
        roundRect(p, 14, 14, w - 14, 22, 3, withAlpha(rgb(0xFFFFFF), 0.12f));
        out.sprite("ui/screen_panel", p);
    }
    for (int side = 0; side < 2; ++side) {
        Canvas c(64, 64);
        std::vector<Vec2> arrow = {{14, 32}, {36, 12}, {36, 24}, {52, 24}, {52, 40}, {36, 40}, {36, 52}};
        if (side == 1)
            for (Vec2& v : arrow) v.x = 64 - v.x;
        polygon(c, arrow, Paint::linear({0, 12}, rgb(0xFFF0C0), {0, 52}, rgb(0xE0B040)));
        c.outline(kInk, 1.5f);
        out.sprite(side == 0 ? "ui/icon_arrow_left" : "ui/icon_arrow_right", c);
    }
}

}  // namespace assetgen
