// The tutorial's overlay art: the dialogue box and the explanation pictures, each a card that shows
// the control its line talks about (drawn as the HUD draws it) with a finger and arrows. Cards are
// 460 x 270, large shapes and thick strokes, so that they read on a phone at half size.
#include <cmath>
#include <string>
#include <vector>

#include "Families.h"
#include "Shapes.h"

namespace assetgen {
namespace {

using namespace shapes;

// The card pictures place their parts at fixed pixels for this size, so changing it means moving
// them as well.
constexpr int kCardW = 460, kCardH = 270;

const Color kInk = rgb(0x141018);
const Color kGold = rgb(0xC8A050);
const Color kHighlight = rgb(0xFFE08A);
const Color kFingerSkin = rgb(0xF2C8A0);

// Paints a dark edge, a shaded rim and the face, each over the last. Every radius loses as much as
// its box is inset, so the corners stay concentric: with the card's 7 and 20 they are 20, 18 and
// 13. The inset must therefore stay below the radius.
void framedPanel(Canvas& c, Color face, Color rim, float inset, float radius) {
    float w = float(c.width()), h = float(c.height());
    roundRect(c, 0, 0, w, h, radius, shade(rim, 0.45f));
    roundRect(c, 2, 2, w - 2, h - 2, radius - 2,
              Paint::linear({0, 0}, shade(rim, 1.25f), {0, h}, shade(rim, 0.8f)));
    roundRect(c, inset, inset, w - inset, h - inset, radius - inset,
              Paint::linear({0, inset}, shade(face, 1.15f), {0, h - inset}, shade(face, 0.85f)));
}

// The common background of the card pictures; each one starts from a fresh copy and paints over
// it.
Canvas card() {
    Canvas c(kCardW, kCardH);
    framedPanel(c, rgb(0x1E2436), kGold, 7, 20);
    return c;
}

// A HUD button (the look of ui/button) centred at o.
void button(Canvas& c, Vec2 o, float size, Color face = rgb(0x3A5A9A), Color rim = kGold) {
    float h = size * 0.5f;
    roundRect(c, o.x - h, o.y - h, o.x + h, o.y + h, size * 0.19f, shade(rim, 0.45f));
    roundRect(c, o.x - h + 2, o.y - h + 2, o.x + h - 2, o.y + h - 2, size * 0.17f,
              Paint::linear({0, o.y - h}, shade(rim, 1.25f), {0, o.y + h}, shade(rim, 0.8f)));
    float i = size * 0.07f;
    roundRect(c, o.x - h + i, o.y - h + i, o.x + h - i, o.y + h - i, size * 0.13f,
              Paint::linear({0, o.y - h}, shade(face, 1.15f), {0, o.y + h}, shade(face, 0.85f)));
}

// ui/button under a colour, as the HUD tints it: each channel multiplied.
Color tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
}

// The move button: ui/button tinted green-teal (its label, "이동", is written over the card).
void moveButton(Canvas& c, Vec2 o, float size) {
    const Color tint = rgb(0x8FD18A);
    button(c, o, size, tinted(rgb(0x3A5A9A), tint), tinted(kGold, tint));
}

// A wide text button of the reward panel (ui/button), its word written over the card; a glowing
// frame says "this one".
void textButton(Canvas& c, Vec2 o, float w, float h, bool lit) {
    if (lit) {
        roundRect(c, o.x - w / 2 - 14, o.y - h / 2 - 14, o.x + w / 2 + 14, o.y + h / 2 + 14, 24,
                  withAlpha(kHighlight, 0.25f));
        roundRect(c, o.x - w / 2 - 8, o.y - h / 2 - 8, o.x + w / 2 + 8, o.y + h / 2 + 8, 20, kHighlight);
    }
    roundRect(c, o.x - w / 2, o.y - h / 2, o.x + w / 2, o.y + h / 2, 16, shade(kGold, 0.45f));
    roundRect(c, o.x - w / 2 + 3, o.y - h / 2 + 3, o.x + w / 2 - 3, o.y + h / 2 - 3, 14,
              Paint::linear({0, o.y - h / 2}, shade(kGold, 1.25f), {0, o.y + h / 2}, shade(kGold, 0.8f)));
    roundRect(c, o.x - w / 2 + 8, o.y - h / 2 + 8, o.x + w / 2 - 8, o.y + h / 2 - 8, 10,
              Paint::linear({0, o.y - h / 2}, shade(rgb(0x3A5A9A), 1.15f), {0, o.y + h / 2},
                            shade(rgb(0x3A5A9A), 0.85f)));
}

// A glowing ring that says "this one".
void highlight(Canvas& c, Vec2 o, float r) {
    // The faint band covers r + 1 to r + 11, and the solid ring, painted second, r - 2.5 to r +
    // 2.5. They overlap slightly, so no gap shows between ring and glow.
    ring(c, o, r + 6, 10, withAlpha(kHighlight, 0.25f));
    ring(c, o, r, 5, kHighlight);
}

// A pointing hand whose fingertip is at tip, the arm coming from below right.
void finger(Canvas& c, Vec2 tip, bool pressed = true) {
    // Everything hangs off the tip, so callers only say where the finger points. From there the
    // hand reaches 64 pixels to the right and 132 down before the arm's own radius, and may run
    // off the canvas.
    Vec2 base = tip + Vec2{34, 62};
    // Each dark capsule is followed by a skin-coloured one with a smaller radius, 3 pixels less
    // for the arm and 2 for the finger, which leaves an outline. The finger comes after the arm so
    // that its outline stays visible where they overlap.
    capsule(c, base + Vec2{4, 10}, base + Vec2{30, 70}, 25, 27, shade(kFingerSkin, 0.45f));
    capsule(c, base + Vec2{4, 10}, base + Vec2{30, 70}, 22, 24, kFingerSkin);
    capsule(c, tip, base, 9, 11, shade(kFingerSkin, 0.45f));
    capsule(c, tip, base, 7, 9, kFingerSkin);
    ellipse(c, tip + Vec2{2, 5}, 4, 6, -30, withAlpha(rgb(0xFFFFFF), 0.55f));
    if (pressed)
        for (int k = 0; k < 3; ++k) {
            // Three short strokes at 200, 235 and 270 degrees fan out on the side away from the
            // hand, starting 16 pixels from the tip so they do not touch it.
            Vec2 d = polar(200.0f + k * 35.0f);
            line(c, tip + d * 16, tip + d * 28, 4, kHighlight);
        }
}

// A bold arrow from a to b.
void arrow(Canvas& c, Vec2 a, Vec2 b, float width, Color col) {
    // a and b must differ, because the direction is divided by the distance between them.
    Vec2 d = b - a;
    float len = length(d);
    Vec2 u = d * (1 / len), n{-u.y, u.x};
    // The shaft ends where the head begins. For a width of 16 the head is 25.6 pixels long and
    // reaches 20.8 to each side.
    Vec2 neck = b - u * (width * 1.6f);
    // The ink version goes down first and is slightly larger, so it remains as a 2-pixel outline
    // along the shaft and a similar one around the head.
    line(c, a, neck, width + 4, kInk);
    polygon(c, {b + u * 3, neck + n * (width * 1.3f + 3), neck - n * (width * 1.3f + 3)}, kInk);
    line(c, a, neck, width, col);
    polygon(c, {b, neck + n * (width * 1.3f), neck - n * (width * 1.3f)}, col);
}

// A small knight figure (helmet, body, sword) standing at feet.
void knight(Canvas& c, Vec2 feet, float s) {
    Color steel = rgb(0xB8C0D0), dark = rgb(0x4A5468);
    line(c, feet + Vec2{-8 * s, 0}, feet + Vec2{-6 * s, -22 * s}, 7 * s, dark);
    line(c, feet + Vec2{8 * s, 0}, feet + Vec2{6 * s, -22 * s}, 7 * s, dark);
    roundRect(c, feet.x - 14 * s, feet.y - 52 * s, feet.x + 14 * s, feet.y - 18 * s, 6 * s, steel);
    circle(c, feet + Vec2{0, -64 * s}, 13 * s, steel);
    // The visor slit reaches further right than left, which makes the knight face the way the
    // sword points.
    rect(c, feet.x - 2 * s, feet.y - 70 * s, feet.x + 11 * s, feet.y - 62 * s, kInk);
    line(c, feet + Vec2{14 * s, -40 * s}, feet + Vec2{40 * s, -66 * s}, 5 * s, rgb(0xE8ECF4));
    line(c, feet + Vec2{10 * s, -34 * s}, feet + Vec2{20 * s, -44 * s}, 6 * s, kGold);
}

// from is the right end of the top line. Lines are 14 pixels apart and reach 46 pixels to the
// left, every second one only 32, for an uneven trail.
void speedLines(Canvas& c, Vec2 from, int n) {
    for (int k = 0; k < n; ++k)
        line(c, from + Vec2{0, float(k) * 14}, from + Vec2{-46.0f + float(k % 2) * 14, float(k) * 14}, 5,
             withAlpha(rgb(0xE8ECF4), 0.8f));
}

void swordGlyph(Canvas& c, Vec2 o, float s) {
    line(c, o + Vec2{-18 * s, 18 * s}, o + Vec2{18 * s, -18 * s}, 8 * s, rgb(0xE8ECF4));
    // The guard crosses the lower end of the blade at a right angle.
    line(c, o + Vec2{-20 * s, 6 * s}, o + Vec2{-6 * s, 20 * s}, 7 * s, kGold);
}

void coin(Canvas& c, Vec2 o, float r) {
    circle(c, o, r, Paint::linear(o - Vec2{r, r}, rgb(0xFFE890), o + Vec2{r, r}, rgb(0xC08A20)));
    ring(c, o, r * 0.75f, r * 0.12f, rgb(0xB07818));
    // The turn of -90 degrees sets the star's first point upright.
    polygon(c, star(o, 5, r * 0.42f, r * 0.2f, -90), rgb(0xFFF0B0));
}

// A horizontal gauge with a fill of 0..1.
void gauge(Canvas& c, float x0, float y0, float x1, float y1, float fill, Color col) {
    float r = (y1 - y0) * 0.5f;
    roundRect(c, x0, y0, x1, y1, r, kInk);
    roundRect(c, x0 + 3, y0 + 3, x1 - 3, y1 - 3, r - 3, rgb(0x2A2030));
    // The bar's length is a share of the space inside the 3-pixel border. The fill must be large
    // enough to keep the bar at least as wide as it is high, or the rounded ends no longer fit.
    roundRect(c, x0 + 3, y0 + 3, x0 + 3 + (x1 - x0 - 6) * fill, y1 - 3, r - 3, col);
}

// A standing gauge with a fill of 0..1, rising from the bottom.
void risingGauge(Canvas& c, float x0, float y0, float x1, float y1, float fill, Color col) {
    float r = (x1 - x0) * 0.5f;
    roundRect(c, x0, y0, x1, y1, r, kInk);
    roundRect(c, x0 + 3, y0 + 3, x1 - 3, y1 - 3, r - 3, rgb(0x2A2030));
    roundRect(c, x0 + 3, y1 - 3 - (y1 - y0 - 6) * fill, x1 - 3, y1 - 3, r - 3, col);
}

void rays(Canvas& c, Vec2 o, float r0, float r1, int n, Color col) {
    for (int k = 0; k < n; ++k) {
        // Spreads the rays evenly, starting straight up: 12 rays stand 30 degrees apart.
        Vec2 d = polar(float(k) * 360.0f / float(n) - 90);
        line(c, o + d * r0, o + d * r1, 6, col);
    }
}

// ---- the battle round's pictures -----------------------------------------------------------------

Canvas moveButtonPress() {
    Canvas c = card();
    knight(c, {118, 200}, 1.3f);
    speedLines(c, {78, 110}, 4);
    arrow(c, {150, 120}, {230, 120}, 16, kHighlight);
    moveButton(c, {340, 140}, 130);
    highlight(c, {340, 140}, 84);
    finger(c, {388, 192});
    return c;
}

Canvas moveButtonHold() {
    Canvas c = card();
    // The range gauge of the move panel with its marker, and the button held, then let go.
    gauge(c, 34, 52, 300, 78, 0.7f, rgb(0x7AD0FF));
    polygon(c, star({220, 65}, 5, 20, 9, -90), rgb(0xFFE060));
    arrow(c, {60, 108}, {220, 108}, 12, kHighlight);
    moveButton(c, {330, 175}, 120);
    highlight(c, {330, 175}, 78);
    finger(c, {378, 222}, false);
    // Held: a ring of dots around the fingertip; let go: the arrow up from it.
    for (int k = 0; k < 8; ++k) circle(c, Vec2{378, 222} + polar(float(k) * 45, 26), 4, kHighlight);
    arrow(c, {120, 240}, {120, 160}, 12, rgb(0x8AE08A));
    return c;
}

Canvas parryButton() {
    Canvas c = card();
    // The parry button (its word written over the card) lit, and the full gauge right of it, which
    // the arrow points at.
    rays(c, {140, 135}, 96, 122, 12, kHighlight);
    button(c, {140, 135}, 150, rgb(0x4A7AB8));
    risingGauge(c, 232, 62, 252, 208, 1.0f, rgb(0x7AD0FF));
    arrow(c, {318, 135}, {264, 135}, 12, kHighlight);
    // The enemy's raised blade: the moment to press.
    line(c, {360, 40}, {410, 110}, 10, rgb(0xE8ECF4));
    line(c, {348, 62}, {372, 30}, 9, rgb(0x8A5A30));
    circle(c, {400, 220}, 30, rgb(0xB04040));
    finger(c, {196, 196});
    return c;
}

Canvas rewardTimingButtons() {
    Canvas c = card();
    button(c, {130, 130}, 130);
    coin(c, {130, 130}, 38);
    highlight(c, {130, 130}, 84);
    rays(c, {130, 130}, 100, 118, 10, kHighlight);
    // A duller face and no ring or rays set this button apart from the highlighted one on the
    // left.
    button(c, {330, 130}, 130, rgb(0x3A4A6A));
    circle(c, {330, 130}, 36, Paint::radial({322, 120}, 40, rgb(0xB8FFB0), rgb(0x2A8A3A)));
    // An arrow pointing up, mirrored about x = 330.
    polygon(c, {{330, 104}, {350, 130}, {338, 130}, {338, 156}, {322, 156}, {322, 130}, {310, 130}},
            rgb(0xFFFFFF));
    gauge(c, 60, 222, 200, 240, 0.55f, kHighlight);
    finger(c, {140, 150});
    return c;
}

Canvas videoButton() {
    Canvas c = card();
    // The video (a screen with a play mark) leads to a second roulette.
    roundRect(c, 40, 40, 210, 160, 14, kInk);
    roundRect(c, 48, 48, 202, 152, 10, rgb(0x2A4070));
    polygon(c, {{108, 72}, {108, 128}, {152, 100}}, rgb(0xFFFFFF));
    arrow(c, {222, 100}, {282, 100}, 14, kHighlight);
    circle(c, {360, 110}, 70, kInk);
    for (int k = 0; k < 6; ++k) {
        float a = float(k) * 60;
        std::vector<Vec2> wedge{{360, 110}};
        for (int s = 0; s <= 6; ++s) wedge.push_back(Vec2{360, 110} + polar(a + float(s) * 10, 64));
        polygon(c, wedge, k % 2 ? rgb(0xC8A050) : rgb(0x3A5A9A));
    }
    circle(c, {360, 110}, 12, kGold);
    polygon(c, {{360, 30}, {348, 12}, {372, 12}}, rgb(0xE04040));
    // The panel's "광고 보상" button (its word written over the card) that starts it.
    textButton(c, {125, 228}, 170, 52, true);
    finger(c, {200, 250});
    return c;
}

// One of the reward panel's exits: its text button (the word written over the card), lit and pressed,
// over a small row of the panel's four buttons in which its place (`at`: 1 main screen, 2 replay,
// 3 next round) is lit too.
Canvas exitButton(int at) {
    Canvas c = card();
    textButton(c, {230, 105}, 280, 96, true);
    for (int k = 0; k < 4; ++k) {
        const float x = 95 + float(k) * 90;
        roundRect(c, x - 36, 206, x + 36, 234, 8, k == at ? kHighlight : shade(kGold, 0.45f));
        roundRect(c, x - 32, 210, x + 32, 230, 6, k == at ? rgb(0x5A7ABA) : rgb(0x2A3450));
    }
    finger(c, {358, 146});
    return c;
}

// ---- the boss round's pictures -------------------------------------------------------------------

Vec2 gridCell(int i) {
    // Cells count from 0 to 8, row by row from the top left. Cell 5 is column 2, row 1, so its
    // centre is (310, 135).
    return {150.0f + float(i % 3) * 80, 55.0f + float(i / 3) * 80};
}

Canvas bossGridTrace() {
    Canvas c = card();
    for (int i = 0; i < 9; ++i) {
        Vec2 o = gridCell(i);
        roundRect(c, o.x - 28, o.y - 28, o.x + 28, o.y + 28, 8, kInk);
        roundRect(c, o.x - 24, o.y - 24, o.x + 24, o.y + 24, 6,
                  Paint::linear(o - Vec2{24, 24}, rgb(0x8A9AC8), o + Vec2{24, 24}, rgb(0x3A4A7A)));
    }
    // Runs down the diagonal and then up one cell. Every step leads to a neighbouring tile, so the
    // line crosses no cell that is not part of the path.
    std::vector<Vec2> path{gridCell(0), gridCell(4), gridCell(8), gridCell(5)};
    // The wide translucent stroke lies under the narrow solid one and gives it a glow; the white
    // dots come last to mark each visited cell.
    polyline(c, path, 16, withAlpha(kHighlight, 0.35f));
    polyline(c, path, 8, kHighlight);
    for (Vec2 p : path) circle(c, p, 10, rgb(0xFFFFFF));
    // Rests on the last cell of the path; keep the two in step.
    finger(c, gridCell(5));
    // The boss shows the path first (left), the player traces it (the finger).
    circle(c, {62, 80}, 34, rgb(0x8A3040));
    polygon(c, {{38, 56}, {46, 30}, {54, 52}}, rgb(0xE8ECF4));
    polygon(c, {{70, 52}, {78, 30}, {86, 56}}, rgb(0xE8ECF4));
    circle(c, {52, 80}, 5, kHighlight);
    circle(c, {72, 80}, 5, kHighlight);
    arrow(c, {62, 124}, {62, 200}, 10, kHighlight);
    return c;
}

Canvas bossBeaten() {
    Canvas c = card();
    // A crown for the beaten boss, then the reward panel's "메인 스크린" button (its word written over
    // the card).
    polygon(c, {{30, 170}, {30, 90}, {70, 130}, {100, 70}, {130, 130}, {170, 90}, {170, 170}},
            Paint::linear({30, 70}, rgb(0xFFE890), {170, 170}, rgb(0xC08A20)));
    rect(c, 30, 170, 170, 190, rgb(0xB07818));
    for (float x : {60.0f, 100.0f, 140.0f}) circle(c, {x, 180}, 6, rgb(0xE04040));
    arrow(c, {184, 135}, {226, 135}, 12, kHighlight);
    textButton(c, {332, 135}, 190, 80, true);
    finger(c, {426, 180});
    return c;
}

// ---- the hub's pictures ----------------------------------------------------------------------------

// A wide hub button (the battle and play buttons) centred at o.
void wideButton(Canvas& c, Vec2 o, float w, float h, Color face) {
    // Layered like button(), but with fixed rims of 3 and 9 pixels and fixed radii, since a share
    // of the size would differ between width and height.
    roundRect(c, o.x - w / 2, o.y - h / 2, o.x + w / 2, o.y + h / 2, 18, shade(kGold, 0.45f));
    roundRect(c, o.x - w / 2 + 3, o.y - h / 2 + 3, o.x + w / 2 - 3, o.y + h / 2 - 3, 16,
              Paint::linear({0, o.y - h / 2}, shade(kGold, 1.25f), {0, o.y + h / 2}, shade(kGold, 0.8f)));
    roundRect(c, o.x - w / 2 + 9, o.y - h / 2 + 9, o.x + w / 2 - 9, o.y + h / 2 - 9, 12,
              Paint::linear({0, o.y - h / 2}, shade(face, 1.15f), {0, o.y + h / 2}, shade(face, 0.85f)));
}

Canvas hubBattleButton() {
    Canvas c = card();
    roundRect(c, 88, 63, 412, 217, 26, withAlpha(kHighlight, 0.25f));
    roundRect(c, 92, 67, 408, 213, 24, Paint(shade(kGold, 0.45f)));
    wideButton(c, {250, 140}, 300, 130, rgb(0xE0902A));
    // The crossed swords at the left as on the hub; the word "BATTLE" is written over the card.
    for (float s : {-1.0f, 1.0f}) {
        line(c, {160 - 26 * s, 168}, {160 + 26 * s, 112}, 9, rgb(0xE8ECF4));
        line(c, {160 - 30 * s, 156}, {160 - 14 * s, 170}, 8, kGold);
    }
    finger(c, {384, 196});
    return c;
}

Canvas hubPlayButton() {
    Canvas c = card();
    // The armed play button of the tutorial panel, with the reward it counted up.
    coin(c, {80, 80}, 30);
    gauge(c, 120, 68, 220, 92, 1.0f, rgb(0xFFE060));
    // Its word ("출전!") is written over the card.
    wideButton(c, {260, 170}, 260, 110, rgb(0x3A8A4A));
    finger(c, {372, 208});
    arrow(c, {160, 110}, {200, 140}, 10, kHighlight);
    return c;
}

Canvas hubRoundButton() {
    Canvas c = card();
    // The tutorial round's button, its lock opened by the tutorial, and a press on it.
    button(c, {230, 135}, 150, rgb(0x3A4A7A));
    polygon(c, star({230, 135}, 5, 46, 20, -90), rgb(0xFFE060));
    // A half circle turned by 20 degrees: its left end reaches into the lock's body, while the
    // right one stays above it, so the lock looks open. The body is drawn next and covers the left
    // end.
    arc(c, {120, 92}, 20, -200, -20, 9, rgb(0xB8BCC8));
    roundRect(c, 92, 96, 148, 140, 8, Paint::linear({0, 96}, rgb(0xF0C850), {0, 140}, rgb(0xB08020)));
    arrow(c, {150, 118}, {190, 126}, 8, kHighlight);
    rays(c, {230, 135}, 92, 112, 10, kHighlight);
    finger(c, {244, 156});
    return c;
}

// ---- the attack hint -------------------------------------------------------------------------------

Canvas hintSwipe() {
    Canvas c(360, 170);
    // Samples an arch in 21 points: x goes from 30 to 320, while y rises from 130 to 60 in the
    // middle and returns.
    std::vector<Vec2> slash;
    for (int k = 0; k <= 20; ++k) {
        float t = float(k) / 20;
        slash.push_back({30 + t * 290, 130 - std::sin(t * 3.14159f) * 70});
    }
    polyline(c, slash, 26, withAlpha(rgb(0xFFFFFF), 0.3f));
    polyline(c, slash, 12, rgb(0xE8ECF4));
    // Starting three points before the end makes the head follow the curve's final slope. The
    // indices here and below rely on the 21 points above.
    arrow(c, slash[17], slash[20] + Vec2{12, 8}, 12, rgb(0xE8ECF4));
    swordGlyph(c, {60, 60}, 1.4f);
    // Point 12 lies just past the top of the arch, at about (204, 63), so the finger is shown in
    // mid-swipe.
    finger(c, slash[12], false);
    return c;
}

Canvas dialogueBox() {
    Canvas c(620, 230);
    framedPanel(c, rgb(0x1A1E2C), kGold, 6, 18);
    roundRect(c, 8, 8, 612, 14, 3, withAlpha(rgb(0xFFFFFF), 0.15f));
    // Must follow all the drawing, so that the panel, rim and highlight fade together.
    c.multiplyAlpha(0.94f);
    return c;
}

// "Tap to continue": a small gold arrow pointing down, for the corner of the box.
Canvas continueArrow() {
    Canvas c(44, 40);
    polygon(c, {{3, 5}, {41, 5}, {22, 37}}, kInk);
    polygon(c, {{8, 8}, {36, 8}, {22, 31}}, Paint::linear({0, 8}, kHighlight, {0, 31}, shade(kGold, 1.1f)));
    line(c, {11, 10}, {33, 10}, 2, withAlpha(rgb(0xFFFFFF), 0.6f));
    return c;
}

// "Press here": a glowing frame laid around the pointed control, nine-sliced (48 px at each edge) so
// that it takes the control's size. The gold band's inner edge is 16 px in from the image's edge (12 px
// round at the corners): a control whose rect lies 20 px inside the frame's keeps clear of it, corners
// and all.
void roundFrame(Canvas& c, float inset, float radius, float width, const Paint& paint) {
    const float w = float(c.width()), h = float(c.height());
    const Vec2 centre{w / 2, h / 2}, half{w / 2 - inset - radius, h / 2 - inset - radius};
    c.fillSdf(0, 0, w, h,
              [&](Vec2 p) {
                  Vec2 q{std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
                  Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                  return std::fabs(length(m) + std::min(std::max(q.x, q.y), 0.0f) - radius) - width / 2;
              },
              paint);
}

Canvas pressRing() {
    Canvas c(100, 100);
    roundFrame(c, 11, 17, 10, kInk);
    roundFrame(c, 11, 17, 6, Paint::linear({0, 6}, shade(kHighlight, 1.1f), {0, 94}, shade(kGold, 1.15f)));
    roundFrame(c, 9, 19, 1.5f, withAlpha(rgb(0xFFFFFF), 0.45f));
    c.glow(kHighlight, 4, 0.8f);
    return c;
}

// The hand beside the pointed control: the finger of the cards, its arm coming from `arm` (a direction
// on screen, y down), its tip at `tip` of a canvas of the given size. TutorialGuide puts the tip at the
// frame's edge on that side (its table of hands has the same sizes and tips).
Canvas pressHand(int w, int h, Vec2 tip, Vec2 arm) {
    Canvas c(w, h);
    constexpr float kScale = 0.85f;
    // The cards' finger has its arm along (34, 62); turn and scale that hand.
    const float turn = std::atan2(arm.y, arm.x) - std::atan2(62.0f, 34.0f);
    auto at = [&](Vec2 v) {
        const float cs = std::cos(turn), sn = std::sin(turn);
        return tip + Vec2{(v.x * cs - v.y * sn) * kScale, (v.x * sn + v.y * cs) * kScale};
    };
    const Vec2 base = at({34, 62}), wrist = at({38, 72}), palm = at({64, 132});
    const float k = kScale;
    capsule(c, wrist, palm, 25 * k, 27 * k, shade(kFingerSkin, 0.45f));
    capsule(c, wrist, palm, 22 * k, 24 * k, kFingerSkin);
    capsule(c, tip, base, 9 * k, 11 * k, shade(kFingerSkin, 0.45f));
    capsule(c, tip, base, 7 * k, 9 * k, kFingerSkin);
    ellipse(c, at({2, 5}), 4 * k, 6 * k, -30 + turn * 180 / 3.14159265f, withAlpha(rgb(0xFFFFFF), 0.55f));
    return c;
}

}  // namespace

void generateTutorial(AssetWriter& out) {
    out.sprite("tutorial/continue_arrow", continueArrow());
    out.sprite("tutorial/press_ring", pressRing());
    // The hand below the control points up, above it down, at its right left, at its left right.
    out.sprite("tutorial/press_hand_below", pressHand(62, 160, {12, 12}, {0.25f, 1}));
    out.sprite("tutorial/press_hand_above", pressHand(76, 158, {12, 146}, {0.25f, -1}));
    out.sprite("tutorial/press_hand_right", pressHand(158, 76, {12, 12}, {1, 0.25f}));
    out.sprite("tutorial/press_hand_left", pressHand(161, 62, {148, 12}, {-1, 0.25f}));
    out.sprite("tutorial/dialogue_box", dialogueBox());
    out.sprite("tutorial/hint_swipe", hintSwipe());
    out.sprite("tutorial/battle_move", moveButtonPress());
    out.sprite("tutorial/battle_move_hold", moveButtonHold());
    out.sprite("tutorial/battle_parry", parryButton());
    out.sprite("tutorial/battle_reward_timing", rewardTimingButtons());
    out.sprite("tutorial/battle_video", videoButton());
    out.sprite("tutorial/battle_main_menu", exitButton(1));
    out.sprite("tutorial/battle_replay", exitButton(2));
    out.sprite("tutorial/battle_next_round", exitButton(3));
    out.sprite("tutorial/boss_trace", bossGridTrace());
    out.sprite("tutorial/boss_main_menu", bossBeaten());
    out.sprite("tutorial/hub_battle", hubBattleButton());
    out.sprite("tutorial/hub_play", hubPlayButton());
    out.sprite("tutorial/hub_round", hubRoundButton());
}

}  // namespace assetgen
