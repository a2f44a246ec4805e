/*
 * Makes the boss round's component types and their operations available by name. Each type is
 * registered with its field table, followed by the member functions that can be called on it as
 * operations. The order marks and round notes register themselves through their own functions,
 * called from here. The names are plain strings, so renaming a member function does not rename its
 * operation, and data that uses the old string depends on it staying.
 */
#include "game/boss/RegisterBoss.h"

#include "engine/core/Registry.h"
#include "game/boss/BossAnimScript.h"
#include "game/boss/BossCameraScript.h"
#include "game/boss/BossKeyGrid.h"
#include "game/boss/BossScript.h"
#include "game/boss/BossRoundNotes.h"
#include "game/boss/PatternOrderMarks.h"

namespace game {

// Both lists are replaced by whatever the fields give; no length is checked here, and the two are
// not compared with each other.
void BossScript::read(BossScript& b, engine::Fields& f) {
    b.BossLooks = f.strings("BossLooks");
    b.Portrait = f.strings("Portrait");
}

void registerBoss(engine::Registry& registry) {
    registry.component("BossScript", BossScript::fieldTable());
    registry.component("BossKeyGrid", BossKeyGrid::fieldTable());
    registerPatternOrderMarks(registry);
    registerBossRoundNotes(registry);
    // The cast picks the overload that takes no arguments; getPattern, Damage and HitDamage need
    // it because a bare member pointer to an overloaded name would be ambiguous.
    registry.op<BossScript>("BossScript", "getPattern",
                            static_cast<void (BossScript::*)()>(&BossScript::getPattern));
    registry.op<BossScript>("BossScript", "getLine", &BossScript::getLine);
    registry.op<BossScript>("BossScript", "LineUpdate", &BossScript::LineUpdate);
    registry.op<BossScript>("BossScript", "Damage", static_cast<void (BossScript::*)()>(&BossScript::Damage));
    registry.op<BossScript>("BossScript", "HitDamage",
                            static_cast<void (BossScript::*)()>(&BossScript::HitDamage));
    registry.op<BossScript>("BossScript", "NextPhase", &BossScript::NextPhase);
    registry.op<BossScript>("BossScript", "getTomb", &BossScript::getTomb);
    registry.op<BossScript>("BossScript", "getFX", &BossScript::getFX);
    registry.op<BossScript>("BossScript", "FadeOut", &BossScript::FadeOut);

    // getPattern, getLine, getTomb and getFX are also operations of BossScript. The type name
    // passed first tells the two sets apart, so it must match the template argument.
    registry.component("BossAnimScript", BossAnimScript::fieldTable());
    registry.op<BossAnimScript>("BossAnimScript", "getPattern", &BossAnimScript::getPattern);
    registry.op<BossAnimScript>("BossAnimScript", "getLine", &BossAnimScript::getLine);
    registry.op<BossAnimScript>("BossAnimScript", "getPEW", &BossAnimScript::getPEW);
    registry.op<BossAnimScript>("BossAnimScript", "getPEC", &BossAnimScript::getPEC);
    registry.op<BossAnimScript>("BossAnimScript", "getPDE", &BossAnimScript::getPDE);
    registry.op<BossAnimScript>("BossAnimScript", "getTomb", &BossAnimScript::getTomb);
    registry.op<BossAnimScript>("BossAnimScript", "GetReward", &BossAnimScript::GetReward);
    registry.op<BossAnimScript>("BossAnimScript", "getFX", &BossAnimScript::getFX);
    registry.op<BossAnimScript>("BossAnimScript", "getTutoNext", &BossAnimScript::getTutoNext);
    registry.op<BossAnimScript>("BossAnimScript", "KnightLook", &BossAnimScript::KnightLook);
    registry.op<BossAnimScript>("BossAnimScript", "KnightAct", &BossAnimScript::KnightAct);
    registry.op<BossAnimScript>("BossAnimScript", "BossAct", &BossAnimScript::BossAct);

    // Registered for its fields alone; it has no operations here.
    registry.component("BossCameraScript", BossCameraScript::fieldTable());
}

}  // namespace game
