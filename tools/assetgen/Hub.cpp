// The hub's art: its buttons and icons, the stat and currency pills, the knight's dais, the stage map
// tiles and page backgrounds, and the four animals that carry the video button.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "Families.h"
#include "Rng.h"
#include "Shapes.h"

namespace assetgen {
namespace {

using namespace shapes;

// Paints the hub's interface art with plain shape calls and writes it as sprites under "hub/".
// generateHub drives everything: it stacks inset rounded rectangles for buttons, cards and slots,
// runs a table of icon painters through icon, and a table of animal painters on a canvas of their
// own. Icon painters work on a grid of 64 units and take a scale s, while the animals use fixed
// pixel positions. In every painter later shapes cover earlier ones, so the order of the calls is
// part of the picture. stagePage builds the map backgrounds from a palette and a seed.
const Color kInk = rgb(0x141018);
const Color kLight = rgb(0xF4F0E8);

// A raised, rounded button face with a rim, a lit top and a darker lip under it.
Canvas buttonFace(int w, int h, Color face, Color rim, float radius) {
    Canvas c(w, h);
    float W = float(w), H = float(h);
    // The dark plate is shifted down by 4 and the rim plate ends 4 above the bottom, so a strip of
    // the dark one stays visible as the lip.
    roundRect(c, 0, 4, W, H, radius, shade(rim, 0.35f));
    roundRect(c, 0, 0, W, H - 4, radius, Paint::linear({0, 0}, shade(rim, 1.3f), {0, H}, shade(rim, 0.75f)));
    // The face is inset by 5 and the gloss by 10, with radii reduced by 4 and 8 to keep the
    // corners roughly concentric. The radius passed in must therefore exceed 8; the callers use 22
    // and 44.
    roundRect(c, 5, 5, W - 5, H - 9, radius - 4,
              Paint::linear({0, 5}, shade(face, 1.25f), {0, H - 9}, shade(face, 0.8f)));
    roundRect(c, 10, 8, W - 10, 8 + (H - 18) * 0.38f, radius - 8, withAlpha(rgb(0xFFFFFF), 0.22f));
    return c;
}

// Hands the painter a scale of size / 64, so a 128 pixel icon is drawn with s = 2. The outline
// comes last, to follow the finished shape, and scales too: 1.5 on the grid becomes 3 pixels.
Canvas icon(int size, auto draw) {
    Canvas c(size, size);
    draw(c, float(size) / 64);
    c.outline(kInk, 1.5f * size / 64);
    return c;
}

// Works on its own copy of the points, so the caller's list stays as it was.
std::vector<Vec2> scaled(std::vector<Vec2> pts, float s) {
    for (Vec2& p : pts) p = {p.x * s, p.y * s};
    return pts;
}

void heart(Canvas& c, float s) {
    circle(c, {22 * s, 24 * s}, 12 * s, rgb(0xE84050));
    circle(c, {42 * s, 24 * s}, 12 * s, rgb(0xE84050));
    // The triangle overlaps both circles in the same opaque colour, so the three shapes join into
    // one heart without a seam.
    polygon(c, scaled({{11, 28}, {53, 28}, {32, 54}}, s), rgb(0xE84050));
    circle(c, {19 * s, 20 * s}, 4 * s, withAlpha(rgb(0xFFFFFF), 0.6f));
}

void sword(Canvas& c, float s, float angle) {
    // The sword is modelled upright around the origin; its points are scaled first, then turned by
    // angle and moved to the centre of the grid. A positive angle tips the blade to the right.
    Xf xf = Xf::translate(32 * s, 32 * s) * Xf::rotate(angle);
    auto at = [&](std::vector<Vec2> pts) { return transformed(xf, scaled(std::move(pts), s)); };
    // The gradient is given in canvas positions, not sword positions, so the light comes from the
    // left whatever the angle.
    polygon(c, at({{-4, -26}, {0, -30}, {4, -26}, {4, 10}, {-4, 10}}),
            Paint::linear({0, 0}, rgb(0xF4F8FF), {64 * s, 0}, rgb(0x9AA4B8)));
    polygon(c, at({{-13, 10}, {13, 10}, {13, 15}, {-13, 15}}), rgb(0xD8A838));
    polygon(c, at({{-3, 15}, {3, 15}, {3, 26}, {-3, 26}}), rgb(0x6A4424));
    // The pommel is a single point, so it is scaled by hand before going through xf; the at helper
    // does this for lists only.
    circle(c, xf({0, 28 * s}), 4 * s, rgb(0xD8A838));
}

void shieldIcon(Canvas& c, float s) {
    std::vector<Vec2> pts = scaled({{12, 10}, {52, 10}, {52, 32}, {32, 56}, {12, 32}}, s);
    // The same outline is painted twice, first in gold with an extra 3 * s, so that a gold rim is
    // left around the blue fill.
    polygon(c, pts, rgb(0xD8A838), 3 * s);
    polygon(c, pts, Paint::linear({12 * s, 10 * s}, rgb(0x5A8AE0), {52 * s, 56 * s}, rgb(0x1A3A80)));
    polygon(c, scaled({{30, 16}, {34, 16}, {34, 48}, {30, 48}}, s), rgb(0xD8A838));
    polygon(c, scaled({{18, 26}, {46, 26}, {46, 30}, {18, 30}}, s), rgb(0xD8A838));
}

void bolt(Canvas& c, float s) {
    polygon(c, scaled({{36, 6}, {14, 36}, {30, 36}, {24, 58}, {50, 24}, {34, 24}, {42, 6}}, s),
            Paint::linear({0, 6 * s}, rgb(0xFFF4A0), {0, 58 * s}, rgb(0xF0A020)));
}

void gear(Canvas& c, float s) {
    Vec2 o{32 * s, 32 * s};
    for (int k = 0; k < 8; ++k) {
        // One tooth is modelled pointing up and turned in steps of 45 degrees. Its base at 16 lies
        // inside the disc of radius 19 painted afterwards, which hides the joints.
        Xf xf = Xf::translate(o.x, o.y) * Xf::rotate(k * 45.0f);
        polygon(c, transformed(xf, scaled({{-6, -28}, {6, -28}, {8, -16}, {-8, -16}}, s)), rgb(0xD8DCE8));
    }
    circle(c, o, 19 * s, Paint::linear({0, 10 * s}, rgb(0xF0F2F8), {0, 54 * s}, rgb(0x9AA0B0)));
    // The centre hole is a dark disc, not a transparent opening.
    circle(c, o, 8 * s, rgb(0x3A4050));
}

void cross(Canvas& c, float s, Color col) {
    line(c, {18 * s, 18 * s}, {46 * s, 46 * s}, 9 * s, col);
    line(c, {46 * s, 18 * s}, {18 * s, 46 * s}, 9 * s, col);
}

void plus(Canvas& c, float s, Color col) {
    line(c, {32 * s, 14 * s}, {32 * s, 50 * s}, 10 * s, col);
    line(c, {14 * s, 32 * s}, {50 * s, 32 * s}, 10 * s, col);
}

void coinBag(Canvas& c, float s) {
    ellipse(c, {32 * s, 42 * s}, 22 * s, 17 * s, 0,
            Paint::linear({0, 26 * s}, rgb(0xC89A5A), {0, 60 * s}, rgb(0x7A5428)));
    polygon(c, scaled({{22, 26}, {42, 26}, {38, 14}, {26, 14}}, s), rgb(0xB08040));
    line(c, {22 * s, 25 * s}, {42 * s, 25 * s}, 4 * s, rgb(0xD8A838));
    circle(c, {32 * s, 43 * s}, 9 * s, rgb(0xFFD850));
    polygon(c, star({32 * s, 43 * s}, 5, 6 * s, 2.6f * s, -90), rgb(0xB07818));
}

void dumbbell(Canvas& c, float s) {
    line(c, {14 * s, 32 * s}, {50 * s, 32 * s}, 6 * s, rgb(0xB8BCC8));
    // Both pairs of weights are mirrored about x = 32, the middle of the grid: 12 with 52, and 21
    // with 43.
    for (float x : {12.0f, 52.0f})
        roundRect(c, (x - 6) * s, 16 * s, (x + 6) * s, 48 * s, 3 * s, rgb(0x4A5060));
    for (float x : {21.0f, 43.0f})
        roundRect(c, (x - 4) * s, 22 * s, (x + 4) * s, 42 * s, 2 * s, rgb(0x6A7080));
    polygon(c, star({32 * s, 14 * s}, 5, 9 * s, 4 * s, -90), rgb(0x8AF080));
}

void backpack(Canvas& c, float s) {
    roundRect(c, 14 * s, 14 * s, 50 * s, 58 * s, 10 * s,
              Paint::linear({0, 14 * s}, rgb(0x5AA068), {0, 58 * s}, rgb(0x2A6038)));
    arc(c, {32 * s, 16 * s}, 9 * s, -180, 0, 4 * s, rgb(0x2A4A30));
    roundRect(c, 19 * s, 34 * s, 45 * s, 52 * s, 5 * s, rgb(0x3A7A48));
    line(c, {19 * s, 34 * s}, {45 * s, 34 * s}, 3 * s, rgb(0xD8A838));
    circle(c, {32 * s, 39 * s}, 3 * s, rgb(0xD8A838));
}

void videoIcon(Canvas& c, float s) {
    roundRect(c, 6 * s, 14 * s, 58 * s, 50 * s, 8 * s,
              Paint::linear({0, 14 * s}, rgb(0xFF7A5A), {0, 50 * s}, rgb(0xC8283A)));
    polygon(c, scaled({{26, 22}, {44, 32}, {26, 42}}, s), kLight);
}

void noAd(Canvas& c, float s) {
    roundRect(c, 6 * s, 18 * s, 58 * s, 46 * s, 5 * s, rgb(0xE8E8F0));
    roundRect(c, 10 * s, 22 * s, 54 * s, 42 * s, 3 * s, rgb(0x3A4A6A));
    // The red bar goes on last so that it crosses the whole board.
    line(c, {10 * s, 54 * s}, {54 * s, 10 * s}, 7 * s, rgb(0xE04040));
}

void arrow(Canvas& c, bool right) {
    // Takes its proportions from the canvas, unlike the icons, so it fits any size. The left arrow
    // is the right one mirrored by w - x: on a width of 96 the tip moves from about 79 to about
    // 17.
    float w = float(c.width()), h = float(c.height());
    std::vector<Vec2> pts = {{w * 0.25f, h * 0.12f}, {w * 0.82f, h * 0.5f}, {w * 0.25f, h * 0.88f}};
    if (!right)
        for (Vec2& p : pts) p.x = w - p.x;
    polygon(c, pts, rgb(0x5A3A10), 5);
    polygon(c, pts, Paint::linear({0, 0}, rgb(0xFFE890), {0, h}, rgb(0xD08A20)));
}

// The animals that carry the video button: round, bright and readable at a glance.
void pig(Canvas& c) {
    Color body = rgb(0xF8A8B8), dark = rgb(0xD87890);
    // Positions in the animal painters are pixels of the 140 by 120 canvas made in generateHub, so
    // resizing that canvas does not scale them. The legs go first so that the body covers their
    // upper ends.
    for (float x : {36.0f, 56.0f, 80.0f, 98.0f}) roundRect(c, x - 6, 84, x + 6, 108, 4, dark);
    ellipse(c, {68, 70}, 44, 30, 0, Paint::linear({0, 40}, shade(body, 1.1f), {0, 100}, body));
    circle(c, {104, 58}, 22, body);
    polygon(c, {{92, 36}, {100, 22}, {106, 38}}, dark);
    ellipse(c, {120, 62}, 9, 7, 0, dark);
    circle(c, {117, 62}, 2, rgb(0x6A2838));
    circle(c, {123, 62}, 2, rgb(0x6A2838));
    circle(c, {104, 52}, 3.5f, kInk);
    arc(c, {24, 62}, 6, 90, 360, 3, dark);
}

void rabbit(Canvas& c) {
    Color body = rgb(0xF0F0F4), inner = rgb(0xF8B8C8);
    // Ears are painted before the head, which then covers their lower ends. Each pale inner ear
    // must directly follow its own outer ear, as the two ears stand close together.
    ellipse(c, {92, 18}, 7, 22, -12, body);
    ellipse(c, {92, 20}, 3.5f, 16, -12, inner);
    ellipse(c, {106, 20}, 7, 22, 14, body);
    ellipse(c, {106, 22}, 3.5f, 16, 14, inner);
    ellipse(c, {62, 78}, 36, 28, 0, Paint::linear({0, 50}, rgb(0xFFFFFF), {0, 106}, rgb(0xC8C8D4)));
    circle(c, {26, 74}, 10, rgb(0xFFFFFF));
    ellipse(c, {84, 104}, 14, 6, 0, rgb(0xD8D8E0));
    ellipse(c, {44, 104}, 14, 6, 0, rgb(0xD8D8E0));
    circle(c, {98, 56}, 22, body);
    circle(c, {104, 52}, 3.5f, kInk);
    circle(c, {118, 60}, 3, inner);
}

void bat(Canvas& c) {
    Color wing = rgb(0x6A4A9A), body = rgb(0x4A3470);
    // The second wing mirrors the first about x = 64, each pair of x values adding up to 128: 10
    // with 118, 6 with 122. Edit both lists together.
    polygon(c, {{64, 56}, {10, 30}, {20, 52}, {6, 62}, {26, 70}, {22, 86}, {64, 72}}, wing);
    polygon(c, {{64, 56}, {118, 30}, {108, 52}, {122, 62}, {102, 70}, {106, 86}, {64, 72}}, wing);
    ellipse(c, {64, 68}, 18, 22, 0, body);
    polygon(c, {{52, 50}, {50, 34}, {60, 46}}, body);
    polygon(c, {{76, 50}, {78, 34}, {68, 46}}, body);
    circle(c, {58, 58}, 4, rgb(0xFFE060));
    circle(c, {70, 58}, 4, rgb(0xFFE060));
    polygon(c, {{60, 72}, {63, 78}, {66, 72}}, kLight);
}

void bear(Canvas& c) {
    Color fur = rgb(0xA0683A), dark = rgb(0x6A4020), muzzle = rgb(0xE0B888);
    for (float x : {34.0f, 56.0f, 80.0f, 100.0f}) roundRect(c, x - 9, 80, x + 9, 110, 6, dark);
    ellipse(c, {66, 68}, 48, 32, 0, Paint::linear({0, 36}, shade(fur, 1.15f), {0, 100}, fur));
    // The ears come before the head, so only their upper parts show above it.
    circle(c, {92, 30}, 9, dark);
    circle(c, {118, 30}, 9, dark);
    circle(c, {106, 48}, 24, fur);
    ellipse(c, {114, 58}, 11, 8, 0, muzzle);
    circle(c, {120, 55}, 3.5f, kInk);
    circle(c, {104, 42}, 3.5f, kInk);
}

// A page background of the stage map: sky, far hills, a winding road.
void stagePage(AssetWriter& out, int k, Color top, Color bottom, Color far, Color nearCol, Color road,
               int seed) {
    // The page is built from back to front: sky, far hills, near hills, trees, road. The same seed
    // gives the same hills and trees on every run.
    const int w = 1000, h = 380;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.set(x, y, mix(top, bottom, std::pow(float(y) / h, 1.2f)));
    Rng rng(seed);
    for (int band = 0; band < 2; ++band) {
        Color col = band == 0 ? far : nearCol;
        float base = band == 0 ? 170 : 235, amp = band == 0 ? 40 : 22;
        // The random phases are drawn for the far band, then the near band, and the trees take
        // their numbers after that. An extra draw here would move everything that follows.
        float p1 = rng.range(0, 6.28f), p2 = rng.range(0, 6.28f);
        for (int x = 0; x < w; ++x) {
            // The sine weights add up to 1, so a crest stays within amp of base: 130 to 210 for
            // the far hills, 213 to 257 for the near ones. Inside this loop top means the crest
            // height, not the sky colour.
            float top = base + amp * (std::sin(x * 0.011f + p1) * 0.6f + std::sin(x * 0.027f + p2) * 0.4f);
            for (int y = std::max(0, int(top)); y < h; ++y)
                c.blend(x, y, col, std::clamp(y + 1 - top, 0.0f, 1.0f));
        }
    }
    // Fourteen triangles, each 2 * s tall and 1.4 * s wide, stand with their bases between y = 250
    // and y = 370. The road is painted afterwards and covers those in its way.
    for (int i = 0; i < 14; ++i) {
        float x = rng.range(10, 990), y = rng.range(250, 370), s = rng.range(14, 26);
        polygon(c, {{x, y - s * 2}, {x + s * 0.7f, y}, {x - s * 0.7f, y}}, shade(nearCol, 0.7f));
    }
    std::vector<Vec2> path;
    // 41 points run from x = 30 to x = 970 and swing 38 above and below y = 290. Adding k shifts
    // the wave, so each page gets a different bend.
    for (int i = 0; i <= 40; ++i) {
        float x = 30 + i * 23.5f;
        path.push_back({x, 290 + 38 * std::sin(i * 0.33f + k)});
    }
    // The darker stroke is 8 wider than the road laid over it, which leaves an edge of 4 on each
    // side.
    polyline(c, path, 34, shade(road, 0.7f));
    polyline(c, path, 26, road);
    out.sprite("hub/stage_bg_" + std::to_string(k), c);
}

}  // namespace

void generateHub(AssetWriter& out) {
    out.sprite("hub/button_blue", buttonFace(160, 96, rgb(0x3A6AC8), rgb(0xC8A050), 22));
    out.sprite("hub/button_gold", buttonFace(160, 96, rgb(0xF0A030), rgb(0xFFF0B0), 22));
    out.sprite("hub/button_green", buttonFace(160, 96, rgb(0x3AA858), rgb(0xE8F0B0), 22));
    out.sprite("hub/button_red", buttonFace(160, 96, rgb(0xC83A40), rgb(0xF0C0A0), 22));
    out.sprite("hub/button_round", buttonFace(96, 96, rgb(0x3A4A78), rgb(0xC8A050), 44));
    {
        Canvas pill(192, 56);
        // The radius of 28 is half the height, so both ends are half circles. The fills are
        // translucent, and in the inner area the two blend together.
        roundRect(pill, 0, 0, 192, 56, 28, rgb(0x0A0810, 0.75f));
        roundRect(pill, 3, 3, 189, 53, 25, rgb(0x2A2438, 0.85f));
        out.sprite("hub/pill", pill);
        // Panels and slots are drawn at the size they are shown, so rims and corners stay crisp.
        for (auto [name, w, h] : {std::tuple{"player", 330, 312},
                                  {"dia", 800, 520},
                                  {"setting", 600, 440},
                                  {"stage", 1120, 640},
                                  {"tutorial", 720, 460},
                                  {"confirm", 520, 300}}) {
            Canvas card(w, h);
            float W = float(w), H = float(h);
            // Frame, gold rim and panel are nested at insets of 0, 3 and 9, with radii of 28, 25
            // and 20 so that the corners follow each other.
            roundRect(card, 0, 0, W, H, 28, rgb(0x5A3A18));
            roundRect(card, 3, 3, W - 3, H - 3, 25,
                      Paint::linear({0, 0}, rgb(0xF0C868), {0, H}, rgb(0xB08038)));
            roundRect(card, 9, 9, W - 9, H - 9, 20,
                      Paint::linear({0, 9}, rgb(0x3C3654), {0, H - 9}, rgb(0x1C182A)));
            roundRect(card, 9, 9, W - 9, 16, 4, withAlpha(rgb(0xFFFFFF), 0.10f));
            out.sprite(std::string("hub/card_") + name, card);
        }
        // Only the first entry spells out std::tuple; the list takes its element type from it, and
        // the other braces convert to that type.
        for (auto [name, w, h] :
             {std::tuple{"offer", 220, 300}, {"row", 480, 84}, {"bar", 1020, 140}, {"item", 112, 112}}) {
            Canvas slot(w, h);
            float W = float(w), H = float(h);
            roundRect(slot, 0, 0, W, H, 18, rgb(0x9A7A44));
            roundRect(slot, 3, 3, W - 3, H - 3, 15,
                      Paint::linear({0, 3}, rgb(0x4E4870), {0, H - 3}, rgb(0x2A2640)));
            out.sprite(std::string("hub/slot_") + name, slot);
        }
        Canvas header(512, 72);
        polygon(header, {{24, 0}, {488, 0}, {512, 36}, {488, 72}, {24, 72}, {0, 36}}, rgb(0x6A1420));
        // The inner points are moved in along the slanted ends, so the dark border follows the
        // ribbon's pointed shape.
        polygon(header, {{30, 6}, {482, 6}, {502, 36}, {482, 66}, {30, 66}, {10, 36}},
                Paint::linear({0, 6}, rgb(0xD83A48), {0, 66}, rgb(0x8A1A28)));
        out.sprite("hub/header", header);
        // One uniform colour, so four by four pixels hold all there is to show at any scale.
        Canvas dim(4, 4);
        dim.clear(rgb(0x05040A, 0.62f));
        out.sprite("hub/dim", dim);
    }
    // The table holds plain function pointers. Lambdas fit only because they capture nothing; they
    // fix the extra angle or colour argument that sword, cross and plus need.
    const std::pair<const char*, void (*)(Canvas&, float)> icons[] = {
        {"hub/icon_heart", heart},
        {"hub/icon_sword", [](Canvas& c, float s) { sword(c, s, 40); }},
        {"hub/icon_shield", shieldIcon},
        {"hub/icon_bolt", bolt},
        {"hub/icon_gear", gear},
        {"hub/icon_close", [](Canvas& c, float s) { cross(c, s, kLight); }},
        {"hub/icon_plus", [](Canvas& c, float s) { plus(c, s, kLight); }},
        {"hub/icon_shop", coinBag},
        {"hub/icon_train", dumbbell},
        {"hub/icon_bag", backpack},
        {"hub/icon_video", videoIcon},
        {"hub/icon_noad", noAd},
        {"hub/icon_battle",
         [](Canvas& c, float s) {
             // Two swords tilted 40 degrees either way cross at the centre, with the second one on
             // top.
             sword(c, s, 40);
             sword(c, s, -40);
         }},
    };
    for (auto& [name, draw] : icons) out.sprite(name, icon(128, draw));
    for (bool right : {false, true}) {
        // A fresh canvas per direction; the loop starts with false, so the left arrow is written
        // first.
        Canvas a(96, 128);
        arrow(a, right);
        out.sprite(right ? "hub/arrow_right" : "hub/arrow_left", a);
    }
    {  // the round tiles of the stage map, the boss tile and the padlock plate laid over locked rounds
        Canvas tile(128, 128);
        // The shadow lies 6 lower than the tile, and its radius of 60 ends exactly at the bottom
        // edge: 68 + 60 = 128.
        circle(tile, {64, 68}, 60, rgb(0x2A1A10, 0.6f));
        circle(tile, {64, 62}, 58, rgb(0xC8A050));
        circle(tile, {64, 62}, 52, Paint::radial({54, 48}, 70, rgb(0x7AA8F0), rgb(0x2A4A98)));
        ellipse(tile, {52, 40}, 22, 11, -20, withAlpha(rgb(0xFFFFFF), 0.25f));
        // The sword gets its own canvas so that it fades as a whole. Fading each part separately
        // would let the overlaps show through. It is then laid 4 pixels above the middle.
        Canvas emblem(128, 128);
        sword(emblem, 2, 35);
        emblem.multiplyAlpha(0.55f);
        tile.draw(emblem, 0, -4);
        out.sprite("hub/round_tile", tile);
        Canvas boss(128, 128);
        circle(boss, {64, 68}, 62, rgb(0x2A1A10, 0.6f));
        // The red disc painted next has the star's inner radius of 50, so only the ten points
        // stand out in gold.
        polygon(boss, star({64, 62}, 10, 62, 50, -90), rgb(0xFFD860));
        circle(boss, {64, 62}, 50, Paint::radial({54, 48}, 70, rgb(0xF07A5A), rgb(0x8A1A28)));
        circle(boss, {64, 58}, 22, kLight);
        rect(boss, 52, 70, 76, 84, kLight);
        circle(boss, {56, 56}, 6, rgb(0x3A0A10));
        circle(boss, {72, 56}, 6, rgb(0x3A0A10));
        out.sprite("hub/round_boss", boss);
        Canvas lock(128, 128);
        // Same centre and radius as the gold disc of the round tile, so the plate covers it
        // exactly when both are laid on top of each other.
        circle(lock, {64, 62}, 58, rgb(0x0A0A12, 0.72f));
        arc(lock, {64, 56}, 16, -180, 0, 8, rgb(0xC8CCD8));
        // These short legs carry the ends of the arc, at x = 48 and x = 80, down to y = 62, which
        // is 2 inside the lock body, so no gap shows.
        line(lock, {48, 56}, {48, 62}, 8, rgb(0xC8CCD8));
        line(lock, {80, 56}, {80, 62}, 8, rgb(0xC8CCD8));
        roundRect(lock, 40, 60, 88, 96, 7, Paint::linear({0, 60}, rgb(0xF0C850), {0, 96}, rgb(0xB08020)));
        circle(lock, {64, 74}, 5, rgb(0x3A2A10));
        rect(lock, 62, 75, 66, 86, rgb(0x3A2A10));
        out.sprite("hub/lock_plate", lock);
        Canvas pick(160, 160);
        ring(pick, {80, 78}, 68, 9, rgb(0xFFE070));
        // The glow is applied while the canvas holds only the yellow ring; the thin white ring
        // added afterwards stays sharp on top.
        pick.glow(rgb(0xFFD040), 8, 0.9f);
        ring(pick, {80, 78}, 68, 4, rgb(0xFFFFFF, 0.9f));
        out.sprite("hub/round_pick", pick);
    }
    {  // the dais the knight stands on
        Canvas d(512, 160);
        // The ellipses are stacked from the ground up: shadow, side, top. The top sits 14 above
        // the side, which makes the slab look thick.
        ellipse(d, {256, 96}, 250, 60, 0, rgb(0x1A1420, 0.45f));
        ellipse(d, {256, 80}, 236, 54, 0, Paint::linear({0, 26}, rgb(0x8A8CA0), {0, 134}, rgb(0x4A4C60)));
        ellipse(d, {256, 66}, 222, 44, 0, Paint::linear({0, 22}, rgb(0xC8CAD8), {0, 110}, rgb(0x8A8CA0)));
        // The gold line is what remains of this ellipse under the slightly smaller one painted
        // next: 6 wide at the sides but only 4 at front and back, as a ring seen at a slant.
        ellipse(d, {256, 66}, 170, 32, 0, withAlpha(rgb(0xFFD870), 0.85f));
        ellipse(d, {256, 66}, 164, 28, 0, Paint::linear({0, 38}, rgb(0xB8BACA), {0, 94}, rgb(0x9A9CB0)));
        ellipse(d, {256, 62}, 120, 16, 0, rgb(0xFFE8A0, 0.18f));
        out.sprite("hub/dais", d);
    }
    const std::pair<const char*, void (*)(Canvas&)> animals[] = {{"hub/carrier_pig", pig},
                                                                 {"hub/carrier_rabbit", rabbit},
                                                                 {"hub/carrier_bat", bat},
                                                                 {"hub/carrier_bear", bear}};
    for (auto& [name, draw] : animals) {
        // The size must match the fixed positions inside the animal painters, which receive no
        // scale.
        Canvas c(140, 120);
        draw(c);
        c.outline(kInk, 2);
        out.sprite(name, c);
    }
    // The page number names the file and shifts the road; the last argument is the seed for the
    // hills and trees. The colours run sky top, sky bottom, far hills, near hills, road.
    stagePage(out, 0, rgb(0x6AB0F0), rgb(0xC8F0FF), rgb(0x6AB070), rgb(0x3A8A48), rgb(0xE8D8A0), 11);
    stagePage(out, 1, rgb(0x3A7A9A), rgb(0xA8D8C8), rgb(0x2A6A48), rgb(0x1A4A30), rgb(0xB89A6A), 12);
    stagePage(out, 2, rgb(0xF0A060), rgb(0xFFE8B0), rgb(0xC88A48), rgb(0xA86A30), rgb(0xF0D890), 13);
    stagePage(out, 3, rgb(0x8AA8D8), rgb(0xF0F4FF), rgb(0xC8D4E8), rgb(0x8A9AB8), rgb(0xFFFFFF), 14);
    stagePage(out, 4, rgb(0x2A0A18), rgb(0xC8402A), rgb(0x4A1A20), rgb(0x2A0A10), rgb(0xF08A3A), 15);
}

}  // namespace assetgen
