#pragma once
// The item codes whose equip effect some code applies, named after the effect (the item's name in the
// comment). The code tested is the account's effective item code unless the user says otherwise.

#include <cstdint>

namespace game::ItemCode {

inline constexpr int32_t None = -1;             // nothing equipped
inline constexpr int32_t LongerMove = 0;        // 아이언 스워드: move range +20 %
inline constexpr int32_t CriticalChance = 1;    // 글라디우스: critical chance +10
inline constexpr int32_t CriticalDamage = 2;    // 바스타드 소드: critical multiplier 250 %
inline constexpr int32_t MoreAttack = 3;        // 클레이모어: attack +20 %
inline constexpr int32_t MoreGold = 4;          // 골든 핸드: stage gold +20 %
inline constexpr int32_t AnimalSlayer = 5;      // 야크트슈베르트: +50 % on animals
inline constexpr int32_t HumanSlayer = 6;       // 킬리지: +50 % on humans
inline constexpr int32_t Bleeding = 7;          // 샤크 투스: 50 % chance to make the enemy bleed
inline constexpr int32_t MoreStamina = 8;       // 사브르: stamina +20 %
inline constexpr int32_t MoonSlash = 9;         // 문 슬래셔: 30 % chance of a moon slash
inline constexpr int32_t MoreDefence = 10;      // 블랙 가드: defence +20 %
inline constexpr int32_t PairedStamina = 11;    // 바갈타크: stamina +40 % with 모랄타크 owned
inline constexpr int32_t PairedAttack = 12;     // 모랄타크: attack +40 % with 바갈타크 owned
inline constexpr int32_t Stun = 13;             // 모글레이: 5 % chance to stun
inline constexpr int32_t MoreAttribute = 14;    // 부르트강: stage attribute points +20 %
inline constexpr int32_t LongerReach = 15;      // 크시포스: attack range +10 %
inline constexpr int32_t StrongerParry = 16;    // 코피스: parry attack +10
inline constexpr int32_t FreeRevival = 17;      // 간장: one free revival with 막야 owned
inline constexpr int32_t RestHealing = 18;      // 막야: slow healing out of combat with 간장 owned
inline constexpr int32_t BossDamage = 19;       // 에케작스: +70 % on the boss
inline constexpr int32_t LessDamageTaken = 20;  // 킹스 소드: 20 % less damage taken
inline constexpr int32_t InstantKill = 21;      // 아스칼론: 1 % of criticals kill outright
inline constexpr int32_t MoreItems = 22;        // 쌍고검: item chance doubled in the roulettes
inline constexpr int32_t Earthquake = 23;  // 어스퀘이커: 10 % chance of an earthquake on all enemies
inline constexpr int32_t ShorterPatterns = 24;   // 네일링: one cube fewer in every boss pattern
inline constexpr int32_t CursedAttack = 25;      // 티르빙: health drains, attack +75 %
inline constexpr int32_t AttackAndDefence = 26;  // 트윈 블레이드: attack and defence +25 %
inline constexpr int32_t FasterStamina = 27;     // 홀리 브레스: stamina recovers 70 % faster
inline constexpr int32_t FreeParry = 28;         // 브레이커스: 30 % of blows parried for free
inline constexpr int32_t KillHealing = 29;       // 포식자: a kill heals 15 % of the enemy's health
inline constexpr int32_t WaterStrike = 30;       // 아론다이트: 30 % chance of a water strike
inline constexpr int32_t HalfDefence = 31;       // 트롤스베르드: the enemy's defence halved
inline constexpr int32_t FireStrike = 32;        // 레바테인: every strike burns
inline constexpr int32_t SelfHarm = 33;   // 데스브링거: 5 % of strikes hurt the knight, attack +100 %
inline constexpr int32_t Lightning = 34;  // 아스트라페: 5 % chance of a thunderbolt
inline constexpr int32_t AttackFromDefence = 35;  // 미뭉: attack + half the defence
inline constexpr int32_t Freezing = 36;           // 알마스: strikes slow the enemy
inline constexpr int32_t Reflect = 37;            // 헤지호그: half of a blow returned to the enemy
inline constexpr int32_t Drain = 38;              // 드라큘라: strikes drain the enemy's health
inline constexpr int32_t HealthFromStamina = 39;  // 듀랜달: health + the stamina
inline constexpr int32_t CopyEffect = 40;         // 엑스칼리버: copies an owned item's effect (ExCal)
inline constexpr int32_t NoParryCost = 41;        // 그람: parrying keeps the gauge
inline constexpr int32_t LostHealthAttack = 42;   // 다인슬라이프: attack grows with the health lost
inline constexpr int32_t ChanceRevival = 43;      // 아르드바르: 15 % chance of an instant revival
inline constexpr int32_t NoEvasion = 44;          // 궁니르: the enemy's evasion ignored
inline constexpr int32_t AutoAttack = 45;         // 프라가라흐: strikes by itself; owned stats x1.5
inline constexpr int32_t Petrify = 47;            // 하르페: 10 % chance to turn the enemy to stone
inline constexpr int32_t Chain = 48;              // 트리슈라: +5 % per strike while the chain lasts
inline constexpr int32_t AllStats = 49;           // 아누: every stat +100 %

}  // namespace game::ItemCode
