// Road enemies by kind, drawn facing right and mirrored so they face the knight (left).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Families.h"
#include "Pen.h"

namespace assetgen {
namespace {

// Paints each road enemy frame by frame and hands the frames to the asset writer as animations.
// generateEnemies walks the kinds, their states and the frames of each state; lookFor turns a kind
// into colours and gear, humanoidPose turns a state and frame number into joint angles on top of
// base, and drawHumanoid paints the two together. The kind "animal" goes through drawWolf instead,
// which poses and paints in one go. The flip comes after painting, so positions and angles here
// are in unflipped space.
constexpr int kSize = 80;
// Ground point of the figure before the flip. Afterwards it lies at x = 80 - 36 = 44, which is the
// anchor given to the writer.
const Vec2 kFeet{36, 76};
constexpr float kScale = 0.74f;

enum class Action { Idle, Walk, Attack, Hit, Death };

// Fields a branch does not set keep the defaults of HumanoidLook. The last branch has no test, so
// an unlisted or misspelt kind comes out as the goblin; a new kind needs its own branch above it.
HumanoidLook lookFor(const std::string& kind) {
    HumanoidLook k;
    k.cloth = {};
    if (kind == "human") {
        k.headgear = Headgear::Bandana;
        k.armor = rgb(0x6E4E32);
        k.cloth = rgb(0x8A3A2A);
        k.plume = rgb(0xB02828);
        k.legs = rgb(0x4A3A30);
        k.weapon = Weapon::Axe;
        k.bulk = 1.05f;
    } else if (kind == "archer") {
        k.headgear = Headgear::Hood;
        k.armor = rgb(0x5E4A32);
        k.cloth = rgb(0x3C6E36);
        k.legs = rgb(0x3A3428);
        k.eyes = rgb(0xF0E0A0);
        k.weapon = Weapon::Bow;
        k.hilt = rgb(0x8A5A2A);
    } else if (kind == "devilarcher") {
        k.headgear = Headgear::Hood;
        k.skin = rgb(0xB03030);
        k.armor = rgb(0x3A2230);
        k.cloth = rgb(0x5A1426);
        k.legs = rgb(0x2A1820);
        k.horns = 1;
        k.hornColor = rgb(0xE8D8B0);
        k.eyes = rgb(0xFFD030);
        k.eyesGlow = true;
        k.weapon = Weapon::Bow;
        k.hilt = rgb(0x4A1A1A);
        k.wings = true;
        k.wingColor = rgb(0x4A1A2A);
    } else if (kind == "mage") {
        k.headgear = Headgear::Wizard;
        k.robe = true;
        k.cloth = rgb(0x3454A8);
        k.trim = rgb(0xE0C060);
        k.hair = rgb(0xD8D8E0);
        k.weapon = Weapon::Staff;
        k.hilt = rgb(0x7A5230);
        k.bladeGlow = rgb(0x60C8FF);
    } else if (kind == "arkmage") {
        k.headgear = Headgear::Hood;
        k.robe = true;
        k.cloth = rgb(0x3A1A4E);
        k.trim = rgb(0xC03050);
        k.eyes = rgb(0xFF3040);
        k.eyesGlow = true;
        k.horns = 2;
        k.hornColor = rgb(0x2A2030);
        k.weapon = Weapon::Staff;
        k.hilt = rgb(0x2A1A2A);
        k.bladeGlow = rgb(0xFF4060);
        k.aura = rgb(0xC02040, 0.6f);
    } else {  // bomber: a stout goblin sapper
        k.headgear = Headgear::Brute;
        k.skin = rgb(0x6FA844);
        k.armor = rgb(0x6A4A30);
        k.cloth = rgb(0x8A6A3A);
        k.legs = rgb(0x4A3A2A);
        k.eyes = rgb(0xFFE040);
        k.tusks = true;
        k.bulk = 1.25f;
        k.headScale = 1.1f;
        k.weapon = Weapon::Bomb;
    }
    return k;
}

// Resting pose that every state starts from. humanoidPose overwrites parts of it, so a change here
// shows only in the states that leave the value alone: the hip angles reach Idle and Hit, for
// example, but not Walk.
HumanoidPose base(const HumanoidLook& L) {
    HumanoidPose p;
    p.frontHip = 76, p.frontKnee = 16, p.backHip = 104, p.backKnee = 2;
    switch (L.weapon) {
        case Weapon::Bow:
            p.frontShoulder = 10, p.frontElbow = -5, p.backShoulder = 40, p.backElbow = -150;
            break;
        case Weapon::Staff:
            p.frontShoulder = 60, p.frontElbow = -55, p.weapon = -105, p.backShoulder = 100;
            break;
        case Weapon::Bomb:
            p.frontShoulder = 70, p.frontElbow = -60, p.weapon = 0, p.backShoulder = 110;
            break;
        default:
            p.frontShoulder = 60, p.frontElbow = -50, p.weapon = -100, p.backShoulder = 105;
            break;
    }
    return p;
}

// The index i must stay below the frame count listed in generateEnemies, because the Attack and
// Death tables hold four entries and are read without a check.
HumanoidPose humanoidPose(const HumanoidLook& L, Action a, int i) {
    HumanoidPose p = base(L);
    switch (a) {
        case Action::Idle:
            p.hip.y = -30 + 0.8f * i;
            p.frontShoulder += i * 3;
            break;
        case Action::Walk: {
            // A quarter turn per frame, so four frames close the cycle. Frame 0 has both thighs at
            // 90 and the front knee bent to 46; frame 1 swings the front thigh to 64 and the back
            // one to 116; frames 2 and 3 do the same with the legs exchanged.
            float ph = i * kPi / 2;
            p.frontHip = 90 - 26 * std::sin(ph), p.frontKnee = 6 + 40 * std::max(0.0f, std::cos(ph));
            p.backHip = 90 + 26 * std::sin(ph), p.backKnee = 6 + 40 * std::max(0.0f, -std::cos(ph));
            p.hip.y = -30 - std::fabs(std::cos(ph));
            p.lean = 5;
            // The back arm swings in step with the front leg, against the back one. With a bow it
            // keeps the angle from base.
            if (L.weapon != Weapon::Bow) p.backShoulder = 90 - 25 * std::sin(ph);
            break;
        }
        case Action::Attack:
            if (L.weapon == Weapon::Bow) {
                // The string is drawn over three frames and let go in the last. The back shoulder
                // follows the pull: 28, 8, 0, then back to 40.
                const float pull[] = {0.3f, 0.8f, 1.0f, 0.0f};
                p.bowPull = pull[i];
                p.backElbow = -150 - 0 * i;
                p.backShoulder = 40 - pull[i] * 40;
                p.backElbow = -160 + pull[i] * 10;
                p.lean = -3 + i;
            } else if (L.weapon == Weapon::Staff) {
                const float sh[] = {30, -40, -70, 20};
                p.frontShoulder = sh[i];
                p.frontElbow = -20;
                p.weapon = -40;
                p.lean = i == 2 ? 6 : -2;
            } else if (L.weapon == Weapon::Bomb) {
                const float sh[] = {150, -130, -40, 30};
                p.frontShoulder = sh[i];
                p.frontElbow = -10;
                // The bomb leaves the hand in the last frame of the throw.
                p.holdingWeapon = i < 3;
                p.lean = i >= 2 ? 10 : -6;
            } else {
                // Frame 2 is the strike: the lean, the swoosh and the step of the front leg all
                // test for it, so they must move together if the frames change.
                const float sh[] = {-130, -60, 25, 45}, wp[] = {-10, 0, 10, -40};
                p.frontShoulder = sh[i], p.frontElbow = -10, p.weapon = wp[i];
                p.lean = i == 2 ? 14 : 0;
                p.swoosh = i == 2 ? 0.9f : 0, p.swooshSpan = 130;
                if (i == 2) p.frontHip = 55, p.frontKnee = 40, p.hip.x = 3;
            }
            break;
        case Action::Hit:
            p.lean = i == 0 ? -14 : -6;
            p.head = -10;
            p.hip.x = -2;
            p.flash = i == 0 ? rgb(0xFFFFFF, 0.6f) : rgb(0xFFFFFF, 0.25f);
            break;
        case Action::Death: {
            // The final -88 is tied to the 88 in generateEnemies, which turns this angle into a
            // slide. Change both together.
            const float rot[] = {-10, -40, -75, -88};
            p.bodyRotate = rot[i];
            p.lean = -10;
            p.frontKnee = 30, p.backKnee = 20;
            p.holdingWeapon = i < 1;
            p.opacity = i == 3 ? 0.75f : 1;
            break;
        }
    }
    return p;
}

// A grey-furred wolf, side view facing right, feet on y = 0.
void drawWolf(Canvas& canvas, Action a, int i, Vec2 feet) {
    // A layer of its own lets the outline wrap the whole silhouette, and lets the tint and the
    // final opacity act on the wolf as one figure instead of on each overlapping part.
    Canvas layer(canvas.width(), canvas.height());
    float rot = 0, lunge = 0, jaw = 0.15f, bob = 0, flash = 0;
    float legPh = 0, legAmp = 0, collapse = 0;
    switch (a) {
        case Action::Idle:
            bob = i * 0.8f;
            break;
        case Action::Walk:
            legPh = i * kPi / 2, legAmp = 28, bob = std::fabs(std::sin(legPh));
            break;
        case Action::Attack: {
            const float l[] = {-4, 4, 12, 2}, j[] = {0.3f, 0.8f, 1, 0.2f};
            // With legPh at a quarter turn the sine in leg is 1 or -1, so the legs stand at full
            // spread.
            lunge = l[i], jaw = j[i], legAmp = i == 2 ? 30 : 10, legPh = kPi / 2;
            break;
        }
        case Action::Hit:
            flash = i == 0 ? 0.6f : 0.25f, lunge = -3;
            break;
        case Action::Death: {
            const float r[] = {6, 12, 16, 16};
            // collapse runs 0.25, 0.5, 0.75, 1. It lowers the body by up to 14 and swings the legs
            // from 90 degrees to 10, almost flat along the ground.
            rot = r[i], jaw = 0.5f, collapse = (i + 1) / 4.0f;
            break;
        }
    }
    // Applied right to left: scale, turn about the ground point, then move to the feet. Moving
    // before turning would swing the wolf around the canvas corner.
    Xf xf = Xf::translate(feet.x + lunge, feet.y) * Xf::rotate(rot) * Xf::scale(0.95f);
    Pen pen(layer, xf);
    Color fur = rgb(0x7C8088), dark = rgb(0x4A4E58), belly = rgb(0xB8BCC4);
    float y = -22 + bob + 14 * collapse;
    auto leg = [&](Vec2 hip, float phase, float dim) {
        // 90 points straight down. A far hip at -19 plus 9 and about 9.8 of leg puts the paw near
        // y = 0, so the segment lengths and the body height of -22 belong together.
        float ang = 90 + legAmp * std::sin(legPh + phase) - 80 * collapse;
        Vec2 knee = hip + polar(ang, 9);
        Vec2 paw = knee + polar(ang + 10 - legAmp * 0.3f * std::cos(legPh + phase), 10);
        pen.limb(hip, knee, 3.2f, 2.6f, shade(fur, dim));
        pen.limb(knee, paw, 2.4f, 2.0f, shade(fur, dim));
        pen.oval(paw + Vec2{1.5f, -0.5f}, 3.0f, 1.8f, 0, shade(dark, dim));
    };
    // Far legs go first and darker, near legs after the body. The phases pair each hind leg with
    // the front leg of the other side, as in a trot.
    leg({-13, y + 3}, kPi, 0.7f);
    leg({11, y + 3}, 0, 0.7f);
    // tail
    pen.limb({-18, y - 3}, {-30, y - 9 + bob}, 3.5f, 1.8f, fur);
    pen.oval({0, y}, 20, 9.5f, -3, fur);
    pen.oval({2, y + 4}, 14, 4.0f, 0, belly, false);
    pen.poly({{-14, y - 8}, {-4, y - 12}, {8, y - 11}, {2, y - 7}}, dark);  // back ridge
    leg({-12, y + 4}, 0, 1.0f);
    leg({12, y + 4}, kPi, 1.0f);
    // head and jaws
    Vec2 h{20, y - 8};
    float open = jaw * 14;
    pen.poly({h + Vec2{-6, -6}, h + Vec2{4, -7}, h + Vec2{15, -3}, h + Vec2{16, 0}, h + Vec2{4, 2},
              h + Vec2{-6, 4}},
             pen.lin(h + Vec2{0, -7}, shade(fur, 1.2f), h + Vec2{0, 4}, shade(fur, 0.8f)), shade(fur, 0.4f));
    // The lower jaw turns about a hinge inside the head: a jaw of 1 opens it by 14 degrees, the
    // resting 0.15 by about 2.
    Xf jawXf = Xf::translate(h.x + 2, h.y + 1) * Xf::rotate(open);
    pen.poly({jawXf({-4, 0}), jawXf({12, 0}), jawXf({11, 3}), jawXf({-2, 4})}, shade(fur, 0.85f));
    if (jaw > 0.4f)
        for (int t = 0; t < 3; ++t)
            pen.poly({h + Vec2{6.0f + t * 3, 1}, h + Vec2{7.5f + t * 3, 1}, h + Vec2{6.8f + t * 3, 3.5f}},
                     rgb(0xF4F0E0));
    pen.disc(h + Vec2{15.5f, -1.5f}, 1.6f, rgb(0x101014));
    pen.poly({h + Vec2{-5, -5}, h + Vec2{-1, -6}, h + Vec2{-4, -13}}, dark);
    pen.poly({h + Vec2{-1, -6}, h + Vec2{3, -6.5f}, h + Vec2{0, -13}}, fur);
    // This circle bypasses the pen, so its centre and radius are converted to canvas pixels by
    // hand.
    shapes::circle(layer, pen.at(h + Vec2{5, -3.5f}), 3.0f * pen.s(), withAlpha(rgb(0xFFD040), 0.35f));
    pen.disc(h + Vec2{5, -3.5f}, 1.3f, rgb(0xFFD040), rgb(0x402000));
    layer.outline(rgb(0x141018), 1.0f);
    if (flash > 0) layer.tint(rgb(0xFFFFFF), flash);
    canvas.draw(layer, 0, 0, a == Action::Death && i == 3 ? 0.75f : 1);
}

}  // namespace

void generateEnemies(AssetWriter& out) {
    struct State {
        const char* name;
        Action action;
        int frames;
        float fps;
        bool loop;
    };
    // Attack and death must not exceed four frames, the length of their pose tables.
    const State states[] = {{"idle", Action::Idle, 2, 4, true},
                            {"walk", Action::Walk, 4, 8, true},
                            {"attack", Action::Attack, 4, 8, false},
                            {"hit", Action::Hit, 2, 10, false},
                            {"death", Action::Death, 4, 8, false}};
    const char* kinds[] = {"animal", "human", "archer", "devilarcher", "mage", "arkmage", "bomber"};
    for (std::string kind : kinds) {
        HumanoidLook look = lookFor(kind);
        for (const State& s : states) {
            std::vector<Canvas> frames;
            for (int i = 0; i < s.frames; ++i) {
                Canvas c(kSize, kSize);
                if (kind == "animal")
                    drawWolf(c, s.action, i, kFeet);
                else {
                    HumanoidPose p = humanoidPose(look, s.action, i);
                    // A falling figure slides so that it stays inside its frame when it lies down.
                    float t = -p.bodyRotate / 88.0f;
                    // t is about 0.11 in the first death frame and 1 in the last, which shifts the
                    // figure by the full 26 right and 12 up.
                    drawHumanoid(c, look, p, kFeet + Vec2{26 * t, -12 * t}, kScale);
                }
                c.mirrorX();
                frames.push_back(std::move(c));
            }
            // The flip mirrors the pixels only, so the x of the anchor has to be mirrored here as
            // well.
            out.animation("enemy/" + kind, s.name, frames, s.fps, s.loop, {kSize - kFeet.x, kFeet.y});
        }
    }
}

}  // namespace assetgen
