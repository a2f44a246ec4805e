#pragma once
// The attribute codes (GameInfo.attributes, PlayerAccount AttributeLevel), named after what a level
// does to the knight (the attribute's name in the comment).

namespace game::AttributeCode {

inline constexpr int Attack = 0;          // 검 강화: attack + level x Value1 %
inline constexpr int ComboStamina = 1;    // 능숙한 연격: less stamina per follow-up strike
inline constexpr int CriticalChance = 2;  // 급소 적중: critical chance + level x Value1
inline constexpr int DeathShot = 3;       // 죽음의 일격: chance of killing outright
inline constexpr int Shield = 4;          // 방어구 강화: defence + level x Value1 %
inline constexpr int ParryAttack = 5;     // 반격의 달인: parry attack up
inline constexpr int ParryDefence = 6;    // 빅 쉴드: less damage taken while parrying
inline constexpr int IgnoreHit = 7;       // 금강불괴: chance of ignoring a hit
inline constexpr int Health = 8;          // 체력 강화: health + level x Value1 %
inline constexpr int MoreGold = 9;        // 그리디 핸드: extra gold
inline constexpr int Stamina = 10;        // 헤이스트: stamina + level x Value1 %
inline constexpr int MoreAttribute = 11;  // 인텔리전트: extra attribute points

}  // namespace game::AttributeCode
