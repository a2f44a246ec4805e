// Battle effects: missiles, impacts, status marks and explosions, a few frames each.
#include <cmath>
#include <string>
#include <vector>

#include "Families.h"
#include "Rng.h"
#include "Shapes.h"

namespace assetgen {
namespace {

using namespace shapes;

// Paints the battle effects and writes them as single sprites under "fx/". Animated effects go
// through sequence, which makes a fresh canvas per frame and calls the effect's lambda with the
// frame index and a progress t from 0 to 1; the effects grow, move and fade by t, or vary by the
// index. Glows use soft, whose colour runs out to zero alpha at the radius, and rays use
// burstRays. Random effects build their generator inside the lambda, so the seed decides whether
// frames share one layout or each get a new one.
Paint soft(Vec2 o, float r, Color c) {
    return Paint::radial(o, r, c, withAlpha(c, 0));
}

// Spreads n rays evenly over the circle, beginning at rot degrees, each tapering from w at r0 to
// 0.3 at r1. Ray 1 of 12 with rot 7 points at 37 degrees. With n = 0 the loop does not run, so
// nothing is divided by zero.
void burstRays(Canvas& c, Vec2 o, int n, float r0, float r1, float w, Color col, float rot) {
    for (int i = 0; i < n; ++i) {
        float a = rot + i * 360.0f / n;
        capsule(c, o + polar(a, r0), o + polar(a, r1), w, 0.3f, col);
    }
}

// With n = 4, t takes the values 0, 1/3, 2/3 and 1. The max keeps a single-frame effect from
// dividing by zero and gives it t = 0. The frame number becomes the suffix of the sprite name,
// counted from 0.
void sequence(AssetWriter& out, const std::string& name, int n, int w, int h, auto draw) {
    for (int i = 0; i < n; ++i) {
        Canvas c(w, h);
        draw(c, i, float(i) / std::max(1, n - 1));
        out.sprite("fx/" + name + "_" + std::to_string(i), c);
    }
}

}  // namespace

void generateFx(AssetWriter& out) {
    {  // arrow, pointing right
        Canvas c(48, 12);
        line(c, {6, 6}, {38, 6}, 2.2f, rgb(0x8A6238));
        polygon(c, {{36, 1.5f}, {47, 6}, {36, 10.5f}, {38, 6}}, rgb(0xB8C0C8));
        polygon(c, {{1, 2}, {9, 5}, {9, 7}, {1, 10}, {4, 6}}, rgb(0xE8E0D0));
        c.outline(rgb(0x141018), 1);
        out.sprite("fx/arrow", c);
    }
    sequence(out, "fireball", 4, 48, 48, [](Canvas& c, int i, float) {
        Vec2 o{30, 24};
        circle(c, {22, 24}, 20, soft({22, 24}, 20, rgb(0xFF6010, 0.5f)));
        for (int k = 0; k < 5; ++k) {
            // The tail flickers by frame index, not by t: each of the five streaks has its own
            // phase in the sine, and on odd frames all of them reach 2 pixels further left.
            float y = 24 + std::sin(i * 1.7f + k * 1.3f) * 5;
            capsule(c, o, {6.0f + k * 2 - i % 2 * 2, y}, 9 - k * 0.8f, 1.5f, withAlpha(rgb(0xFF8020), 0.55f));
        }
        polygon(c, star(o, 7, 13, 8, i * 13.0f), rgb(0xFF9A30));
        circle(c, o, 8, Paint::radial({32, 22}, 8, rgb(0xFFFFE0), rgb(0xFFC040)));
    });
    sequence(out, "hit", 4, 64, 64, [](Canvas& c, int, float t) {
        Vec2 o{32, 32};
        float a = 1 - t * 0.8f;
        circle(c, o, 10 + 18 * t, soft(o, 10 + 18 * t, rgb(0xFFFFFF, 0.6f * a)));
        polygon(c, star(o, 6, 10 + 16 * t, 3 + 2 * t, 15), withAlpha(rgb(0xFFF4D0), a));
        // The ring thins from 3.5 to 0.5 as it widens from 8 to 28; the constant 0.5 keeps it
        // visible in the last frame, and 28 stays within the half-width of 32.
        ring(c, o, 8 + 20 * t, 3 * (1 - t) + 0.5f, withAlpha(rgb(0xFFFFFF), a));
    });
    sequence(out, "critical", 4, 96, 96, [](Canvas& c, int, float t) {
        Vec2 o{48, 48};
        float a = 1 - t * 0.75f;
        circle(c, o, 20 + 24 * t, soft(o, 20 + 24 * t, rgb(0xFF8020, 0.7f * a)));
        burstRays(c, o, 12, 8 + 10 * t, 30 + 16 * t, 2.5f, withAlpha(rgb(0xFFE060), a), 7);
        polygon(c, star(o, 8, 18 + 14 * t, 6 + 3 * t, 0), withAlpha(rgb(0xFFF8C0), a));
        ring(c, o, 14 + 30 * t, 4 * (1 - t) + 0.6f, withAlpha(rgb(0xFFB030), a));
        circle(c, o, 7 * (1 - t) + 1, withAlpha(rgb(0xFFFFFF), a));
    });
    sequence(out, "moon", 4, 96, 96, [](Canvas& c, int, float t) {
        Vec2 o{48, 48};
        float a = 1 - t * 0.7f;
        // The leading edge sweeps clockwise from 10 degrees through about 77 to 140. The min caps
        // it there, so the last two frames hold the same arc and differ only in fading.
        float end = -60 + 200 * std::min(1.0f, t + 0.35f);
        for (int k = 0; k < 3; ++k)
            arc(c, o, 34 - k * 4, end - 150, end, 7 - k * 2,
                withAlpha(k == 2 ? rgb(0xFFFFFF) : rgb(0xA8D8FF), a * (0.5f + k * 0.25f)));
        circle(c, o + polar(end, 34), 6, soft(o + polar(end, 34), 8, rgb(0xFFFFFF, a)));
    });
    sequence(out, "water", 4, 80, 80, [](Canvas& c, int, float t) {
        // A fixed seed gives every frame the same twelve drops, and only t moves them. Each pass
        // must draw the same numbers in the same order, or the drops would jump between frames.
        Rng rng(77);
        Vec2 o{40, 46};
        float a = 1 - t * 0.7f;
        ellipse(c, {40, 60}, 14 + 20 * t, 5 + 3 * t, 0, withAlpha(rgb(0x4090E0), 0.6f * a));
        for (int k = 0; k < 12; ++k) {
            float ang = -170 + rng.uniform() * 160, sp = rng.range(16, 32);
            // Drops fly outward in proportion to t while the t * t term pulls them down, 20 pixels
            // by the last frame, so their paths bend like a fall.
            Vec2 p = o + polar(ang, sp * (0.3f + t)) + Vec2{0, 20 * t * t};
            float r = rng.range(2.5f, 5) * (1 - 0.4f * t);
            circle(c, p, r + 1, withAlpha(rgb(0x1A4A90), a));
            circle(c, p, r, withAlpha(rgb(0x70C0FF), a));
            circle(c, p + Vec2{-r * 0.3f, -r * 0.3f}, r * 0.35f, withAlpha(rgb(0xFFFFFF), a));
        }
    });
    sequence(out, "fire", 4, 80, 80, [](Canvas& c, int i, float) {
        // The seed changes with the frame, so the flames take a new shape each time and flicker
        // instead of moving smoothly.
        Rng rng(91 + i);
        circle(c, {40, 56}, 26, soft({40, 56}, 30, rgb(0xFF5010, 0.45f)));
        for (int k = 0; k < 7; ++k) {
            float x = 18 + k * 7.5f + rng.range(-2, 2), h = rng.range(18, 40) * (k == 3 ? 1.3f : 1.0f);
            float base = 70;
            // Each call draws a fresh random tip, so the three nested layers lean differently.
            // They are painted from large and red to small and pale, each over the last.
            auto flame = [&](float scale, Color col) {
                polygon(c,
                        {{x - 6 * scale, base},
                         {x - 5 * scale, base - h * 0.45f * scale},
                         {x + rng.range(-3, 3), base - h * scale},
                         {x + 5 * scale, base - h * 0.45f * scale},
                         {x + 6 * scale, base}},
                        col);
            };
            flame(1, rgb(0xE83A10, 0.9f));
            flame(0.65f, rgb(0xFF9A20));
            flame(0.35f, rgb(0xFFF0A0));
        }
    });
    sequence(out, "thunder", 4, 64, 128, [](Canvas& c, int i, float t) {
        // A new seed per frame gives a new zigzag each time. The bolt falls in eight steps of 15,
        // from y = 0 to y = 120.
        Rng rng(200 + i);
        float a = i == 3 ? 0.4f : 1.0f;
        std::vector<Vec2> bolt = {{32, 0}};
        for (int k = 1; k <= 8; ++k) bolt.push_back({32 + rng.range(-12, 12), k * 15.0f});
        // Three strokes along the same path, from wide and faint to thin and white, build a
        // glowing core.
        polyline(c, bolt, 14, withAlpha(rgb(0xFFF080), 0.25f * a));
        polyline(c, bolt, 6, withAlpha(rgb(0xFFE040), 0.8f * a));
        polyline(c, bolt, 2.5f, withAlpha(rgb(0xFFFFFF), a));
        Vec2 b = bolt[3];
        // The side branch leaves at the fourth point, y = 45, and is fully faded in the last
        // frame, where 1 - t is 0.
        polyline(c, {b, b + Vec2{14, 12}, b + Vec2{10, 26}}, 2, withAlpha(rgb(0xFFF8C0), a * (1 - t)));
        circle(c, bolt.back(), 10 + 6 * t, soft(bolt.back(), 14 + 6 * t, rgb(0xFFFFC0, a)));
    });
    sequence(out, "blood", 4, 64, 64, [](Canvas& c, int, float t) {
        Rng rng(31);
        Vec2 o{32, 30};
        float a = 1 - 0.6f * t;
        for (int k = 0; k < 10; ++k) {
            float ang = rng.range(-200, 20), sp = rng.range(10, 26);
            Vec2 p = o + polar(ang, sp * (0.35f + t)) + Vec2{0, 16 * t * t};
            float r = rng.range(2, 4.5f) * (1 - 0.3f * t);
            // The tail points back against the direction of flight, and the 2 * t term lifts it a
            // little more as the drop begins to fall.
            capsule(c, p, p - polar(ang, r * 2.2f) - Vec2{0, 2 * t}, r, r * 0.4f,
                    withAlpha(rgb(0xB01018), a));
            circle(c, p - Vec2{r * 0.3f, r * 0.3f}, r * 0.3f, withAlpha(rgb(0xFF6060), a * 0.7f));
        }
    });
    sequence(out, "stun", 4, 64, 32, [](Canvas& c, int i, float) {
        ellipse(c, {32, 16}, 22, 7, 0, withAlpha(rgb(0xFFE060), 0.0f));
        arc(c, {32, 16}, 20, 0, 360, 1.2f, withAlpha(rgb(0xFFF0A0), 0.35f));
        for (int k = 0; k < 3; ++k) {
            // The three stars stand 120 degrees apart and move 30 per frame, so a fifth frame
            // would equal the first and the four frames loop without a jump.
            float ang = (i * 30.0f + k * 120.0f) * kPi / 180;
            Vec2 p{32 + std::cos(ang) * 22, 16 + std::sin(ang) * 8};
            // Stars at the lower, nearer side of the orbit are larger: the radius is 6.5 at the
            // bottom and 3.5 at the top.
            float r = 5 + std::sin(ang) * 1.5f;
            polygon(c, star(p, 5, r + 1.2f, r * 0.45f + 0.8f, -90), rgb(0x6A4A00));
            polygon(c, star(p, 5, r, r * 0.45f, -90), rgb(0xFFE040));
        }
    });
    sequence(out, "parry", 4, 96, 96, [](Canvas& c, int, float t) {
        Vec2 o{48, 48};
        float a = 1 - 0.7f * t;
        circle(c, o, 16 + 24 * t, soft(o, 16 + 26 * t, rgb(0x80C0FF, 0.8f * a)));
        burstRays(c, o, 4, 4, 40 * (0.5f + t * 0.6f), 3, withAlpha(rgb(0xFFFFFF), a), 45);
        burstRays(c, o, 8, 10 + 8 * t, 26 + 14 * t, 1.6f, withAlpha(rgb(0xB8E0FF), a), 22);
        ring(c, o, 10 + 28 * t, 3.5f * (1 - t) + 0.6f, withAlpha(rgb(0xD8F0FF), a));
        circle(c, o, 6 * (1 - t) + 2, withAlpha(rgb(0xFFFFFF), a));
    });
    sequence(out, "burst", 6, 128, 128, [](Canvas& c, int i, float t) {
        Rng rng(55);
        Vec2 o{64, 70};
        // The square root makes the blast open fast and then slow down: of the growth from 14 to
        // 56, about 45 percent has happened by frame 1, where t = 0.2.
        float r = 14 + 42 * std::sqrt(t);
        float heat = 1 - t;
        for (int k = 0; k < 9; ++k) {
            Vec2 p = o + polar(k * 40.0f + rng.range(0, 20), r * 0.55f) - Vec2{0, 10 * t};
            float pr = r * rng.range(0.35f, 0.55f);
            circle(c, p, pr, withAlpha(mix(rgb(0x3A3030), rgb(0x7A6A60), t), 0.9f * (1 - t * 0.7f)));
        }
        // Fire and rays belong to the first four frames only. The smoke painted before them lies
        // underneath and is what remains, with the thinning ring, in frame 4.
        if (i < 4) {
            circle(c, o, r * 0.9f * heat + 4,
                   Paint::radial(o, r * heat + 4, rgb(0xFFF8C0), rgb(0xFF5010, 0.9f)));
            burstRays(c, o, 10, r * 0.6f, r * 1.15f, 3.5f * heat, withAlpha(rgb(0xFFC040), heat), i * 11.0f);
        }
        ring(c, o, r * 1.1f, 4 * heat + 0.5f, withAlpha(rgb(0xFFE0A0), 0.8f * heat));
    });
    sequence(out, "dash", 4, 96, 48, [](Canvas& c, int, float t) {
        float a = 1 - 0.8f * t;
        for (int k = 0; k < 5; ++k) {
            // The streaks shorten from both ends as t grows: the left end moves from 10 to 34 and
            // the right end from 88 to 78, with every second streak starting 8 further in.
            float y = 8 + k * 8, x0 = 10 + 24 * t + (k % 2) * 8, x1 = 88 - 10 * t;
            capsule(c, {x0, y}, {x1, y}, 0.4f, 1.8f, withAlpha(rgb(0xFFFFFF), 0.7f * a));
        }
        for (int k = 0; k < 4; ++k)
            circle(c, {70.0f - k * 12 - 16 * t, 40}, 6 + 5 * t, withAlpha(rgb(0xC8B89A), 0.5f * a));
    });
    {
        Canvas trail(128, 32);
        trail.fillSdf(
            0, 0, 128, 32, [](Vec2 p) { return std::fabs(p.y - 16) - (2 + 12 * p.x / 128); },
            Paint::linear({0, 16}, rgb(0xFFFFFF, 0), {128, 16}, rgb(0xFFFFFF, 0.95f)));
        out.sprite("fx/blade_trail", trail);
        Canvas glow(64, 64);
        circle(glow, {32, 32}, 32, Paint::radial({32, 32}, 32, rgb(0xFFFFFF, 0.9f), rgb(0xFFFFFF, 0)));
        out.sprite("fx/glow", glow);
        Canvas dot(16, 16);
        circle(dot, {8, 8}, 8, Paint::radial({8, 8}, 8, rgb(0xFFFFFF), rgb(0xFFFFFF, 0)));
        out.sprite("fx/particle", dot);
        Canvas bomb(32, 32);
        // The gradient is centred up and left of the ball, which puts the highlight there and
        // leaves the lower right edge at the dark end.
        circle(bomb, {15, 18}, 11, Paint::radial({11, 14}, 14, rgb(0x5A5A6A), rgb(0x14141C)));
        rect(bomb, 17, 4, 23, 9, rgb(0x3A3A44));
        polyline(bomb, {{20, 5}, {24, 2}, {27, 3}}, 1.5f, rgb(0xC8B48A));
        circle(bomb, {27.5f, 3}, 3, soft({27.5f, 3}, 4, rgb(0xFFE040)));
        circle(bomb, {11, 14}, 2.5f, withAlpha(rgb(0xFFFFFF), 0.5f));
        bomb.outline(rgb(0x0A0A10), 1);
        out.sprite("fx/bomb", bomb);
    }
}

}  // namespace assetgen
