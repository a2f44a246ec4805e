#pragma once
// A jointed side-view figure (facing right) shared by knights, human enemies and bosses.
// Local units: the feet stand at (0, 0), the straight figure is about 80 units tall, y points down.
// Limb angles are in degrees on screen: 0 points forward (right), 90 straight down, -90 up.
#include "Canvas.h"

namespace assetgen {

enum class Headgear { Kettle, GreatHelm, Plumed, Horned, Hood, Wizard, Bandana, Crown, Brute };
enum class Weapon { None, Sword, GreatSword, Axe, Club, Bow, Staff, Bomb, Scythe };

struct HumanoidLook {
    Color skin = rgb(0xE8B48A);
    Color armor = rgb(0x9AA3AD);
    Color trim = rgb(0xC9A646);
    Color cloth = rgb(0x3B5DA8);  // tabard, tunic or robe
    Color legs = rgb(0x4A4550);
    Color boots = rgb(0x4B3524);
    Color hair = rgb(0x5A3A22);
    Color plume = rgb(0xC83A3A);
    Color eyes = rgb(0x1A1A1A);
    bool eyesGlow = false;
    Headgear headgear = Headgear::Kettle;
    float bulk = 1;       // torso width
    float headScale = 1;  // head radius factor
    float limb = 1;       // limb thickness
    Weapon weapon = Weapon::Sword;
    float weaponSize = 1;
    Color blade = rgb(0xC8CED6);
    Color bladeGlow = {};  // alpha 0: no glow
    Color hilt = rgb(0x6B4A2A);
    bool shield = false;
    Color shieldColor = rgb(0x7A5230);
    bool cape = false;
    Color capeColor = rgb(0x8A1F2A);
    bool robe = false;
    bool pauldrons = false;
    int horns = 0;  // 0 none, 1 short, 2 long curled
    Color hornColor = rgb(0xE8DCC0);
    bool wings = false;
    Color wingColor = rgb(0x2A1830);
    Color aura = {};  // alpha 0: no aura
    bool tusks = false;
};

struct HumanoidPose {
    Vec2 hip{0, -30};  // hip joint in local units
    float lean = 0;    // torso tilt, positive leans forward
    float head = 0;
    float frontShoulder = 80, frontElbow = -40;
    float backShoulder = 100, backElbow = -30;
    float frontHip = 90, frontKnee = 0;
    float backHip = 90, backKnee = 0;
    float weapon = -110;    // weapon direction relative to the forearm
    float bodyRotate = 0;   // whole figure about the feet (falls)
    float capeFlutter = 0;  // 0 hanging, 1 streaming back
    float bowPull = 0;      // 0 relaxed, 1 fully drawn
    bool holdingWeapon = true;
    float mouth = 0;   // 0 closed, 1 wide open (brutes)
    Color flash = {};  // colour blended over the figure (hit flash), alpha is the amount
    float opacity = 1;
    float swoosh = 0;       // >0 draws a blade trail arc ending at the weapon, its strength
    float swooshSpan = 90;  // degrees the trail covers behind the weapon
};

// Draws the figure with its feet at `feet` in canvas pixels, `scale` pixels per unit.
void drawHumanoid(Canvas& canvas, const HumanoidLook& look, const HumanoidPose& pose, Vec2 feet, float scale);

}  // namespace assetgen
