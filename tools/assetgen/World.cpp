// Scenery: chest, tombstone, boss cubes, the road strip and the parallax and screen backgrounds.
#include <cmath>
#include <string>
#include <vector>

#include "Families.h"
#include "Rng.h"
#include "Shapes.h"

namespace assetgen {
namespace {

using namespace shapes;

// A smooth profile that repeats every `period` pixels, so layers tile side by side.
float periodicNoise(float x, float period, int seed) {
    // Sums six sine waves that each fit a whole number of times into the period, so x and x +
    // period give the same value. Wave counts grow roughly with the square of the octave, from 1
    // or 2 up to 36 or 37. The generator is rebuilt from the seed on every call, so all x values
    // see the same phases and the curve is continuous; a shared one would turn it into random
    // jumps.
    float v = 0, amp = 1, total = 0;
    Rng rng(seed);
    for (int octave = 1; octave <= 6; ++octave) {
        float phase = rng.range(0, 2 * kPi);
        int cycles = octave * octave + rng.below(2);
        v += amp * std::sin(2 * kPi * cycles * x / period + phase);
        total += amp;
        amp *= 0.55f;
    }
    // Dividing by the sum of the amplitudes keeps the result within -1 to 1, and callers rely on
    // that when they scale it to pixels.
    return v / total;
}

// lidAngle is a fraction from 0 to 1, not an angle in degrees. The parts are painted from back to
// front: glow and rays, box, light in the opening, then lid and latch.
void chest(Canvas& c, float lidAngle, float shine) {
    Color wood = rgb(0x8A5A2E), band = rgb(0xD8A838), dark = rgb(0x3A2010);
    if (shine > 0) {
        circle(c, {32, 30}, 30, Paint::radial({32, 30}, 30, rgb(0xFFE890, 0.8f * shine), rgb(0xFFE890, 0)));
        for (int k = 0; k < 7; ++k) {
            // Seven rays fan out over the top, from -160 to -22 degrees. Their reach grows with
            // shine, from about 20 pixels at 0.3 to 30 at 1.
            float a = -160 + k * 23.0f;
            capsule(c, {32, 34}, Vec2{32, 34} + polar(a, 16 + 14 * shine), 3, 0.5f,
                    withAlpha(rgb(0xFFF4C0), 0.7f * shine));
        }
    }
    roundRect(c, 8, 34, 56, 58, 3, Paint::linear({0, 34}, shade(wood, 1.15f), {0, 58}, shade(wood, 0.7f)));
    rect(c, 8, 44, 56, 47, band);
    rect(c, 14, 34, 18, 58, band);
    rect(c, 46, 34, 50, 58, band);
    if (shine > 0) ellipse(c, {32, 35}, 20, 4, 0, rgb(0xFFE060));
    // lid hinged at the back edge (y = 34)
    Xf lid = Xf::translate(32, 34) * Xf::rotate(0);
    float open = lidAngle;  // 0 closed, 1 fully open
    // Imitates a lid swinging back through 1.45 radians, about 83 degrees: the front height h
    // shrinks while the depth in back grows. The top edge is 17 pixels above the hinge when
    // closed, about 21 at 0.6 and about 16.6 when fully open.
    float h = 14 * std::cos(open * 1.45f), back = -3 - 12 * std::sin(open * 1.45f);
    std::vector<Vec2> lidPts = {
        lid({-24, 0}),        lid({24, 0}),          lid({24, -h * 0.7f + back * 0.3f}),
        lid({16, -h + back}), lid({-16, -h + back}), lid({-24, -h * 0.7f + back * 0.3f})};
    polygon(c, lidPts, Paint::linear({0, 20}, shade(wood, 1.3f), {0, 34}, shade(wood, 0.85f)));
    polyline(c, {lid({-10, 0}), lid({-10, -h + back})}, 3, band);
    polyline(c, {lid({10, 0}), lid({10, -h + back})}, 3, band);
    // The latch belongs to the closed chest alone; the smallest opening in use is 0.3, so the
    // opening frames don't have it.
    if (open < 0.2f) roundRect(c, 28, 38, 36, 46, 1.5f, rgb(0xF0C848));
    if (open < 0.2f) circle(c, {32, 42}, 1.4f, dark);
    c.outline(rgb(0x1A0E08), 1.2f);
}

// Calls fill once per pixel with whole-number coordinates and overwrites the pixel with the
// result, with no blending.
Canvas layer(int w, int h, auto fill) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.set(x, y, fill(x, y));
    return c;
}

Color sky(float t, Color top, Color bottom) {
    // The exponent keeps the top colour for longer: halfway down, the mix is about 0.41 instead of
    // 0.5. t must not be negative, since a fractional power of it is not a number.
    return mix(top, bottom, std::pow(t, 1.3f));
}

// A silhouette band: pixels under profile(x) get the colour, anti-aliased vertically.
void silhouette(Canvas& c, auto profile, Color col) {
    for (int x = 0; x < c.width(); ++x) {
        float top = profile(x + 0.5f);
        // Starts a row above the edge and fills to the bottom of the canvas. Coverage is y + 1 -
        // top, clamped: with top = 10.3, row 9 gets 0, row 10 gets 0.7 and row 11 gets 1. The max
        // keeps y on the canvas when the profile rises above it.
        for (int y = std::max(0, int(top) - 1); y < c.height(); ++y)
            c.blend(x, y, col, std::clamp(y + 0.5f - top + 0.5f, 0.0f, 1.0f));
    }
}

// x is the left end of the wall and base the ground line; everything else scales with s. The roofs
// peak at 130 * s above base. The third tower ends at x + 90 * s, flush with the wall, while the
// first stands out 8 * s to the left.
void castle(Canvas& c, float x, float base, float s, Color col) {
    rect(c, x, base - 60 * s, x + 90 * s, base, col);
    for (int t = 0; t < 3; ++t) {
        float tx = x + t * 38 * s - 8 * s;
        rect(c, tx, base - 100 * s, tx + 22 * s, base, col);
        polygon(c,
                {{tx - 4 * s, base - 100 * s}, {tx + 11 * s, base - 130 * s}, {tx + 26 * s, base - 100 * s}},
                col);
    }
    // Eight teeth, 6 wide at a step of 12, end exactly at the wall's right end, 84 + 6 = 90. They
    // reach 2 units down into the wall, so no gap shows between them.
    for (int b = 0; b < 8; ++b)
        rect(c, x + b * 12 * s, base - 66 * s, x + b * 12 * s + 6 * s, base - 58 * s, col);
}

// h is the full height from base to tip. The trunk goes up to 0.3 of it and the crown starts at
// 0.2, so the two overlap.
void tree(Canvas& c, float x, float base, float h, Color col) {
    rect(c, x - h * 0.04f, base - h * 0.3f, x + h * 0.04f, base, col);
    polygon(c, {{x - h * 0.28f, base - h * 0.2f}, {x, base - h}, {x + h * 0.28f, base - h * 0.2f}}, col);
}

}  // namespace

void generateWorld(AssetWriter& out) {
    {
        Canvas c(64, 64);
        chest(c, 0, 0);
        out.sprite("world/chest_closed", c);
        const float open[] = {0.3f, 0.6f, 0.85f, 1.0f};
        for (int i = 0; i < 4; ++i) {
            Canvas o(64, 64);
            // One value drives both lid and glow, so the light grows as the chest opens and is
            // full in the last frame.
            chest(o, open[i], open[i]);
            out.sprite("world/chest_open_" + std::to_string(i), o);
        }
    }
    {
        Canvas c(64, 64);
        ellipse(c, {32, 58}, 24, 4, 0, rgb(0x3A6A2A));
        std::vector<Vec2> stone = {{14, 58}, {14, 22}};
        // Eleven points at steps of 18 degrees trace the rounded top from (14, 22) over (32, 4) to
        // (50, 22), which joins the two straight sides without a step.
        for (int k = 0; k <= 10; ++k) stone.push_back(Vec2{32, 22} + polar(-180 + k * 18.0f, 18));
        stone.push_back({50, 58});
        polygon(c, stone, Paint::linear({14, 10}, rgb(0xA8ACB4), {50, 58}, rgb(0x5A5E68)));
        rect(c, 29, 18, 35, 44, rgb(0x4A4E58));
        rect(c, 22, 25, 42, 31, rgb(0x4A4E58));
        polyline(c, {{40, 34}, {44, 40}, {42, 46}}, 1, rgb(0x3A3E48));
        // The tufts are drawn after the stone so that they hide part of its bottom edge.
        for (int k = 0; k < 6; ++k)
            polygon(c, {{10.0f + k * 8, 59}, {13.0f + k * 8, 50}, {16.0f + k * 8, 59}}, rgb(0x4A8A34));
        c.outline(rgb(0x141018), 1.2f);
        out.sprite("world/tombstone", c);
    }
    {  // where a dash will land: a ring lying on the road with a chevron pointing the way
        Canvas c(96, 48);
        const Color gold = rgb(0xFFD860);
        ellipse(c, {48, 24}, 42, 17, 0, withAlpha(gold, 0.18f));
        std::vector<Vec2> rim;
        // 49 points at 7.5 degree steps: the last, at 360 degrees, falls on the first and closes
        // the ring, which polyline is not told to do.
        for (int k = 0; k <= 48; ++k) {
            const float a = k * 7.5f * 3.14159265f / 180;
            rim.push_back({48 + 42 * std::cos(a), 24 + 17 * std::sin(a)});
        }
        polyline(c, rim, 4, gold);
        polyline(c, {{36, 15}, {54, 24}, {36, 33}}, 5, rgb(0xFFF4C0));
        // The second chevron repeats the first 16 pixels further right at about half strength, so
        // the mark fades in the direction it points.
        polyline(c, {{52, 15}, {70, 24}, {52, 33}}, 5, withAlpha(rgb(0xFFF4C0), 0.55f));
        c.outline(rgb(0x3A2A10), 1.2f);
        out.sprite("world/dash_target", c);
    }
    for (int sel = 0; sel < 2; ++sel) {
        Canvas c(96, 96);
        Color face = sel ? rgb(0xE8B840) : rgb(0x7A8AA0), top = shade(face, 1.3f), side = shade(face, 0.65f);
        // Painted before the cube so it stays behind it, and its alpha falls to 0 at the circle's
        // edge, so the glow has no hard border.
        if (sel) circle(c, {48, 50}, 48, Paint::radial({48, 50}, 48, rgb(0xFFE070, 0.9f), rgb(0xFFE070, 0)));
        // Top and side are sheared from the front face by 12 right and 14 up. They share corners
        // with it and with each other, so moving one corner means moving it in all the shapes that
        // use it.
        polygon(c, {{14, 28}, {26, 14}, {82, 14}, {70, 28}}, top);
        polygon(c, {{70, 28}, {82, 14}, {82, 70}, {70, 84}}, side);
        roundRect(c, 14, 28, 70, 84, 3,
                  Paint::linear({14, 28}, shade(face, 1.1f), {70, 84}, shade(face, 0.8f)));
        roundRect(c, 22, 36, 62, 76, 4, withAlpha(shade(face, sel ? 1.4f : 0.85f), 0.9f));
        polygon(c, star({42, 56}, 4, 12, 4, 0), withAlpha(shade(face, sel ? 1.8f : 1.25f), 0.9f));
        c.outline(rgb(0x101018), 1.5f);
        out.sprite(sel ? "world/cube_selected" : "world/cube", c);
    }
    {  // the road strip, 512 wide and tileable
        const int W = 512, H = 96;
        Canvas road = layer(W, H, [&](int x, int y) {
            // The second term runs through the noise seven times across the strip for finer grain.
            // Seven is a whole number, so the value still matches where the strip meets its copy.
            float n = periodicNoise(float(x), W, 5) * 0.06f + periodicNoise(float(x * 7 % W), W, 6) * 0.03f;
            Color dirt = mix(rgb(0x9A7650), rgb(0x6A4A30), float(y) / H + n);
            return dirt;
        });
        silhouette(
            road, [&](float x) { return 14 + 5 * periodicNoise(x, W, 9); }, rgb(0x5A3C24));
        Canvas grass(W, H);
        silhouette(
            grass, [&](float x) { return 10 + 4 * periodicNoise(x, W, 11); }, rgb(0xFFFFFF));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Color g = grass.get(x, y);
                road.set(x, y,
                         g.a > 0
                             ? mix(road.get(x, y), mix(rgb(0x6AAA3A), rgb(0x4A8A2A), float(y) / 20), 1 - g.a)
                             : road.get(x, y));
            }
        for (int x = 0; x < W; ++x) {  // grass blades on the top edge
            if (x % 3) continue;
            // Three times x still repeats at the strip's width. The height stays between 6 and 11,
            // so blade tips lie between y = 1 and y = 6, inside the canvas.
            float h = 6 + 5 * (0.5f + 0.5f * periodicNoise(x * 3.0f, W, 13));
            line(road, {float(x), 12}, {x + 1.5f, 12 - h}, 1.6f, rgb(0x5A9A32));
        }
        Rng rng(4);
        for (int k = 0; k < 26; ++k) {
            float x = rng.range(0, W), y = rng.range(34, 88), r = rng.range(2, 5);
            // Each pebble is drawn three times, one strip width apart, so one cut off at an edge
            // continues on the other side. At x = 508 with r = 4 it spans 502 to 514, and the copy
            // at -4 supplies the missing pixels 0 to 2.
            for (int dx = -1; dx <= 1; ++dx) ellipse(road, {x + dx * W, y}, r * 1.5f, r, 0, rgb(0x8A8070));
        }
        out.sprite("world/ground", road);
    }
    const int W = 1280, H = 360;
    out.sprite("world/bg_sky",
               layer(W, H, [&](int, int y) { return sky(float(y) / H, rgb(0x4A7AC8), rgb(0xF2D8A8)); }));
    {
        Canvas hills(W, H);
        // The far ridge goes first and lies higher, at y 110 to 230; the nearer one, at 190 to
        // 270, is painted over it.
        silhouette(
            hills, [&](float x) { return 170 + 60 * periodicNoise(x, W, 21); }, rgb(0x8A9AB8));
        silhouette(
            hills, [&](float x) { return 230 + 40 * periodicNoise(x, W, 22); }, rgb(0x6A8A8A));
        out.sprite("world/bg_hills", hills);
    }
    {
        Canvas near(W, H);
        castle(near, 820, 300, 0.9f, rgb(0x3A4A4A));
        silhouette(
            near, [&](float x) { return 290 + 14 * periodicNoise(x, W, 31); }, rgb(0x2E4A34));
        Rng rng(8);
        // The trees stand at y = 310, below the lowest possible ground edge of 290 + 14 = 304, so
        // no trunk floats. The fixed seed gives the same wood on every run.
        for (int k = 0; k < 40; ++k) tree(near, rng.range(0, W), 310, rng.range(50, 110), rgb(0x24402C));
        out.sprite("world/bg_trees", near);
    }
    // Paints one full-screen backdrop from back to front. Besides seed it uses seed + 1 and seed +
    // 2 for the two ridges, so callers should keep their seeds at least 3 apart to avoid sharing a
    // profile.
    auto screen = [&](const std::string& name, Color top, Color bottom, Color far, Color nearCol, bool towers,
                      int seed) {
        Canvas c = layer(1280, 720, [&](int, int y) { return sky(float(y) / 720, top, bottom); });
        Rng rng(seed);
        // The stars keep to the top 300 rows, and the far ridge never rises above 420 - 90 = 330,
        // so none is cut off by it.
        for (int k = 0; k < 60; ++k)
            circle(c, {rng.range(0, 1280), rng.range(0, 300)}, rng.range(0.8f, 2),
                   withAlpha(rgb(0xFFFFFF), rng.range(0.3f, 0.8f)));
        // The gradient is wider than the disc, 140 against 60, so the disc still has a clear edge
        // instead of fading away.
        circle(c, {980, 170}, 60, Paint::radial({980, 170}, 140, rgb(0xFFF4D0, 0.9f), rgb(0xFFF4D0, 0)));
        silhouette(
            c, [&](float x) { return 420 + 90 * periodicNoise(x, 1280, seed + 1); }, far);
        // Comes before the near ridge, whose edge varies between y 530 and 590, so that the ridge
        // can cover the castle's foot at 560.
        if (towers) castle(c, 520, 560, 1.8f, nearCol);
        silhouette(
            c, [&](float x) { return 560 + 30 * periodicNoise(x, 1280, seed + 2); }, nearCol);
        for (int k = 0; k < 24; ++k)
            tree(c, rng.range(0, 1280), 600, rng.range(80, 160), shade(nearCol, 0.8f));
        // The distance 600 - y is negative below the line y = 600, which counts as inside, so this
        // fills the flat foreground from the foot of the trees down.
        c.fillSdf(
            0, 600, 1280, 720, [](Vec2 p) { return 600 - p.y; }, shade(nearCol, 0.6f));
        out.sprite(name, c);
    };
    screen("world/title_bg", rgb(0x1A1E48), rgb(0xE07A50), rgb(0x4A3A5A), rgb(0x1A1628), true, 40);
    screen("world/hub_bg", rgb(0x3A6AB0), rgb(0xF4D8A0), rgb(0x7A8AA8), rgb(0x3A5038), true, 50);
    screen("world/boss_bg", rgb(0x0A0810), rgb(0x5A1A20), rgb(0x2A1420), rgb(0x120A10), true, 60);
}

}  // namespace assetgen
