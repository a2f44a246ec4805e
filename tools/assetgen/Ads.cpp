// The desktop stand-ins for the phone's advertising: our own house banner and the frame of the
// rewarded "video", drawn like the game's title and panels.
#include <cmath>
#include <string>
#include <vector>

#include "Families.h"
#include "Rng.h"
#include "Shapes.h"

namespace assetgen {
namespace {

using namespace shapes;

const Color kNight = rgb(0x1C1E3A), kDusk = rgb(0x5A3A52), kGold = rgb(0xE8B840), kRim = rgb(0x3A2A1A);

// Draws a wall with three towers, standing on base and rising from it, as y grows downwards. The
// roofs reach 92 * s above base, and the whole spans x - 7 * s to x + 71 * s, so callers need that
// much room.
void castleSilhouette(Canvas& c, float x, float base, float s, Color col) {
    rect(c, x, base - 40 * s, x + 70 * s, base, col);
    for (int t = 0; t < 3; ++t) {
        float tx = x + t * 28 * s - 4 * s;
        rect(c, tx, base - 70 * s, tx + 16 * s, base, col);
        polygon(c, {{tx - 3 * s, base - 70 * s}, {tx + 8 * s, base - 92 * s}, {tx + 19 * s, base - 70 * s}}, col);
    }
}

// Layers a gold shield, a blue one over it, a gold cross and a crown. The shape runs from cy - 28
// * s to cy + 18 * s: with cy = 26 and s = 0.85 that is about 2 to 41, which fits the 50-pixel
// banner.
void crest(Canvas& c, float cx, float cy, float s) {
    std::vector<Vec2> shield = {{cx - 14 * s, cy - 16 * s}, {cx + 14 * s, cy - 16 * s}, {cx + 14 * s, cy + 2 * s},
                                {cx, cy + 18 * s},          {cx - 14 * s, cy + 2 * s}};
    polygon(c, shield, kGold, 2 * s);
    polygon(c, shield, Paint::linear({cx, cy - 16 * s}, rgb(0x3A5AB0), {cx, cy + 18 * s}, rgb(0x1E2E6A)));
    rect(c, cx - 1.6f * s, cy - 12 * s, cx + 1.6f * s, cy + 12 * s, kGold);
    rect(c, cx - 9 * s, cy - 4 * s, cx + 9 * s, cy - 1 * s, kGold);
    polygon(c, {{cx - 12 * s, cy - 18 * s}, {cx - 12 * s, cy - 26 * s}, {cx - 6 * s, cy - 21 * s}, {cx, cy - 28 * s},
                {cx + 6 * s, cy - 21 * s}, {cx + 12 * s, cy - 26 * s}, {cx + 12 * s, cy - 18 * s}},
            kGold);
}

// A strip at the banner's full drawn size (1280 x 50 points), so nothing is stretched.
Canvas houseBanner() {
    const int W = 1280, H = 50;
    Canvas c(W, H);
    rect(c, 0, 0, float(W), float(H), Paint::linear({0, 0}, kNight, {0, float(H)}, shade(kNight, 0.7f)));
    rect(c, 0, 0, float(W), float(H), Paint::linear({0, 0}, withAlpha(kDusk, 0), {float(W), 0}, withAlpha(kDusk, 0.8f)));
    // The seed is a constant rather than the clock, so the star field does not depend on when the
    // tool runs.
    Rng rng(41);
    for (int k = 0; k < 60; ++k)
        circle(c, {rng.range(0, float(W)), rng.range(3, 30)}, rng.range(0.5f, 1.2f), withAlpha(rgb(0xFFF4D0), 0.7f));
    // The moon covers x from 989 to 1011, in the gap between the third castle, ending near 982,
    // and the fourth, starting near 1041. Moving the castles can hide it.
    circle(c, {1000, 18}, 11, Paint::radial({997, 15}, 11, rgb(0xFFF4D8), rgb(0xD8D0B8)));
    // The scale alternates between 0.45 and 0.53. At 0.53 the roofs are about 48.8 high, just
    // under the strip's 50, so a larger scale would cut them off.
    for (int k = 0; k < 5; ++k) castleSilhouette(c, 760.0f + k * 95, float(H), 0.45f + 0.08f * (k % 2), rgb(0x121226));
    rect(c, 0, 0, float(W), 2, kGold);
    rect(c, 0, 2, float(W), 3, withAlpha(rgb(0xFFF0B0), 0.5f));
    crest(c, 30, 26, 0.85f);
    return c;
}

// The rewarded video's frame: a 16:9 picture of the road at night inside a gilded rim.
Canvas videoFrame() {
    const int W = 640, H = 360;
    Canvas c(W, H);
    roundRect(c, 0, 0, float(W), float(H), 20, kRim);
    roundRect(c, 3, 3, W - 3.0f, H - 3.0f, 17, Paint::linear({0, 0}, rgb(0xD8B060), {0, float(H)}, rgb(0x8A6A3A)));
    // The scene gets its own canvas, 12 pixels smaller on each side, so nothing drawn in it can
    // spill over the gilded rim.
    Canvas pic(W - 24, H - 24);
    const float pw = float(pic.width()), ph = float(pic.height());
    rect(pic, 0, 0, pw, ph, Paint::linear({0, 0}, kNight, {0, ph * 0.8f}, rgb(0x8A4A4A)));
    Rng rng(7);
    for (int k = 0; k < 90; ++k)
        circle(pic, {rng.range(0, pw), rng.range(0, ph * 0.5f)}, rng.range(0.6f, 1.6f),
               withAlpha(rgb(0xFFF4D0), rng.range(0.4f, 0.9f)));
    circle(pic, {470, 80}, 60, Paint::radial({470, 80}, 60, rgb(0xFFF0C0, 0.35f), rgb(0xFFF0C0, 0)));
    circle(pic, {470, 80}, 34, Paint::radial({462, 72}, 34, rgb(0xFFF8E0), rgb(0xD8D0B8)));
    // The scene is painted from back to front, one column at a time for the hills. Two sine waves
    // move this ridge by at most 42 around 184.8, so it stays between about 143 and 227.
    for (int x = 0; x < pic.width(); ++x) {
        float top = ph * 0.55f + 28 * std::sin(x * 0.013f) + 14 * std::sin(x * 0.041f + 1);
        for (int y = int(top); y < pic.height(); ++y) pic.blend(x, y, rgb(0x3A2A48), 1);
    }
    // The castle's base is near y = 242, below the lowest point of the far ridge, so it stands
    // against the hills and not the sky. The nearer ridge comes afterwards and may overlap its
    // foot.
    castleSilhouette(pic, 250, ph * 0.72f, 1.6f, rgb(0x1A1428));
    for (int x = 0; x < pic.width(); ++x) {
        float top = ph * 0.74f + 8 * std::sin(x * 0.03f);
        for (int y = int(top); y < pic.height(); ++y) pic.blend(x, y, rgb(0x141020), 1);
    }
    rect(pic, 0, ph * 0.86f, pw, ph, Paint::linear({0, ph * 0.86f}, rgb(0x6A4A30), {0, ph}, rgb(0x3A2818)));
    rect(pic, 0, ph * 0.86f, pw, ph * 0.86f + 3, rgb(0x4A8A2A));
    // a darker band below, where the countdown and the button sit
    rect(pic, 0, ph - 90, pw, ph, Paint::linear({0, ph - 90}, rgb(0x000000, 0), {0, ph}, rgb(0x000000, 0.7f)));
    c.draw(pic, 12, 12);
    roundRect(c, 12, 12, W - 12.0f, 16, 2, withAlpha(rgb(0xFFFFFF), 0.12f));
    return c;
}

// A gold pill for the "광고" mark and the video's button, stretched only sideways by a little.
Canvas pill(int w, int h, Color face) {
    Canvas c(w, h);
    // Half the height as radius makes the ends full half circles. The face is inset by 2 with a
    // radius smaller by 2, which keeps the rim even: a height of 28 gives 14 and 12.
    const float r = h / 2.0f;
    roundRect(c, 0, 0, float(w), float(h), r, kRim);
    roundRect(c, 2, 2, w - 2.0f, h - 2.0f, r - 2, Paint::linear({0, 2}, shade(face, 1.25f), {0, h - 2.0f}, shade(face, 0.8f)));
    roundRect(c, 6, 4, w - 6.0f, h * 0.42f, r * 0.5f, withAlpha(rgb(0xFFFFFF), 0.25f));
    return c;
}

// Discs painted over each other leave rings: radii 39, 37 and 32 give a dark rim of 2 pixels and a
// gold ring of 5 around the face.
Canvas timer() {
    Canvas c(80, 80);
    circle(c, {40, 40}, 39, kRim);
    circle(c, {40, 40}, 37, Paint::linear({0, 3}, rgb(0xE8C060), {0, 77}, rgb(0x9A7040)));
    circle(c, {40, 40}, 32, Paint::radial({34, 30}, 40, rgb(0x2A2A44, 0.95f), rgb(0x121220, 0.95f)));
    return c;
}

Canvas plate() {
    Canvas c(400, 90);
    roundRect(c, 0, 0, 400, 90, 20, rgb(0x101018, 0.72f));
    roundRect(c, 2, 2, 398, 88, 18, withAlpha(rgb(0xE8B840), 0.0f));
    // The line starts and ends 30 pixels in, past the corner radius of 20, so it stays on the
    // straight part of the lower edge.
    rect(c, 30, 86, 370, 88, withAlpha(kGold, 0.8f));
    return c;
}

}  // namespace

// Names are given without an extension, which the writer adds. The two buttons share one size and
// differ only in face colour.
void generateAds(AssetWriter& out) {
    out.sprite("ads/house_banner", houseBanner());
    out.sprite("ads/video_frame", videoFrame());
    out.sprite("ads/badge", pill(64, 28, kGold));
    out.sprite("ads/timer", timer());
    out.sprite("ads/plate", plate());
    out.sprite("ads/button", pill(180, 64, rgb(0x3A6AC0)));
    out.sprite("ads/button_done", pill(180, 64, rgb(0x3A9A5A)));
}

}  // namespace assetgen
