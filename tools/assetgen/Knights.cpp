// The six playable knights: one look per unit, growing grander, and their animation poses.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Families.h"

namespace assetgen {
namespace {

constexpr int kSize = 96;
constexpr float kScale = 0.88f;
// Where the feet stand on the canvas. The same point is passed along with every animation, so
// moving it shifts the drawing and the reported position together.
const Vec2 kFeet{40, 92};

// The base that the poses start from, directly or through swing and hit. They override only some
// joints, so a change here also shows in any pose that leaves that joint alone.
HumanoidPose stance() {
    HumanoidPose p;
    p.frontShoulder = 65;
    p.frontElbow = -60;
    p.weapon = -95;
    p.backShoulder = 100;
    p.backElbow = -40;
    p.frontHip = 72;
    p.frontKnee = 22;
    p.backHip = 106;
    p.backKnee = 2;
    return p;
}

struct Frame {
    HumanoidPose pose;
    Vec2 shift{0, 0};   // moves the feet on the canvas (falls)
    float streaks = 0;  // speed lines behind the knight (dash)
};

using PoseFn = std::function<Frame(int frame)>;

// One breath takes four frames, a quarter turn each: b runs 0, 1, 0, -1 and the hip height -30,
// -29.4, -28.8, -29.4. Frame 4 would equal frame 0, so the loop closes without a jump.
Frame idle(int i) {
    Frame f{stance()};
    float b = std::sin(i * kPi / 2);
    f.pose.hip.y = -30 + 0.6f * (1 - std::cos(i * kPi / 2));
    f.pose.frontShoulder += b * 3;
    f.pose.backShoulder -= b * 3;
    f.pose.capeFlutter = 0.1f + 0.05f * b;
    return f;
}

Frame run(int i) {
    Frame f{stance()};
    // Six frames make one full stride, 60 degrees apart; another frame count in the state table
    // would break the loop.
    float ph = i * 2 * kPi / 6;
    // The hip swings 38 degrees either side of 90, while the knee bends only in the half of the
    // cycle where the cosine is positive. At phase 0 the front knee is at 70 and the back one,
    // half a cycle behind, at 8.
    auto leg = [](float ph, float& hip, float& knee) {
        hip = 90 - 38 * std::sin(ph);
        knee = 8 + 62 * std::max(0.0f, std::cos(ph));
    };
    leg(ph, f.pose.frontHip, f.pose.frontKnee);
    leg(ph + kPi, f.pose.backHip, f.pose.backKnee);
    // The absolute value makes the body bob twice per stride, once for each leg.
    f.pose.hip.y = -29 - 1.5f * std::fabs(std::cos(ph));
    f.pose.lean = 10;
    f.pose.frontShoulder = 55;
    f.pose.frontElbow = -45;
    f.pose.weapon = -135;
    f.pose.backShoulder = 90 + 35 * std::sin(ph);
    f.pose.backElbow = -55;
    f.pose.capeFlutter = 0.7f + 0.1f * std::sin(ph * 2);
    return f;
}

// Replaces the leg joints and hip position with a step forward. Amount 0 gives the stance's own
// angles, 1 puts the front hip at 50 and the back hip at 120, and a negative amount shifts the
// weight backwards. The constants repeat stance's numbers, so the two must be changed together.
Frame lunge(Frame f, float amount) {
    f.pose.frontHip = 72 - 22 * amount;
    f.pose.frontKnee = 22 + 20 * amount;
    f.pose.backHip = 106 + 14 * amount;
    f.pose.hip.x = 4 * amount;
    f.pose.hip.y = -30 + 3 * amount;
    return f;
}

// Builds one key of an attack. The back arm and cape follow from the lean: a lean of 14 puts the
// back shoulder at 82 and the flutter at 0.72. lunge is applied last and touches only legs and
// hip.
Frame swing(float shoulder, float elbow, float weapon, float lean, float lungeAmt, float swoosh, float span) {
    Frame f{stance()};
    f.pose.frontShoulder = shoulder;
    f.pose.frontElbow = elbow;
    f.pose.weapon = weapon;
    f.pose.lean = lean;
    f.pose.swoosh = swoosh;
    f.pose.swooshSpan = span;
    f.pose.backShoulder = 110 - lean * 2;
    f.pose.capeFlutter = 0.3f + 0.03f * std::fabs(lean);
    return lunge(f, lungeAmt);
}

// Four keys: wind-up, descent, impact, recovery. The swoosh is strongest at impact and gone in the
// last key. i indexes the array directly, so it must stay below 4.
Frame attack1(int i) {  // overhead chop
    const Frame k[] = {swing(-135, -20, -10, -6, 0, 0, 0), swing(-60, -10, 0, 4, 0.4f, 0.6f, 80),
                       swing(25, -5, 10, 14, 1, 1, 150), swing(45, -30, -40, 8, 0.6f, 0, 0)};
    return k[i];
}

Frame attack2(int i) {  // rising backhand
    const Frame k[] = {swing(135, -10, 20, -4, 0, 0, 0), swing(55, -10, -10, 6, 0.5f, 0.6f, -80),
                       swing(-25, -10, -20, 10, 1, 1, -160), swing(-50, -30, -40, 4, 0.5f, 0, 0)};
    Frame f = k[i];
    if (f.pose.swooshSpan < 0) f.pose.swooshSpan = -f.pose.swooshSpan, f.pose.swoosh *= 1;
    return f;
}

// Shoulder and elbow angles cancel while the arm is drawn back (125 and -125, then 35 and -35),
// then both come close to 0 at full reach. The lunge goes from -0.3, leaning back, to 1.3, a
// longer step than the other attacks take.
Frame attack3(int i) {  // thrust
    const Frame k[] = {swing(125, -125, 0, -6, -0.3f, 0, 0), swing(35, -35, 0, 10, 0.7f, 0.4f, 15),
                       swing(2, 0, 0, 18, 1.3f, 0.9f, 25), swing(40, -45, -30, 8, 0.6f, 0, 0)};
    return k[i];
}

// Unlike the three attacks, the last key keeps a faint swoosh, so the wide trail fades instead of
// vanishing.
Frame swipe(int i) {  // the swipe's great diagonal sweep
    const Frame k[] = {swing(-150, -15, -15, -10, 0, 0, 0), swing(-80, -5, 0, 2, 0.3f, 0.7f, 120),
                       swing(10, 0, 10, 16, 1.1f, 1, 210), swing(60, -20, -10, 10, 0.8f, 0.3f, 90)};
    return k[i];
}

// Frame 1 is the moment of contact: the body is pushed back furthest and the swoosh appears only
// there.
Frame parry(int i) {
    Frame f{stance()};
    f.pose.frontShoulder = 20 - i * 5;
    f.pose.frontElbow = -85;
    f.pose.weapon = -60;
    f.pose.lean = i == 1 ? -8 : -3;
    f.pose.hip.x = i == 1 ? -2 : 0;
    f.pose.backShoulder = 60;
    f.pose.backElbow = -70;
    f.pose.swoosh = i == 1 ? 0.5f : 0;
    f.pose.swooshSpan = 30;
    return f;
}

// The streaks fade 1, 0.75, 0.5 while the legs close from 100 degrees apart to 80.
Frame dash(int i) {
    Frame f{stance()};
    f.pose.lean = 22 + i * 2;
    f.pose.hip.y = -27;
    f.pose.frontHip = 40 + i * 5;
    f.pose.frontKnee = 45;
    f.pose.backHip = 140 - i * 5;
    f.pose.backKnee = 10;
    f.pose.frontShoulder = 120;
    f.pose.frontElbow = -40;
    f.pose.weapon = -60;
    f.pose.backShoulder = 140;
    f.pose.capeFlutter = 1;
    f.streaks = 1 - i * 0.25f;
    return f;
}

Frame hit(int i) {
    Frame f{stance()};
    f.pose.lean = i == 0 ? -16 : -8;
    f.pose.head = i == 0 ? -12 : -5;
    f.pose.hip.x = i == 0 ? -3 : -1;
    f.pose.frontShoulder = 40;
    f.pose.backShoulder = 140;
    f.pose.flash = i == 0 ? rgb(0xFF5050, 0.4f) : rgb(0xFF9090, 0.15f);
    return f;
}

// Starts from the first hit frame, so the recoil in lean, head and arms carries over; only its
// flash is cleared. The knees buckle most in frame 1, the weapon is gone from frame 2, and the
// body then tips back to -88 degrees.
Frame death(int i) {
    Frame f = hit(0);
    f.pose.flash = {};
    const float rot[] = {0, -8, -35, -70, -88};
    const float kneel[] = {0, 1, 0.6f, 0.3f, 0};
    f.pose.bodyRotate = rot[i];
    f.pose.frontKnee = 22 + 50 * kneel[i];
    f.pose.backKnee = 2 + 60 * kneel[i];
    f.pose.hip.y = -30 + 8 * kneel[i];
    f.pose.holdingWeapon = i < 2;
    // Ties the slide of the feet to the rotation. At -35 degrees t is about 0.4, a shift of
    // roughly 12 right and 6 up; the last frame has the full 30 and 15.
    float t = -rot[i] / 88.0f;
    f.shift = {30 * t, -15 * t};
    f.pose.capeFlutter = 0;
    return f;
}

// Calls fn once for each index from 0 to count - 1 and gives every frame a fresh canvas. The
// streaks are painted before the figure so that they stay behind it.
std::vector<Canvas> render(const HumanoidLook& look, const PoseFn& fn, int count) {
    std::vector<Canvas> frames;
    for (int i = 0; i < count; ++i) {
        Canvas c(kSize, kSize);
        Frame f = fn(i);
        if (f.streaks > 0)
            for (int s = 0; s < 4; ++s) {
                float y = 40 + s * 12.0f;
                float x = 2 + s * 3.0f;
                // The distance is negative inside a wedge that has no thickness at its left end
                // and widens to 1.2 either side of y at the right, so each line tapers away behind
                // the knight.
                c.fillSdf(
                    x, y - 2, x + 26, y + 2,
                    [&](Vec2 p) { return std::fabs(p.y - y) - 1.2f * (p.x - x) / 26; },
                    withAlpha(rgb(0xFFFFFF), 0.5f * f.streaks));
            }
        drawHumanoid(c, look, f.pose, kFeet + f.shift, kScale);
        frames.push_back(std::move(c));
    }
    return frames;
}

}  // namespace

// Units 0 to 4 have their own case, and any other number gets the last look. Fields a case leaves
// alone keep HumanoidLook's defaults.
HumanoidLook knightLook(int unit) {
    HumanoidLook k;
    k.cloth = {};
    switch (unit) {
        case 0:  // a squire in iron and leather
            k.armor = rgb(0x8E959C);
            k.cloth = rgb(0x7A5634);
            k.trim = rgb(0x9A7A4A);
            k.headgear = Headgear::Kettle;
            break;
        case 1:  // steel knight with a red plume and a round-topped shield
            k.armor = rgb(0xB7C0CA);
            k.cloth = rgb(0x2F57B0);
            k.plume = rgb(0xD23A3A);
            k.headgear = Headgear::Plumed;
            k.shield = true;
            k.shieldColor = rgb(0x2F57B0);
            break;
        case 2:  // bronze guard: heavier plates, great helm
            k.armor = rgb(0xB88E4C);
            k.cloth = rgb(0x2E7A4A);
            k.trim = rgb(0xE0C070);
            k.headgear = Headgear::GreatHelm;
            k.shield = true;
            k.shieldColor = rgb(0x2E7A4A);
            k.pauldrons = true;
            k.bulk = 1.08f;
            k.limb = 1.08f;
            k.weaponSize = 1.1f;
            break;
        case 3:  // crimson knight: horned helm, cape, greatsword
            k.armor = rgb(0x6E7682);
            k.cloth = rgb(0xA41E30);
            k.trim = rgb(0xD8B040);
            k.headgear = Headgear::Horned;
            k.horns = 1;
            k.cape = true;
            k.capeColor = rgb(0x9A1A28);
            k.pauldrons = true;
            k.weapon = Weapon::GreatSword;
            k.bulk = 1.1f;
            k.limb = 1.1f;
            break;
        case 4:  // paladin in white steel and gold with a shining blade
            k.armor = rgb(0xE6EAF2);
            k.cloth = rgb(0x2444A8);
            k.trim = rgb(0xF0C840);
            k.plume = rgb(0xF4F0E0);
            k.headgear = Headgear::Plumed;
            k.cape = true;
            k.capeColor = rgb(0x2444A8);
            k.pauldrons = true;
            k.weapon = Weapon::GreatSword;
            k.blade = rgb(0xF2F6FF);
            k.bladeGlow = rgb(0xFFE070);
            k.hilt = rgb(0x8A6A2A);
            k.bulk = 1.12f;
            k.limb = 1.12f;
            k.weaponSize = 1.05f;
            break;
        default:  // obsidian king: black and gold, crowned, violet aura
            k.armor = rgb(0x34304A);
            k.cloth = rgb(0x6A2A9A);
            k.trim = rgb(0xF0C040);
            k.headgear = Headgear::Crown;
            k.horns = 2;
            k.hornColor = rgb(0x1A1420);
            k.eyes = rgb(0xC080FF);
            k.eyesGlow = true;
            k.cape = true;
            k.capeColor = rgb(0x4A1A70);
            k.pauldrons = true;
            k.weapon = Weapon::GreatSword;
            k.blade = rgb(0xB8A0E8);
            k.bladeGlow = rgb(0xB060FF);
            k.hilt = rgb(0x2A1A30);
            k.aura = rgb(0x9040FF, 0.7f);
            k.bulk = 1.16f;
            k.limb = 1.14f;
            k.weaponSize = 1.1f;
            break;
    }
    // Legs and boots are derived after the switch because they need the armour colour chosen
    // there.
    k.legs = shade(k.armor, 0.75f);
    k.boots = unit >= 3 ? shade(k.armor, 0.55f) : rgb(0x4B3524);
    return k;
}

void generateKnights(AssetWriter& out) {
    // frames must not exceed what fn can supply: the attacks and the swipe hold four keys and
    // death five, and none of them checks its index.
    struct State {
        const char* name;
        int frames;
        float fps;
        bool loop;
        PoseFn fn;
    };
    const std::vector<State> states = {
        {"idle", 4, 6, true, idle},         {"run", 6, 12, true, run},
        {"attack1", 4, 14, false, attack1}, {"attack2", 4, 14, false, attack2},
        {"attack3", 4, 14, false, attack3}, {"swipe", 4, 16, false, swipe},
        {"parry", 3, 12, false, parry},     {"dash", 3, 14, false, dash},
        {"hit", 2, 10, false, hit},         {"death", 5, 8, false, death},
    };
    // Each unit gets its own folder, knight/u0 to knight/u5, with the same ten animations, so the
    // looks can be swapped without changing state names or timing.
    for (int unit = 0; unit < 6; ++unit) {
        HumanoidLook look = knightLook(unit);
        std::string folder = "knight/u" + std::to_string(unit);
        for (const State& s : states)
            out.animation(folder, s.name, render(look, s.fn, s.frames), s.fps, s.loop, kFeet);
    }
}

}  // namespace assetgen
