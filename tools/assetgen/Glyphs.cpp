// Hints for keys and gamepads: a key cap to print a key's name on, the gamepad's cursor ring.
#include "Families.h"
#include "Shapes.h"

namespace assetgen {
namespace {

using namespace shapes;

Canvas keyCap() {
    Canvas c(48, 48);
    roundRect(c, 1, 3, 47, 47, 9, rgb(0x3A2A1A));
    roundRect(c, 3, 5, 45, 45, 7, Paint::linear({0, 5}, rgb(0xB8A888), {0, 45}, rgb(0x8A7A60)));
    roundRect(c, 3, 1, 45, 39, 7, rgb(0x3A2A1A));
    roundRect(c, 5, 3, 43, 37, 6, Paint::linear({0, 3}, rgb(0xFFF8E8), {0, 37}, rgb(0xE8DCC0)));
    return c;
}

Canvas cursorRing(bool held) {
    Canvas c(128, 128);
    const Color gold = rgb(0xFFD860);
    circle(c, {64, 64}, 62, Paint::radial({64, 64}, 62, withAlpha(gold, 0), withAlpha(gold, held ? 0.55f : 0.3f)));
    ring(c, {64, 64}, 50, 7, rgb(0x3A2A1A));
    ring(c, {64, 64}, 50, 4, held ? rgb(0xFFF0A0) : gold);
    for (int k = 0; k < 4; ++k) {  // four notches, as a sight has them
        Xf xf = Xf::translate(64, 64) * Xf::rotate(45.0f + 90.0f * k);
        polygon(c, transformed(xf, {{-5, -62}, {5, -62}, {0, -52}}), held ? rgb(0xFFF0A0) : gold);
    }
    return c;
}

// A face button of a gamepad: a coloured disc with a rim; its letter is printed on it by the game.
Canvas padButton(Color face) {
    Canvas c(48, 48);
    circle(c, {24, 25}, 23, rgb(0x1A1410));
    circle(c, {24, 24}, 21, Paint::linear({0, 3}, shade(face, 1.3f), {0, 45}, shade(face, 0.75f)));
    ellipse(c, {24, 14}, 12, 5, 0, withAlpha(rgb(0xFFFFFF), 0.3f));
    return c;
}

// The d-pad with its right arm lit (the move button's direction).
Canvas dpadRight() {
    Canvas c(48, 48);
    const Color body = rgb(0x2A2A34), lit = rgb(0xFFD860);
    roundRect(c, 16, 2, 32, 46, 4, body);
    roundRect(c, 2, 16, 46, 32, 4, body);
    polygon(c, {{34, 17}, {45, 24}, {34, 31}}, lit);
    circle(c, {24, 24}, 4, shade(body, 1.4f));
    return c;
}

Canvas padStart() {
    Canvas c(64, 32);
    roundRect(c, 0, 0, 64, 32, 16, rgb(0x1A1410));
    roundRect(c, 2, 2, 62, 30, 14, Paint::linear({0, 2}, rgb(0x5A5A68), {0, 30}, rgb(0x34343E)));
    return c;
}

}  // namespace

void generateGlyphs(AssetWriter& out) {
    out.sprite("ui/pad_a", padButton(rgb(0x3AA050)));
    out.sprite("ui/pad_b", padButton(rgb(0xC83A3A)));
    out.sprite("ui/pad_x", padButton(rgb(0x3A6AC8)));
    out.sprite("ui/pad_dpad_right", dpadRight());
    out.sprite("ui/pad_start", padStart());
    out.sprite("ui/key_cap", keyCap());
    out.sprite("ui/pad_cursor", cursorRing(false));
    out.sprite("ui/pad_cursor_held", cursorRing(true));
}

}  // namespace assetgen
