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

}  // namespace

void generateGlyphs(AssetWriter& out) {
    out.sprite("ui/key_cap", keyCap());
    out.sprite("ui/pad_cursor", cursorRing(false));
    out.sprite("ui/pad_cursor_held", cursorRing(true));
}

}  // namespace assetgen
