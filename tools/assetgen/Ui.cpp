// Interface pieces: 9-slice panels, bars, icons, knight portraits and the title crest.
#include <string>
#include <vector>

#include "Families.h"
#include "Shapes.h"

namespace assetgen {
namespace {

using namespace shapes;

// Each layer is drawn smaller over the last: dark edge, rim, then face. The radius shrinks by the
// same amount as the rectangle, so the corners stay concentric: inset 8 and radius 22 leave the
// face a radius of 14. Keep inset above 2, or the face covers the rim, and below radius, or the
// face corner has no positive radius left.
void panel(Canvas& c, Color face, Color rim, float inset, float radius) {
    float w = float(c.width()), h = float(c.height());
    roundRect(c, 0, 0, w, h, radius, shade(rim, 0.45f));
    roundRect(c, 2, 2, w - 2, h - 2, radius - 2,
              Paint::linear({0, 0}, shade(rim, 1.25f), {0, h}, shade(rim, 0.8f)));
    roundRect(c, inset, inset, w - inset, h - inset, radius - inset,
              Paint::linear({0, inset}, shade(face, 1.15f), {0, h - inset}, shade(face, 0.85f)));
    // A faint gloss strip 4 pixels high, starting 2 pixels inside the face so that it doesn't
    // touch the rim. With inset 6 it runs from y = 8 to y = 12.
    roundRect(c, inset + 2, inset + 2, w - inset - 2, inset + 6, 2, withAlpha(rgb(0xFFFFFF), 0.18f));
}

// Takes a drawing function, so every icon gets the same 64 pixel canvas and the same dark edge.
// The outline comes after draw because it has to follow the finished shape.
Canvas icon(auto draw) {
    Canvas c(64, 64);
    draw(c);
    c.outline(rgb(0x141018), 1.5f);
    return c;
}

void speaker(Canvas& c, bool on) {
    polygon(c, {{12, 24}, {22, 24}, {34, 12}, {34, 52}, {22, 40}, {12, 40}}, rgb(0xE8E8F0));
    if (on) {
        // Both sound waves share the centre (34, 32), the middle of the cone's open side, and span
        // 45 degrees either way from the horizontal.
        arc(c, {34, 32}, 10, -45, 45, 3.5f, rgb(0xE8E8F0));
        arc(c, {34, 32}, 18, -45, 45, 3.5f, rgb(0xE8E8F0));
    } else {
        line(c, {40, 22}, {56, 42}, 5, rgb(0xE04040));
        line(c, {56, 22}, {40, 42}, 5, rgb(0xE04040));
    }
}

void phone(Canvas& c, bool on) {
    roundRect(c, 22, 10, 42, 54, 4, rgb(0xE8E8F0));
    roundRect(c, 25, 15, 39, 46, 1.5f, rgb(0x3A4A6A));
    if (on) {
        for (int s = -1; s <= 1; s += 2) {
            // Angle 0 points right and 180 left, so the left arcs mirror the right ones around
            // 180: 145 to 215 against -35 to 35. The outer pair has a narrower sweep, and its
            // radius of 24 reaches x = 8 and x = 56, still inside the icon.
            arc(c, {32, 32}, 17, s > 0 ? -35 : 145, s > 0 ? 35 : 215, 3, rgb(0xE8E8F0));
            arc(c, {32, 32}, 24, s > 0 ? -30 : 150, s > 0 ? 30 : 210, 3, rgb(0xE8E8F0));
        }
    } else {
        line(c, {12, 12}, {52, 52}, 5, rgb(0xE04040));
    }
}

}  // namespace

void generateUi(AssetWriter& out) {
    {
        Canvas b(96, 96);
        panel(b, rgb(0x3A5A9A), rgb(0xC8A050), 6, 18);
        out.sprite("ui/button", b);
        Canvas p(96, 96);
        // Size and corner radius match the normal button, so swapping the two sprites doesn't
        // change the outline. The pressed look comes from darker colours, a rim one pixel wider
        // and the black tint over the result.
        panel(p, rgb(0x2A4070), rgb(0x9A7A40), 7, 18);
        p.tint(rgb(0x000000), 0.15f);
        out.sprite("ui/button_pressed", p);
        Canvas pn(128, 128);
        panel(pn, rgb(0x2A2A3A), rgb(0x8A6A3A), 8, 22);
        out.sprite("ui/panel", pn);
        Canvas frame(256, 32);
        // Each radius is half the height of its own rectangle (32, 28 and 22 give 16, 14 and 11),
        // which makes the ends full half circles. Change a height and its radius has to follow.
        roundRect(frame, 0, 0, 256, 32, 16, rgb(0x1A1420));
        roundRect(frame, 2, 2, 254, 30, 14, rgb(0xC8A050));
        roundRect(frame, 5, 5, 251, 27, 11, rgb(0x2A2030, 0.9f));
        out.sprite("ui/bar_frame", frame);
        Canvas fill(256, 32);
        // White to light grey has no hue, so the bar's colour has to come from whoever draws the
        // sprite.
        roundRect(fill, 0, 0, 256, 32, 16, Paint::linear({0, 0}, rgb(0xFFFFFF), {0, 32}, rgb(0xC8C8C8)));
        roundRect(fill, 6, 4, 250, 11, 4, withAlpha(rgb(0xFFFFFF), 0.9f));
        out.sprite("ui/bar_fill", fill);
        // The same two standing up, for a gauge that rises (the parry gauge beside its button).
        Canvas frameV(32, 256);
        roundRect(frameV, 0, 0, 32, 256, 16, rgb(0x1A1420));
        roundRect(frameV, 2, 2, 30, 254, 14, rgb(0xC8A050));
        roundRect(frameV, 5, 5, 27, 251, 11, rgb(0x2A2030, 0.9f));
        out.sprite("ui/bar_frame_vertical", frameV);
        Canvas fillV(32, 256);
        // The gradient runs along x here, across the narrow side, as it ran along y in the flat
        // bar. The highlight moves the same way, from y 4 to 11 there to x 4 to 11 here.
        roundRect(fillV, 0, 0, 32, 256, 16, Paint::linear({0, 0}, rgb(0xFFFFFF), {32, 0}, rgb(0xC8C8C8)));
        roundRect(fillV, 4, 6, 11, 250, 4, withAlpha(rgb(0xFFFFFF), 0.9f));
        out.sprite("ui/bar_fill_vertical", fillV);
        Canvas white(4, 4);
        white.clear(rgb(0xFFFFFF));
        out.sprite("ui/white", white);
        Canvas dot(16, 16);
        circle(dot, {8, 8}, 7, rgb(0x1A1420));
        // The gradient centre sits 1.5 pixels up and left of the dot's centre, which puts the
        // light at the top left. The smaller radius leaves a dark rim 1.5 pixels wide.
        circle(dot, {8, 8}, 5.5f, Paint::radial({6.5f, 6.5f}, 6, rgb(0xFFFFFF), rgb(0xC0C0C0)));
        out.sprite("ui/minimap_dot", dot);
    }
    out.sprite("ui/icon_gold", icon([](Canvas& c) {
                   circle(c, {32, 32}, 26, Paint::linear({10, 10}, rgb(0xFFE890), {54, 54}, rgb(0xC08A20)));
                   ring(c, {32, 32}, 20, 3, rgb(0xB07818));
                   // The -90 turns the star so a point faces straight up, because y grows downward
                   // on the canvas.
                   polygon(c, star({32, 32}, 5, 11, 5, -90), rgb(0xFFF0B0));
               }));
    out.sprite("ui/icon_diamond", icon([](Canvas& c) {
                   polygon(c, {{14, 24}, {24, 12}, {40, 12}, {50, 24}, {32, 54}},
                           Paint::linear({14, 12}, rgb(0xB8F4FF), {50, 54}, rgb(0x2A8AD8)));
                   // The translucent facets go over the full gem, so its gradient still shows
                   // through. The lower one starts at y = 24, the gem's widest line.
                   polygon(c, {{14, 24}, {50, 24}, {32, 54}}, withAlpha(rgb(0x3AA0E8), 0.7f));
                   polygon(c, {{24, 24}, {32, 12}, {40, 24}}, withAlpha(rgb(0xFFFFFF), 0.6f));
               }));
    out.sprite(
        "ui/icon_attribute", icon([](Canvas& c) {
            circle(c, {32, 32}, 26, Paint::radial({26, 24}, 30, rgb(0xB8FFB0), rgb(0x2A8A3A)));
            polygon(c, {{32, 12}, {48, 32}, {38, 32}, {38, 52}, {26, 52}, {26, 32}, {16, 32}}, rgb(0xFFFFFF));
        }));
    out.sprite("ui/icon_sound_on", icon([](Canvas& c) { speaker(c, true); }));
    out.sprite("ui/icon_sound_off", icon([](Canvas& c) { speaker(c, false); }));
    out.sprite("ui/icon_vibe_on", icon([](Canvas& c) { phone(c, true); }));
    out.sprite("ui/icon_vibe_off", icon([](Canvas& c) { phone(c, false); }));
    out.sprite("ui/icon_menu", icon([](Canvas& c) {
                   // Bars are 8 pixels high with a step of 13, which leaves gaps of 5: y 16 to 24,
                   // 29 to 37 and 42 to 50.
                   for (int k = 0; k < 3; ++k)
                       roundRect(c, 12, 16.0f + k * 13, 52, 24.0f + k * 13, 4, rgb(0xE8E8F0));
               }));
    out.sprite(
        "ui/icon_back", icon([](Canvas& c) {
            polygon(c, {{10, 32}, {30, 12}, {30, 24}, {54, 24}, {54, 40}, {30, 40}, {30, 52}}, rgb(0xE8E8F0));
        }));
    out.sprite(
        "ui/icon_lock", icon([](Canvas& c) {
            // The half circle ends at (20, 28) and (44, 28), where the two short lines carry it
            // down to y = 32. The body starts at y = 30 and is drawn afterwards, so it hides the
            // ends of the shackle.
            arc(c, {32, 28}, 12, -180, 0, 6, rgb(0xB8BCC8));
            line(c, {20, 28}, {20, 32}, 6, rgb(0xB8BCC8));
            line(c, {44, 28}, {44, 32}, 6, rgb(0xB8BCC8));
            roundRect(c, 12, 30, 52, 56, 5, Paint::linear({0, 30}, rgb(0xF0C850), {0, 56}, rgb(0xB08020)));
            circle(c, {32, 40}, 4, rgb(0x3A2A10));
            rect(c, 30.5f, 41, 33.5f, 49, rgb(0x3A2A10));
        }));
    {  // the roulette's "nothing" face: an empty, sunken slot with a dash, no symbol that reads as a lock
        Canvas c(64, 64);
        roundRect(c, 6, 6, 58, 58, 10, rgb(0x141018));
        // Dark at the top and lighter below, the reverse of the face in panel(), which is what
        // makes the slot look pressed in. The strip drawn next adds the shadow under its upper
        // edge.
        roundRect(c, 8, 8, 56, 56, 8, Paint::linear({0, 8}, rgb(0x1E1A26), {0, 56}, rgb(0x3A3446)));
        roundRect(c, 8, 8, 56, 12, 4, withAlpha(rgb(0x000000), 0.35f));
        for (int k = 0; k < 4; ++k) {  // a faint dashed rim, the shape of a slot waiting for a prize
            // Dashes start at 12, 23, 34 and 45 and are 6 long, so gaps are 5 and the last ends at
            // 51, short of the rounded corners. One value serves all four sides because the slot
            // is square.
            float a = 12 + k * 11.0f;
            line(c, {a, 10.5f}, {a + 6, 10.5f}, 1.5f, withAlpha(rgb(0x8A8498), 0.6f));
            line(c, {a, 53.5f}, {a + 6, 53.5f}, 1.5f, withAlpha(rgb(0x8A8498), 0.6f));
            line(c, {10.5f, a}, {10.5f, a + 6}, 1.5f, withAlpha(rgb(0x8A8498), 0.6f));
            line(c, {53.5f, a}, {53.5f, a + 6}, 1.5f, withAlpha(rgb(0x8A8498), 0.6f));
        }
        capsule(c, {22, 32}, {42, 32}, 3.5f, 3.5f, rgb(0xB8B4C4));
        out.sprite("ui/roulette_none", c);
    }
    {  // the disc a boss cube's place in the pattern is written on
        Canvas c(48, 48);
        circle(c, {24, 24}, 23, rgb(0x141018));
        // The gradient starts and ends at the top and bottom of this disc, 24 - 21 = 3 and 24 + 21
        // = 45, so its whole colour range is used.
        circle(c, {24, 24}, 21, Paint::linear({0, 3}, rgb(0xFFE890), {0, 45}, rgb(0xB07818)));
        circle(c, {24, 24}, 17.5f, Paint::linear({0, 6}, rgb(0x8A2A34), {0, 42}, rgb(0x4A1220)));
        ellipse(c, {24, 14}, 11, 4, 0, withAlpha(rgb(0xFFFFFF), 0.16f));
        out.sprite("ui/order_badge", c);
    }
    out.sprite("ui/icon_star", icon([](Canvas& c) {
                   // The centre is at y = 34, not 32, because a five-pointed star reaches less far
                   // down than up: 28 above the centre, but 28 * cos(36) or about 22.7 below. It
                   // therefore fills y 6 to about 57.
                   polygon(c, star({32, 34}, 5, 28, 12, -90),
                           Paint::linear({10, 8}, rgb(0xFFF4A0), {54, 60}, rgb(0xE0A020)));
               }));
    for (int u = 0; u < 6; ++u) {
        Canvas c(64, 64);
        // Indexed by u, so it needs an entry for each pass of the loop; raising the loop's limit
        // means adding a colour here.
        const int plate[] = {0x6A5A48, 0x3A5AA0, 0x2E6A48, 0x8A2A34, 0x3A58B8, 0x4A2A70};
        circle(c, {32, 32}, 31, rgb(0x1A1420));
        circle(c, {32, 32}, 29, Paint::radial({26, 22}, 40, shade(rgb(plate[u]), 1.4f), rgb(plate[u])));
        HumanoidLook look = knightLook(u);
        // Only the figure itself should show on the small plate, so the extras are switched off on
        // this local copy of the look.
        look.aura = {};
        look.weapon = Weapon::None;
        look.cape = false;
        look.shield = false;
        // The figure gets its own canvas because it must be cut to a circle before it is blended
        // over the plate.
        Canvas head(64, 64);
        HumanoidPose p;
        p.frontShoulder = 90, p.backShoulder = 90;
        // The anchor lies at y = 36 + 130 = 166, far below the 64 pixel canvas, so at scale 2 only
        // the upper part of the figure lands on it.
        drawHumanoid(head, look, p, {30, 36 + 65 * 2.0f}, 2.0f);
        // keep the bust inside the round plate
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float d = std::sqrt((x + 0.5f - 32) * (x + 0.5f - 32) + (y + 0.5f - 32) * (y + 0.5f - 32));
                Color px = head.get(x, y);
                // Full strength up to 28.5 pixels from the centre, nothing from 29.5 on, and a one
                // pixel ramp between for a smooth edge: at 29 the alpha is halved. Distances are
                // taken from pixel centres, hence the 0.5 above.
                px.a *= std::clamp(29.5f - d, 0.0f, 1.0f);
                c.blend(x, y, px, 1);
            }
        // Drawn after the bust so that it covers the cut edge.
        ring(c, {32, 32}, 29.5f, 2.5f, rgb(0xD8B050));
        out.sprite("ui/portrait_u" + std::to_string(u), c);
    }
    {  // the title crest: a shield with crossed swords under a crown, on a ribbon
        Canvas c(512, 256);
        for (int s = -1; s <= 1; s += 2) {
            // Each sword is modelled upright around the origin, then turned and moved to the
            // canvas centre; s gives the two mirrored tilts. They come first so that ribbon and
            // shield lie over the crossing.
            Xf xf = Xf::translate(256, 128) * Xf::rotate(s * 40.0f);
            polygon(c, transformed(xf, {{-6, -110}, {0, -124}, {6, -110}, {6, 60}, {-6, 60}}),
                    Paint::linear({200, 0}, rgb(0xF0F4FF), {312, 0}, rgb(0x9AA4B8)));
            polygon(c, transformed(xf, {{-26, 60}, {26, 60}, {26, 68}, {-26, 68}}), rgb(0xD8A838));
            polygon(c, transformed(xf, {{-4, 68}, {4, 68}, {4, 96}, {-4, 96}}), rgb(0x5A3A22));
            circle(c, xf({0, 100}), 7, rgb(0xD8A838));
        }
        polygon(c, {{60, 150}, {452, 150}, {480, 190}, {452, 230}, {60, 230}, {32, 190}}, rgb(0x6A1420));
        polygon(c, {{80, 158}, {432, 158}, {432, 222}, {80, 222}},
                Paint::linear({0, 158}, rgb(0xC83040), {0, 222}, rgb(0x8A1A28)));
        std::vector<Vec2> shield = {{196, 40}, {316, 40}, {316, 120}, {256, 176}, {196, 120}};
        // The gold pass has to come before the blue one, which fills the same outline on top of
        // it.
        polygon(c, shield, rgb(0xD8A838), 6);
        polygon(c, shield, Paint::linear({196, 40}, rgb(0x3A5AB0), {316, 176}, rgb(0x1A2A60)));
        polygon(c, {{252, 56}, {260, 56}, {260, 150}, {252, 150}}, rgb(0xD8A838));
        polygon(c, {{212, 92}, {300, 92}, {300, 100}, {212, 100}}, rgb(0xD8A838));
        polygon(
            c,
            {{210, 34}, {210, 8}, {226, 22}, {240, 2}, {256, 20}, {272, 2}, {286, 22}, {302, 8}, {302, 34}},
            Paint::linear({0, 2}, rgb(0xFFE890), {0, 34}, rgb(0xC08A20)));
        // The gems stand at x = 226, 256 and 286, under the three inner dips of the crown's edge.
        for (int k = 0; k < 3; ++k) circle(c, {226.0f + k * 30, 28}, 4, rgb(0xD02040));
        c.outline(rgb(0x141018), 2.5f);
        out.sprite("ui/logo", c);
    }
}

}  // namespace assetgen
