#pragma once
// The round state Playersc keeps to itself, opened for the tests and the round bench: they set a
// figure, a gauge or the road and call a step directly where the game would get there through its
// animations and routines. Bind one to the round's controller and use the names it has there:
//   PlayerscProbe k{round()};  k.Health = k.MaxHealth / 2;  k.Damage(3);

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/Playersc.h"

namespace game::testing {

struct PlayerscProbe {
    explicit PlayerscProbe(Playersc& p)
        : knight(p),
          FelledBy(p.FelledBy),
          road(p.road),
          stats(p.stats),
          Health(p.Health),
          MaxHealth(p.MaxHealth),
          ATK(p.ATK),
          DEF(p.DEF),
          AddStemina(p.AddStemina),
          HitAddAttack(p.HitAddAttack),
          CriPro(p.CriPro),
          CriQuan(p.CriQuan),
          ParryingA(p.ParryingA),
          ParryingD(p.ParryingD),
          AttackRange(p.AttackRange),
          BI(p.BI),
          Menuing(p.Menuing),
          TutoD(p.TutoD),
          stamina(p.stamina),
          parry(p.parry),
          effects(p.effects),
          Character(p.Character),
          Player(p.Player),
          SteminaBar(p.SteminaBar),
          Tombstone(p.Tombstone),
          DamageTextDummy(p.DamageTextDummy),
          MoveBtn(p.MoveBtn),
          Moveui(p.Moveui),
          Movetxt(p.Movetxt),
          MPortrait(p.MPortrait),
          MChest(p.MChest),
          HitObject(p.HitObject) {}

    Playersc& knight;
    std::string& FelledBy;
    RoadState& road;
    KnightStats& stats;
    float& Health;
    float& MaxHealth;
    float& ATK;
    float& DEF;
    float& AddStemina;
    float& HitAddAttack;
    int32_t& CriPro;
    int32_t& CriQuan;
    bool& ParryingA;
    bool& ParryingD;
    float& AttackRange;
    int32_t& BI;
    bool& Menuing;
    bool& TutoD;
    StaminaGauge& stamina;
    ParryGauge& parry;
    TimedEffects& effects;
    engine::ObjectRef& Character;
    engine::ObjectRef& Player;
    engine::ObjectRef& SteminaBar;
    engine::ObjectRef& Tombstone;
    engine::ObjectRef& DamageTextDummy;
    engine::ObjectRef& MoveBtn;
    engine::ObjectRef& Moveui;
    engine::ObjectRef& Movetxt;
    engine::ObjectRef& MPortrait;
    engine::ObjectRef& MChest;
    std::vector<engine::ObjectRef>& HitObject;

    // The steps the knight's animations and buttons reach through the registered operations.
    void Attack() { knight.Attack(); }
    void Damage(float Value) { knight.Damage(Value); }
    void Dash() { knight.Dash(); }
    void getParring() { knight.getParring(); }
};

}  // namespace game::testing
