// The ten bosses: each larger and darker than the last, with horns, glowing eyes and auras.
#include <string>
#include <vector>

#include "Families.h"

namespace assetgen {
namespace {

constexpr int kSize = 192;
// Where the feet stand before the frame is mirrored. The exported pivot uses the mirrored x, 192 -
// 84 = 108.
const Vec2 kFeet{84, 186};

// Builds the look in three steps: shared defaults for a heavy Brute, the overrides of one boss,
// then two colour rules that depend on the result. Colours set in a case can therefore still be
// replaced at the end.
HumanoidLook bossLook(int n) {
    HumanoidLook k;
    k.cloth = {};
    k.headgear = Headgear::Brute;
    k.bulk = 1.3f;
    k.limb = 1.3f;
    k.headScale = 1.15f;
    // Numbers outside 0 to 8 take the default branch, which serves boss 9.
    switch (n) {
        case 0:  // goblin chief
            k.skin = rgb(0x74B048), k.armor = rgb(0x7A5A3A), k.cloth = rgb(0x9A7040), k.legs = rgb(0x5A4430);
            k.tusks = true, k.weapon = Weapon::Club, k.weaponSize = 1.2f, k.eyes = rgb(0xFFE040);
            break;
        case 1:  // orc warlord
            k.skin = rgb(0x7E8E52), k.armor = rgb(0x707880), k.cloth = rgb(0x6A2A20), k.legs = rgb(0x4A4040);
            k.tusks = true, k.weapon = Weapon::Axe, k.weaponSize = 1.5f, k.pauldrons = true,
            k.eyes = rgb(0xFF6020);
            k.bulk = 1.4f;
            break;
        case 2:  // bandit king
            k.headgear = Headgear::Crown, k.armor = rgb(0x5A4A3E), k.cloth = rgb(0x7A2A20),
            k.trim = rgb(0xD8B040);
            k.weapon = Weapon::GreatSword, k.cape = true, k.capeColor = rgb(0x5A3A24), k.headScale = 1;
            k.bulk = 1.2f, k.limb = 1.2f;
            break;
        case 3:  // stone troll
            k.skin = rgb(0x7C8A9C), k.armor = rgb(0x6C7888), k.legs = rgb(0x5C6878), k.boots = rgb(0x4C5868);
            k.weapon = Weapon::Club, k.weaponSize = 1.6f, k.hilt = rgb(0x5A5048), k.eyes = rgb(0x60F0FF);
            k.eyesGlow = true, k.bulk = 1.55f, k.limb = 1.5f, k.horns = 1, k.hornColor = rgb(0x9AA4B0);
            break;
        case 4:  // skeleton knight
            k.headgear = Headgear::Horned, k.horns = 1, k.skin = rgb(0xE0DCC8), k.armor = rgb(0x6A6258);
            k.cloth = rgb(0x2A4A30), k.trim = rgb(0x8A7A50), k.eyes = rgb(0x60FF80), k.eyesGlow = true;
            k.weapon = Weapon::GreatSword, k.blade = rgb(0x9AA098), k.cape = true,
            k.capeColor = rgb(0x1E3424);
            k.bulk = 1.2f, k.limb = 1.1f, k.headScale = 1;
            break;
        case 5:  // minotaur
            k.skin = rgb(0x8A5A3A), k.armor = rgb(0x6A4A34), k.legs = rgb(0x5A3A28), k.horns = 2;
            k.hornColor = rgb(0xF0E8D0), k.eyes = rgb(0xFF3030), k.eyesGlow = true, k.weapon = Weapon::Axe;
            k.weaponSize = 1.8f, k.pauldrons = true, k.trim = rgb(0xB08040), k.bulk = 1.5f, k.limb = 1.45f;
            k.aura = rgb(0xC02020, 0.35f);
            break;
        case 6:  // sorcerer lord
            k.headgear = Headgear::Hood, k.robe = true, k.cloth = rgb(0x2A1A40), k.trim = rgb(0xB070FF);
            k.horns = 2, k.hornColor = rgb(0x1A1020), k.eyes = rgb(0xD080FF), k.eyesGlow = true;
            k.weapon = Weapon::Staff, k.weaponSize = 1.3f, k.bladeGlow = rgb(0xB060FF),
            k.hilt = rgb(0x201028);
            k.aura = rgb(0x8040FF, 0.6f), k.wings = true, k.wingColor = rgb(0x2A1838), k.bulk = 1.3f;
            break;
        case 7:  // fire demon
            k.skin = rgb(0xC43A22), k.armor = rgb(0x3A1A18), k.legs = rgb(0x3A1A18), k.horns = 2;
            k.hornColor = rgb(0x20100C), k.eyes = rgb(0xFFE040), k.eyesGlow = true, k.tusks = true;
            k.wings = true, k.wingColor = rgb(0x5A1410), k.aura = rgb(0xFF6020, 0.7f);
            k.weapon = Weapon::GreatSword, k.blade = rgb(0xFF9040), k.bladeGlow = rgb(0xFF6020),
            k.weaponSize = 1.2f;
            k.bulk = 1.5f, k.limb = 1.45f;
            break;
        case 8:  // reaper
            k.headgear = Headgear::Hood, k.robe = true, k.cloth = rgb(0x16161E), k.trim = rgb(0x40E0E0);
            k.eyes = rgb(0x60FFFF), k.eyesGlow = true, k.weapon = Weapon::Scythe, k.weaponSize = 1.3f;
            k.blade = rgb(0xC0D8E0), k.bladeGlow = rgb(0x40E0FF), k.hilt = rgb(0x2A2A30);
            k.aura = rgb(0x20C0E0, 0.6f), k.wings = true, k.wingColor = rgb(0x101018), k.bulk = 1.35f;
            break;
        default:  // demon king
            k.headgear = Headgear::Crown, k.horns = 2, k.hornColor = rgb(0x180808), k.armor = rgb(0x2A1418);
            k.cloth = rgb(0x7A0A14), k.trim = rgb(0xF0B030), k.eyes = rgb(0xFF2020), k.eyesGlow = true;
            k.wings = true, k.wingColor = rgb(0x3A0A10), k.aura = rgb(0xFF1020, 0.8f), k.cape = true;
            k.capeColor = rgb(0x5A0610), k.pauldrons = true, k.weapon = Weapon::GreatSword;
            k.blade = rgb(0xE0A0A0), k.bladeGlow = rgb(0xFF2030), k.weaponSize = 1.25f, k.bulk = 1.5f;
            k.limb = 1.4f, k.headScale = 1.1f;
            break;
    }
    // A Brute that has been given no visible cloth wears its armour colour instead. Boss 3 is left
    // out and keeps its cloth as it is.
    if (k.headgear == Headgear::Brute && k.armor.a > 0 && n != 3) k.cloth = k.cloth.a > 0 ? k.cloth : k.armor;
    // Bosses 0, 1, 3 and 5 keep the legs colour from their case. For the others legs are derived
    // from the armour, so setting legs in those cases has no effect.
    if (n != 3 && n != 5 && n != 0 && n != 1) k.legs = shade(k.armor, 0.8f);
    return k;
}

// Gives the pose of frame i of one state. The index is used directly on the small tables, so it
// must stay below the frame count listed in generateBosses: 4 for idle and attack, 2 for hit, 5
// for death. Any other state name is posed as death.
HumanoidPose bossPose(const HumanoidLook& L, const std::string& state, int i) {
    HumanoidPose p;
    // The common stance. Idle adds small offsets to it, while the other states overwrite the
    // joints they move and inherit the rest.
    p.frontHip = 74, p.frontKnee = 18, p.backHip = 108, p.backKnee = 2;
    p.frontShoulder = 55, p.frontElbow = -50, p.weapon = -100, p.backShoulder = 110, p.backElbow = -30;
    bool staff = L.weapon == Weapon::Staff;
    if (state == "idle") {
        // Rises and returns, so frame 3 leads back into frame 0 when looped: hip.y runs -30, -29,
        // -28, -29.
        const float b[] = {0, 1, 2, 1};
        p.hip.y = -30 + b[i];
        p.frontShoulder += b[i] * 2;
        p.mouth = 0.2f * b[i];
        p.capeFlutter = 0.2f + 0.1f * b[i];
    } else if (state == "attack") {
        if (staff) {
            // The staff arm is raised over frames 0 to 2 and lowered in frame 3, while the other
            // arm moves steadily through -30, 10, 50 and 90.
            const float sh[] = {40, -40, -75, 20};
            p.frontShoulder = sh[i], p.frontElbow = -20, p.weapon = -40;
            p.backShoulder = -30 + 40 * i, p.backElbow = -40;
        } else {
            // Frame 0 draws the weapon back with the body leaning away; frames 1 and 2 swing it
            // through as the lean goes from -8 to 16, and frame 3 begins to recover.
            const float sh[] = {-150, -70, 25, 50}, wp[] = {-20, 0, 10, -30}, ln[] = {-8, 4, 16, 8};
            p.frontShoulder = sh[i], p.frontElbow = -10, p.weapon = wp[i], p.lean = ln[i];
            // The trail is strongest and widest in frame 2, half as strong in frame 1, and absent
            // in the wind-up and the recovery.
            p.swoosh = i == 2 ? 1 : (i == 1 ? 0.5f : 0), p.swooshSpan = i == 2 ? 140 : 70;
            // From frame 2 the front leg steps into the blow and the hip moves forward and down
            // with it.
            if (i >= 2) p.frontHip = 56, p.frontKnee = 40, p.hip.x = 4, p.hip.y = -28;
        }
        p.mouth = i >= 1 ? 1 : 0.4f;
        p.capeFlutter = 0.5f;
    } else if (state == "hit") {
        p.lean = i == 0 ? -14 : -6, p.head = -12, p.hip.x = -3, p.mouth = 0.8f;
        // The white flash drops from 0.55 to 0.2 as the lean eases from -14 to -6, so the blow
        // reads as one jolt followed by recovery.
        p.flash = i == 0 ? rgb(0xFFFFFF, 0.55f) : rgb(0xFFFFFF, 0.2f);
    } else {  // death
        // The boss sinks to its knees before it falls: kneel peaks in frame 1, with knees at 78
        // and 72 and the hip at -21, and then unwinds while the rotation grows to -88.
        const float rot[] = {0, -6, -30, -70, -88}, kneel[] = {0, 1, 0.6f, 0.2f, 0};
        p.lean = -14, p.head = -15, p.mouth = 1;
        p.bodyRotate = rot[i];
        p.frontKnee = 18 + 60 * kneel[i], p.backKnee = 2 + 70 * kneel[i], p.hip.y = -30 + 9 * kneel[i];
        // The weapon leaves the hand from frame 2, when the fall begins in earnest.
        p.holdingWeapon = i < 2;
        p.opacity = i == 4 ? 0.6f : 1;
        // Only the last frame is darkened and faded; the earlier ones keep the default flash.
        p.flash = i == 4 ? rgb(0x000000, 0.3f) : HumanoidPose{}.flash;
    }
    return p;
}

}  // namespace

void generateBosses(AssetWriter& out) {
    struct State {
        const char* name;
        int frames;
        float fps;
        bool loop;
    };
    // The frame counts bound the index passed to bossPose, so raising one means extending that
    // state's tables as well. They add up to 15 frames per boss, 150 in all.
    const State states[] = {
        {"idle", 4, 5, true}, {"attack", 4, 8, false}, {"hit", 2, 10, false}, {"death", 5, 6, false}};
    for (int n = 0; n < 10; ++n) {
        HumanoidLook look = bossLook(n);
        // Each boss is a little larger than the one before, from 1.45 to 1.90.
        float scale = 1.45f + 0.05f * n;
        for (const State& s : states) {
            std::vector<Canvas> frames;
            for (int i = 0; i < s.frames; ++i) {
                Canvas c(kSize, kSize);
                HumanoidPose p = bossPose(look, s.name, i);
                // Share of the fall completed: 0 while upright, 1 at -88. The anchor slides with
                // it, by about (24, -7.5) at -30 and (70, -22) at the end, which moves the
                // toppling body across the frame. The states without rotation stay at kFeet.
                float t = -p.bodyRotate / 88.0f;
                drawHumanoid(c, look, p, kFeet + Vec2{70 * t, -22 * t}, scale);
                // Mirroring comes after drawing, so every position above is in unmirrored
                // coordinates and only the pivot passed on below is converted.
                c.mirrorX();
                frames.push_back(std::move(c));
            }
            out.animation("boss/b" + std::to_string(n), s.name, frames, s.fps, s.loop,
                          {kSize - kFeet.x, kFeet.y});
        }
    }
}

}  // namespace assetgen
