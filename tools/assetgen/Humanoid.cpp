/*
 * Draws a jointed side-view figure from a look (colours, sizes, gear) and a pose (angles, flutter,
 * effects). drawHumanoid has solve turn the pose into joint positions, then the drawing helpers
 * paint from those joints through one Pen that maps figure units to pixels. Depth comes purely
 * from paint order: aura, wings, cape and back limbs first, then torso, head, weapon and front
 * arm, so moving a call changes what covers what. Painting goes to a temporary layer, which is
 * outlined, tinted and faded as a whole before it reaches the caller's canvas.
 */
#include "Humanoid.h"

#include <vector>

#include "Pen.h"

namespace assetgen {
namespace {

using namespace shapes;

// Joint positions in the figure's local units, before the scale, fall rotation and feet offset
// held by the Pen. The two forearm values are absolute screen angles in degrees, kept because
// weapon directions are built on the front one.
struct Joints {
    Vec2 neck, frontShoulder, backShoulder, frontElbow, frontHand, backElbow, backHand;
    Vec2 frontKnee, frontFoot, backKnee, backFoot;
    float frontForearm, backForearm;
};

// Converts a point given relative to an upright torso, with the hip as origin and negative y up,
// into figure units. With a lean of 90 the neck's (0, -25) lands 25 units in front of the hip.
Vec2 torsoPoint(const HumanoidPose& p, Vec2 local) {
    return p.hip + Xf::rotate(p.lean)(local);
}

// Walks each limb outward from its root, adding one bone at a time. Elbow and knee angles are
// relative to the bone before them, so they are summed along the chain.
Joints solve(const HumanoidLook& L, const HumanoidPose& p) {
    Joints j;
    // Thigh plus shin is 30, the same as the default hip height of 30 above the ground, so
    // straight legs put the feet at y 0. Changing either length lifts or sinks the figure unless
    // poses move the hip too.
    const float upper = 12, fore = 11, thigh = 15, shin = 15;
    j.neck = torsoPoint(p, {0, -25});
    // Bulk moves the shoulders apart horizontally only; their height on the torso stays fixed.
    j.frontShoulder = torsoPoint(p, {2 * L.bulk, -21});
    j.backShoulder = torsoPoint(p, {-2 * L.bulk, -21});
    j.frontElbow = j.frontShoulder + polar(p.frontShoulder + p.lean, upper);
    // With the default pose this is 80 + 0 - 40 = 40 degrees. The default weapon angle of -110
    // then gives -70, a blade pointing up and slightly forward.
    j.frontForearm = p.frontShoulder + p.lean + p.frontElbow;
    j.frontHand = j.frontElbow + polar(j.frontForearm, fore);
    j.backElbow = j.backShoulder + polar(p.backShoulder + p.lean, upper);
    j.backForearm = p.backShoulder + p.lean + p.backElbow;
    j.backHand = j.backElbow + polar(j.backForearm, fore);
    // drawHumanoid repeats these offsets of 2 and -2 when it passes hip points to drawLeg, so both
    // places have to change together or the thighs detach from their hips.
    Vec2 fh = p.hip + Vec2{2, 0}, bh = p.hip + Vec2{-2, 0};
    // Lean is left out of the leg angles, unlike the arms, so tilting the torso does not move the
    // feet.
    j.frontKnee = fh + polar(p.frontHip, thigh);
    j.frontFoot = j.frontKnee + polar(p.frontHip + p.frontKnee, shin);
    j.backKnee = bh + polar(p.backHip, thigh);
    j.backFoot = j.backKnee + polar(p.backHip + p.backKnee, shin);
    return j;
}

// Paints one leg from solved joints. The limb factor changes thickness only, never bone length,
// and dim darkens the far leg so the two can be told apart.
void drawLeg(Pen& pen, const HumanoidLook& L, Vec2 hip, Vec2 knee, Vec2 foot, float dim) {
    float t = L.limb;
    pen.limb(hip, knee, 4.2f * t, 3.6f * t, shade(L.legs, dim));
    pen.limb(knee, foot, 3.6f * t, 3.2f * t, shade(L.legs, dim));
    // The boot is centred ahead of the ankle and slightly above it, so its toe points forward and
    // its sole sits near the ground line.
    pen.oval(foot + Vec2{2.5f, -1.2f}, 5.0f * t, 2.9f * t, 0, shade(L.boots, dim));
    if (L.armor.a > 0 && !L.robe) pen.disc(knee, 3.0f * t, shade(L.armor, dim));
}

void drawArm(Pen& pen, const HumanoidLook& L, Vec2 shoulder, Vec2 elbow, Vec2 hand, float dim) {
    float t = L.limb;
    // Robed figures get sleeves of cloth; the others wear the armour colour on their arms,
    // whatever their cloth is.
    Color sleeve = L.robe ? L.cloth : L.armor;
    pen.limb(shoulder, elbow, 3.6f * t, 3.2f * t, shade(sleeve, dim));
    pen.limb(elbow, hand, 3.2f * t, 2.8f * t, shade(sleeve, dim * 0.95f));
    // Brutes, bandana wearers and robed figures have bare hands; the rest wear gloves in a darker
    // armour tone.
    Color glove = (L.headgear == Headgear::Brute || L.headgear == Headgear::Bandana || L.robe)
                      ? L.skin
                      : shade(L.armor, 0.8f);
    pen.disc(hand, 3.0f * t, shade(glove, dim));
}

// Paints the weapon with its grip at hand, pointing along dir, an absolute angle in degrees. The
// caller has already combined forearm and weapon angles.
void drawWeapon(Pen& pen, const HumanoidLook& L, const HumanoidPose& p, Vec2 hand, float dir) {
    float k = L.weaponSize;
    Vec2 f = polar(dir), n = polar(dir + 90);
    // Maps weapon coordinates to figure units: along runs from the grip towards the tip, and side
    // is perpendicular. As y points down, a positive side lies below a weapon that points forward;
    // negative along values reach behind the hand.
    auto P = [&](float along, float side) { return hand + f * along + n * side; };
    Canvas& c = pen.canvas();
    switch (L.weapon) {
        case Weapon::None:
            break;
        case Weapon::Sword:
        case Weapon::GreatSword: {
            float len = (L.weapon == Weapon::GreatSword ? 34 : 26) * k;
            float w = (L.weapon == Weapon::GreatSword ? 3.4f : 2.5f) * k;
            // Glow goes down before the blade so that it shows only around the edges. Shapes drawn
            // straight on the canvas take pixels, hence pen.at for points and pen.s for widths,
            // while Pen calls take figure units.
            if (L.bladeGlow.a > 0)
                capsule(c, pen.at(P(4, 0)), pen.at(P(len, 0)), (w + 3) * pen.s(), 2 * pen.s(),
                        withAlpha(L.bladeGlow, 0.35f * L.bladeGlow.a));
            pen.limb(P(-5, 0), P(3, 0), 1.4f, 1.4f, L.hilt);
            pen.disc(P(-6, 0), 1.8f, L.trim);
            pen.poly({P(3, -w), P(len - 4 * k, -w * 0.9f), P(len, 0), P(len - 4 * k, w * 0.9f), P(3, w)},
                     pen.lin(P(0, -w), shade(L.blade, 1.3f), P(0, w), shade(L.blade, 0.75f)),
                     shade(L.blade, 0.35f));
            pen.stroke({P(5, 0), P(len - 5 * k, 0)}, 0.6f, withAlpha(shade(L.blade, 0.6f), 0.7f));
            pen.limb(P(2.5f, -5.5f * k), P(2.5f, 5.5f * k), 1.3f * k, 1.3f * k, L.trim);
            break;
        }
        case Weapon::Axe: {
            float len = 24 * k;
            pen.limb(P(-6, 0), P(len, 0), 1.5f, 1.4f, L.hilt);
            pen.poly({P(len - 9 * k, -1), P(len - 12 * k, -9 * k), P(len + 2 * k, -10 * k), P(len, -1)},
                     pen.lin(P(len, -10 * k), shade(L.blade, 1.3f), P(len, 0), shade(L.blade, 0.7f)),
                     shade(L.blade, 0.35f));
            break;
        }
        case Weapon::Club: {
            float len = 22 * k;
            pen.limb(P(-5, 0), P(len, 0), 1.8f * k, 4.5f * k, L.hilt);
            // Studs alternate sides along the thick end: at size 1 they sit 12.1, 16.1 and 20
            // units out, at sides -3.5, 3.5 and -3.5.
            for (int i = 0; i < 3; ++i)
                pen.disc(P(len * (0.55f + 0.18f * i), (i % 2 ? 3.5f : -3.5f) * k), 1.2f * k, rgb(0xB8B0A0));
            break;
        }
        case Weapon::Scythe: {
            float len = 40 * k;
            pen.limb(P(-12, 0), P(len, 0), 1.4f, 1.4f, L.hilt);
            std::vector<Vec2> bladePts;
            // First edge of the blade, curving from the shaft end to the tip: at size 1 from (40,
            // 2) to (18, 20).
            for (int i = 0; i <= 10; ++i) {
                float t = i / 10.0f;
                bladePts.push_back(P(len - 22 * k * t * t, 2 + 18 * k * t));
            }
            // The second edge runs backwards from tip to shaft so the points form one closed loop.
            // The term 16t(1 - t) is 0 at both ends and 4 at the middle, which gives the blade its
            // width.
            for (int i = 10; i >= 0; --i) {
                float t = i / 10.0f;
                bladePts.push_back(P(len - 1 - 20 * k * t * t + 3 * t, 2 + 18 * k * t - 4 * (1 - t) * t * 4));
            }
            if (L.bladeGlow.a > 0)
                polyline(c, transformed(Xf{}, {pen.at(P(len, 2)), pen.at(P(len - 20 * k, 20 * k))}),
                         6 * pen.s(), withAlpha(L.bladeGlow, 0.3f));
            pen.poly(bladePts, L.blade);
            break;
        }
        case Weapon::Staff: {
            float len = 30 * k;
            pen.limb(P(-14, 0), P(len, 0), 1.3f, 1.5f, L.hilt);
            // The gem takes the glow colour when there is one, and a fixed blue when its alpha is
            // 0, so a staff is lit either way.
            Color gem = L.bladeGlow.a > 0 ? L.bladeGlow : rgb(0x6FD0FF);
            circle(c, pen.at(P(len + 3, 0)), 7 * pen.s(), withAlpha(gem, 0.25f));
            pen.disc(P(len + 3, 0), 3.2f,
                     Paint::radial(pen.at(P(len + 2, -1)), 3.2f * pen.s(), shade(gem, 1.6f), gem),
                     shade(gem, 0.4f));
            pen.stroke({P(len - 1, -3), P(len + 2, -5), P(len + 5, -3)}, 1.0f, L.trim);
            break;
        }
        case Weapon::Bow: {
            // The bow stands across the forward arm; the string runs to the drawing hand.
            float h = 15 * k;
            Vec2 top = P(0, -h), bottom = P(0, h);
            std::vector<Vec2> bowPts;
            // t runs from -1 to 1, so the bow's tips stay level with the grip while its middle
            // bulges 5 units forward at size 1.
            for (int i = 0; i <= 12; ++i) {
                float t = -1 + i / 6.0f;
                bowPts.push_back(P(5 * (1 - t * t) * k, h * t));
            }
            // A wider dark stroke under the coloured one leaves a rim on both sides of the bow.
            pen.stroke(bowPts, 2.6f, shade(L.hilt, 0.5f));
            pen.stroke(bowPts, 1.6f, L.hilt);
            // The string moves from 3 units behind the grip to 15 at full draw. This point is not
            // read from the back hand joint, so a pose has to bring that hand here itself.
            Vec2 pull = P(-3 - 12 * p.bowPull, 0);
            pen.stroke({top, pull, bottom}, 0.6f, rgb(0xE0E0D0));
            // Below this pull the string bends without an arrow on it.
            if (p.bowPull > 0.2f) {
                pen.stroke({pull, P(8, 0)}, 1.0f, rgb(0x8A6A40));
                pen.poly({P(8, -1.8f), P(12, 0), P(8, 1.8f)}, rgb(0xB0B8C0));
            }
            break;
        }
        case Weapon::Bomb: {
            Vec2 o = P(4, 0);
            // The highlight and fuse use plain figure offsets instead of P, so the fuse points up
            // in the figure's own axes whichever way the weapon is turned.
            pen.disc(
                o, 5 * k,
                Paint::radial(pen.at(o + Vec2{-1.5f, -1.5f}), 5 * k * pen.s(), rgb(0x5A5A66), rgb(0x1E1E26)),
                rgb(0x0A0A10));
            pen.stroke({o + Vec2{2, -4}, o + Vec2{4, -7}, o + Vec2{3, -9}}, 1.0f, rgb(0xC8B48A));
            circle(c, pen.at(o + Vec2{3, -9.5f}), 2.2f * pen.s(), withAlpha(rgb(0xFFD040), 0.9f));
            break;
        }
    }
}

void drawSwoosh(Pen& pen, const HumanoidPose& p, const Joints& j, float dir) {
    // Trail swept by the blade tip around the shoulder.
    Vec2 center = j.frontShoulder;
    // The trail assumes a reach of 24 units past the hand for any weapon, so its radius does not
    // follow weaponSize.
    Vec2 tip = j.frontHand + polar(dir, 24);
    Vec2 d = tip - center;
    float r = length(d);
    float end = std::atan2(d.y, d.x) * 180 / kPi;
    // The arc begins swooshSpan degrees before the weapon's present angle, so a positive span
    // suits swings that turn clockwise on screen.
    float start = end - p.swooshSpan;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        float t0 = float(i) / n, t1 = float(i + 1) / n;
        Vec2 a = center + polar(start + p.swooshSpan * t0, r);
        Vec2 b = center + polar(start + p.swooshSpan * t1, r);
        // Segments widen and grow more opaque towards the weapon: with 16 steps the width goes
        // from 0.75 to 4.5 units. It is halved below because capsule takes radii.
        float w = (0.5f + 4.0f * t1) * pen.s();
        capsule(pen.canvas(), pen.at(a), pen.at(b), w * 0.5f, w * 0.5f,
                withAlpha(rgb(0xFFFFFF), p.swoosh * t1 * 0.55f));
    }
}

// Paints head and headgear in head units whose origin is the neck. Each headgear case layers its
// own parts, so order within a case decides what hides what.
void drawHead(Pen& pen, const HumanoidLook& L, const HumanoidPose& p, Vec2 neck) {
    float hs = L.headScale;
    // The head follows only half of the torso's lean, which keeps the face closer to level; a lean
    // of 20 tilts it by 10 before the pose's own head angle is added.
    Xf local = Xf::translate(neck.x, neck.y) * Xf::rotate(p.lean * 0.5f + p.head) * Xf::scale(hs);
    // H already applies the head scale to positions, but radii and line widths go to the Pen
    // directly and need the explicit factor hs.
    auto H = [&](float x, float y) { return local(Vec2{x, y}); };
    Vec2 c = H(1, -10);
    const float R = 10 * hs;
    Color helm = L.armor;
    Paint helmPaint = pen.lin(H(6, -20), shade(helm, 1.35f), H(-6, 0), shade(helm, 0.7f));
    auto eye = [&](Vec2 e, float r) {
        if (L.eyesGlow) circle(pen.canvas(), pen.at(e), r * 2.8f * pen.s(), withAlpha(L.eyes, 0.35f));
        pen.disc(e, r, L.eyes, shade(L.eyes, 0.5f));
    };
    auto face = [&]() {
        pen.disc(c, R * 0.92f, pen.lin(H(6, -16), shade(L.skin, 1.1f), H(-6, 0), shade(L.skin, 0.8f)),
                 shade(L.skin, 0.4f));
        eye(H(6, -11), 1.3f * hs);
        pen.stroke({H(4, -14), H(8, -14.5f)}, 0.9f * hs, shade(L.hair, 0.8f));
    };
    // Only the Horned, Hood and Brute cases call this, so the horns setting has no effect on other
    // headgear, and Horned with a count of 0 is a plain great helm. Any value other than 0 or 1
    // gives the long horns.
    auto horns = [&]() {
        if (L.horns == 0) return;
        float len = L.horns == 1 ? 7.0f : 13.0f;
        for (int side = 0; side < 2; ++side) {
            float bx = side ? 4.0f : -4.0f;
            float dim = side ? 1.0f : 0.75f;
            std::vector<Vec2> pts = {H(bx - 2.5f, -17), H(bx + 2.5f, -18),
                                     H(bx + 3 + len * 0.3f, -18 - len * 0.9f),
                                     H(bx - 1 - len * 0.15f, -17 - len * 1.2f)};
            pen.poly({pts[0], pts[1], pts[3]}, shade(L.hornColor, dim));
            (void)pts[2];
        }
    };
    switch (L.headgear) {
        case Headgear::Kettle:
            face();
            pen.poly({H(-10, -11), H(-9, -19), H(-3, -23), H(5, -23), H(10, -18), H(11, -12)}, helmPaint,
                     shade(helm, 0.4f));
            pen.oval(H(1, -11.5f), 13.5f * hs, 2.2f * hs, 0, shade(helm, 0.9f));
            break;
        case Headgear::GreatHelm:
        case Headgear::Plumed:
        case Headgear::Horned:
        case Headgear::Crown: {
            if (L.headgear == Headgear::Plumed) {
                // Four feathers fan out behind the head, and flutter pushes their tips further
                // back. They are painted before the helm so that it covers their roots.
                for (int i = 0; i < 4; ++i) {
                    float f = p.capeFlutter * 6;
                    pen.limb(H(0, -20), H(-8 - i * 2.5f - f, -24 + i * 4.0f), 3.0f * hs, 1.2f * hs,
                             shade(L.plume, 1.0f - i * 0.08f), i == 0);
                }
            }
            if (L.headgear == Headgear::Horned) horns();
            pen.poly({H(-9, -2), H(-10, -14), H(-6, -21), H(3, -22), H(9, -18), H(11, -10), H(10, -1)},
                     helmPaint, shade(helm, 0.4f));
            pen.stroke({H(-1, -20.5f), H(-1, -2)}, 1.4f * hs, withAlpha(L.trim, 0.9f));
            // visor slit
            pen.stroke({H(3, -11.5f), H(10.5f, -11.5f)}, 2.2f * hs, rgb(0x101018));
            // Behind these closed helms the eyes appear only when they glow; otherwise the slit
            // stays dark.
            if (L.eyesGlow) {
                circle(pen.canvas(), pen.at(H(8, -11.5f)), 4.0f * hs * pen.s(), withAlpha(L.eyes, 0.35f));
                pen.stroke({H(5, -11.5f), H(10, -11.5f)}, 1.2f * hs, L.eyes);
            }
            for (int i = 0; i < 3; ++i)
                pen.disc(H(7.5f, -7 + i * 1.8f), 0.45f * hs, rgb(0x101018), rgb(0x101018));
            if (L.headgear == Headgear::Crown) {
                pen.poly({H(-8, -19), H(-8, -26), H(-5, -22), H(-2, -28), H(1, -22), H(4, -28), H(7, -22),
                          H(9, -26), H(9, -18)},
                         pen.lin(H(0, -28), shade(L.trim, 1.4f), H(0, -18), shade(L.trim, 0.8f)),
                         shade(L.trim, 0.4f));
                pen.disc(H(1, -21), 1.2f * hs, rgb(0xD0204A));
            }
            break;
        }
        case Headgear::Hood: {
            pen.disc(c + (H(0, 0) - H(0, 0)), R * 1.1f,
                     pen.lin(H(6, -20), shade(L.cloth, 1.2f), H(-6, 0), shade(L.cloth, 0.7f)),
                     shade(L.cloth, 0.4f));
            pen.poly({H(-10, -13), H(-16, -4), H(-8, -4)}, shade(L.cloth, 0.8f));
            // The dark disc is the shadowed opening of the hood; the eyes have to come after it to
            // be seen.
            pen.disc(H(4, -9), 6.0f * hs, rgb(0x141018), rgb(0x141018));
            horns();
            eye(H(6.5f, -10), 1.2f * hs);
            eye(H(3.5f, -10), 1.0f * hs);
            break;
        }
        case Headgear::Wizard:
            face();
            pen.poly({H(6, -6), H(11, -5), H(5, 4), H(1, -2)}, shade(L.hair, 1.4f));  // beard
            pen.poly({H(-12, -14), H(13, -14), H(4, -19), H(-9, -40), H(-3, -20)},
                     pen.lin(H(0, -38), shade(L.cloth, 1.2f), H(0, -14), shade(L.cloth, 0.75f)),
                     shade(L.cloth, 0.4f));
            pen.stroke({H(-10, -15), H(11, -15)}, 2.0f * hs, L.trim);
            break;
        case Headgear::Bandana:
            face();
            pen.poly({H(-10, -10), H(-9, -18), H(-2, -21), H(6, -20), H(10, -15), H(-3, -15)}, L.hair);
            pen.stroke({H(-9, -14), H(10, -15.5f)}, 3.0f * hs, L.plume);
            pen.limb(H(-9, -14), H(-15, -9 - p.capeFlutter * 3), 1.6f * hs, 0.9f * hs, L.plume);
            pen.poly({H(4, -7), H(9, -8), H(8, -5), H(4, -4)}, shade(L.hair, 0.9f));  // stubble
            break;
        case Headgear::Brute: {
            horns();
            pen.disc(c, R, pen.lin(H(6, -20), shade(L.skin, 1.2f), H(-6, 0), shade(L.skin, 0.7f)),
                     shade(L.skin, 0.4f));
            // heavy brow and jaw
            pen.poly({H(1, -16), H(11, -15), H(10, -12), H(2, -13)}, shade(L.skin, 0.75f));
            // Opening the mouth lowers the jaw's bottom edge by up to 4 head units. The dark
            // interior appears once mouth passes 0.125 and drops only 0.8 times as far, so a strip
            // of jaw remains beneath it.
            float m = p.mouth * 4;
            pen.poly({H(2, -6), H(12, -6 + 0.0f), H(11, -2 + m), H(2, -1 + m)}, shade(L.skin, 0.9f));
            if (m > 0.5f)
                pen.poly({H(4, -5), H(11, -5), H(10.5f, -3 + m * 0.8f), H(4, -3 + m * 0.8f)}, rgb(0x3A0A12));
            // Tusks follow the jaw and mouth so that they stand out in front of an open mouth.
            if (L.tusks) {
                pen.poly({H(5, -5), H(6.5f, -5), H(6, -10)}, rgb(0xF0E8D0));
                pen.poly({H(9, -5), H(10.5f, -5), H(10, -9.5f)}, rgb(0xF0E8D0));
            }
            eye(H(7.5f, -12), 1.5f * hs);
            break;
        }
    }
}

}  // namespace

// Paints the whole figure back to front, then merges it into canvas. Nothing touches canvas until
// the final draw.
void drawHumanoid(Canvas& canvas, const HumanoidLook& L, const HumanoidPose& p, Vec2 feet, float scale) {
    // A separate layer lets opacity apply once to the finished figure. Fading each shape on its
    // own would let hidden limbs show through the torso.
    Canvas layer(canvas.width(), canvas.height());
    // Applied right to left: scale first, then rotate about the local origin, which is the feet,
    // then move to the target pixel. Another order would swing a falling figure around the wrong
    // point.
    Xf xf = Xf::translate(feet.x, feet.y) * Xf::rotate(p.bodyRotate) * Xf::scale(scale);
    Pen pen(layer, xf);
    Joints j = solve(L, p);
    const float backDim = 0.72f;

    if (L.aura.a > 0) {
        Vec2 o = pen.at(torsoPoint(p, {0, -12}));
        circle(layer, o, 46 * pen.s(),
               Paint::radial(o, 46 * pen.s(), withAlpha(L.aura, 0.45f * L.aura.a), withAlpha(L.aura, 0)));
    }
    if (L.wings) {
        Vec2 base = torsoPoint(p, {-4, -20});
        for (int side = 0; side < 2; ++side) {
            float dim = side ? 1.0f : 0.7f;
            // The far wing is turned 10 degrees and darkened so it shows beside the near one. Wing
            // angles ignore lean; only the attachment point moves with the torso.
            float spread = side ? 0 : 10;
            std::vector<Vec2> w = {base,
                                   base + polar(-150 + spread - p.capeFlutter * 10, 30),
                                   base + polar(-120 + spread, 34),
                                   base + polar(-168 + spread, 22),
                                   base + polar(-185 + spread, 26),
                                   base + polar(-195 + spread, 14)};
            pen.poly(w, shade(L.wingColor, dim));
        }
    }
    if (L.cape) {
        // The cape's top edge is fixed to the leaning torso, while its hem hangs from the hip.
        // Full flutter moves the back corner from (-13, 24) to (-27, 10) relative to the hip, so
        // it streams back and up.
        Vec2 a = torsoPoint(p, {-3 * L.bulk, -24}), b = torsoPoint(p, {4 * L.bulk, -24});
        float fl = p.capeFlutter;
        Vec2 bottomBack = p.hip + Vec2{-13 - 14 * fl, 24 - 14 * fl};
        Vec2 bottomFront = p.hip + Vec2{-3 - 8 * fl, 27 - 10 * fl};
        pen.poly({a, b, bottomFront, lerp(bottomFront, bottomBack, 0.5f) + Vec2{0, 2}, bottomBack},
                 pen.lin(a, shade(L.capeColor, 1.1f), bottomBack, shade(L.capeColor, 0.6f)),
                 shade(L.capeColor, 0.35f));
    }
    drawArm(pen, L, j.backShoulder, j.backElbow, j.backHand, backDim);
    // The bow goes behind the torso and follows the forearm exactly, ignoring the pose's weapon
    // angle. Other weapons are painted later, in front of the body.
    if (L.weapon == Weapon::Bow && p.holdingWeapon) drawWeapon(pen, L, p, j.frontHand, j.frontForearm - 0);
    if (!L.robe)
        drawLeg(pen, L, p.hip + Vec2{-2, 0}, j.backKnee, j.backFoot, backDim);
    else
        pen.oval(j.backFoot + Vec2{2.5f, -1.2f}, 4.5f, 2.6f, 0, shade(L.boots, backDim));

    // torso
    float B = L.bulk;
    // Torso coordinates with bulk applied to width only, so heavy figures grow wider but no
    // taller.
    auto T = [&](float x, float y) { return torsoPoint(p, {x * B, y}); };
    if (L.robe) {
        // Robes hide the legs, so only the boots are painted, and before the robe so that its hem
        // overlaps them.
        pen.oval(j.frontFoot + Vec2{2.5f, -1.2f}, 4.5f, 2.6f, 0, L.boots);
        // The hem shifts by a quarter of the distance between the feet: a stride of 20 units moves
        // it 5 towards the front foot.
        float sway = (j.frontFoot.x - j.backFoot.x) * 0.25f;
        pen.poly({T(-8, -24), T(8, -24), T(10, -4), p.hip + Vec2{14 + sway, 28}, p.hip + Vec2{-13 + sway, 28},
                  T(-10, -4)},
                 pen.lin(T(8, -24), shade(L.cloth, 1.2f), T(-10, 20), shade(L.cloth, 0.65f)),
                 shade(L.cloth, 0.35f));
        pen.stroke({T(0, -22), p.hip + Vec2{1 + sway, 27}}, 1.6f, withAlpha(L.trim, 0.9f));
        pen.stroke({T(-9, -6), T(10, -6)}, 2.0f, L.trim);
    } else {
        Color body = L.armor;
        pen.poly({T(-9, 1), T(9, 1), T(11, -15), T(8, -25), T(-8, -25), T(-10, -15)},
                 pen.lin(T(10, -24), shade(body, 1.4f), T(-10, 0), shade(body, 0.65f)), shade(body, 0.35f));
        // A cloth colour with alpha 0 means no tabard. The panel covers mainly the front half of
        // the torso, and the belt is painted afterwards to cross over it.
        if (L.cloth.a > 0)
            pen.poly({T(-1, -18), T(8, -18), T(9, 6), T(3, 9), T(-1, 6)},
                     pen.lin(T(8, -18), shade(L.cloth, 1.15f), T(0, 8), shade(L.cloth, 0.75f)),
                     shade(L.cloth, 0.4f));
        pen.stroke({T(-9, -2), T(9.5f, -2)}, 2.6f, shade(L.hilt, 0.9f));
        pen.disc(T(5, -2), 1.5f, L.trim);
        pen.stroke({T(-7, -24), T(7, -24)}, 1.4f, L.trim);
    }
    if (!L.robe) drawLeg(pen, L, p.hip + Vec2{2, 0}, j.frontKnee, j.frontFoot, 1.0f);
    if (L.pauldrons) {
        pen.disc(j.frontShoulder + Vec2{0, 1}, 6.0f * B,
                 pen.lin(j.frontShoulder + Vec2{4, -4}, shade(L.armor, 1.4f), j.frontShoulder + Vec2{-4, 5},
                         shade(L.armor, 0.6f)),
                 shade(L.armor, 0.35f));
        pen.poly(
            {j.frontShoulder + Vec2{-3, -4}, j.frontShoulder + Vec2{3, -4}, j.frontShoulder + Vec2{-1, -12}},
            L.trim);
    }
    // The shield is held in the back hand but painted after the torso, so it appears in front of
    // the body although its arm is behind. Its offsets do not rotate with the forearm, so it stays
    // upright.
    if (L.shield) {
        Vec2 o = j.backHand + Vec2{3, -2};
        std::vector<Vec2> sh = {o + Vec2{-5, -9}, o + Vec2{6, -9}, o + Vec2{6, 2}, o + Vec2{0.5f, 10},
                                o + Vec2{-5, 2}};
        pen.poly(
            sh,
            pen.lin(o + Vec2{6, -9}, shade(L.shieldColor, 1.3f), o + Vec2{-5, 8}, shade(L.shieldColor, 0.7f)),
            shade(L.shieldColor, 0.35f));
        pen.stroke({o + Vec2{0.5f, -7}, o + Vec2{0.5f, 7}}, 1.6f, L.trim);
        pen.stroke({o + Vec2{-3.5f, -2}, o + Vec2{4.5f, -2}}, 1.6f, L.trim);
    }
    drawHead(pen, L, p, j.neck);
    if (p.swoosh > 0 && p.holdingWeapon) drawSwoosh(pen, p, j, j.frontForearm + p.weapon);
    // The weapon comes before the front arm, so the hand closes over the grip.
    if (L.weapon != Weapon::Bow && p.holdingWeapon)
        drawWeapon(pen, L, p, j.frontHand, j.frontForearm + p.weapon);
    drawArm(pen, L, j.frontShoulder, j.frontElbow, j.frontHand, 1.0f);
    // The back arm was painted before the torso, which can cover its hand, so the hand drawing the
    // string is painted again on top.
    if (L.weapon == Weapon::Bow && p.holdingWeapon && p.bowPull > 0)
        pen.disc(j.backHand, 2.8f * L.limb, shade(L.skin, 0.9f));

    // Outlining waits until all parts are on the layer, and the flash follows so that it tints the
    // outline too.
    layer.outline(rgb(0x141018), 1.0f);
    // The flash alpha serves as the blend amount, so the colour itself is passed fully opaque to
    // avoid counting the alpha twice.
    if (p.flash.a > 0) layer.tint(withAlpha(p.flash, 1), p.flash.a);
    canvas.draw(layer, 0, 0, p.opacity);
}

}  // namespace assetgen
