/*
 * Works out what the inventory shows from the catalogue and the account, without storing or
 * changing anything. The stat preview sums in 64 bits, derives the percentage bonuses in single
 * precision from those sums, and only then narrows to 32 bits. The colour and trigger functions
 * test the current state before ownership, so the order of their checks is part of the rule.
 */
#include "game/screens/InventoryRules.h"

#include "game/catalogue/ItemCodes.h"
#include "game/screens/ScreenKit.h"

namespace game::inventory {

namespace {

// The range test comes first because codes outside the item table, such as -1 for no item, must
// not index ItemOwned.
bool owns(const PlayerAccount::User& u, int item) {
    return item >= 0 && item < kItems && u.ItemOwned[item];
}

}  // namespace

std::string title(const GameInfo& info, int item, int copied) {
    return titlePieces(info, item, copied).text();
}

// The item must be a valid code, as it indexes the catalogue unchecked. Item 12, for example, has
// grade 12 / 5 = 2 and slot 2.
engine::Composed titlePieces(const GameInfo& info, int item, int copied) {
    const int grade = item / kSlots;
    engine::Composed c{"{0}[{1}]<#FFFFFF> {2}",
                       {info.ItemColor[grade], info.ItemGrade[grade], info.items[item].Name}};
    // The prefix holds no placeholder, so {0} to {2} keep their arguments. The suffix below uses
    // {3}, which is why the copied name has to be pushed as the fourth argument.
    if (slotOf(item) == kSlots - 1) c.format = "<#FF0000><BOSS>" + c.format;
    if (copied >= 0 && copied < kItems) {
        c.format += "<#40FF40>[{3}]";
        c.args.push_back(info.items[copied].Name);
    }
    return c;
}

Stats preview(const GameInfo& info, const PlayerAccount::User& u, int item) {
    if (u.Equipped < 0 || u.Equipped >= GameInfo::EquipmentCount || item < 0 || item >= kItems)
        return {u.Attack, u.Shield, u.Health, u.Stemina};
    const GameInfo::Equipment& unit = info.equipments[u.Equipped];
    int64_t attack = unit.Attack, shield = unit.Shield, health = unit.Health, stamina = unit.Stemina;
    // Being owned is enough here, equipped or not. A selected item the account lacks adds nothing
    // in this loop and contributes only its equip bonus below.
    for (int i = 0; i < kItems; ++i) {
        if (!u.ItemOwned[i]) continue;
        const GameInfo::Item& it = info.items[i];
        attack += it.Attack;
        shield += it.Defense;
        health += it.Health;
        stamina += it.Stemina;
    }
    const GameInfo::Item& selected = info.items[item];
    attack += selected.EqAttack;
    shield += selected.EqDefense;
    health += selected.EqHealth;
    stamina += selected.EqStemina;

    const float A = static_cast<float>(attack), S = static_cast<float>(shield),
                H = static_cast<float>(health), T = static_cast<float>(stamina);
    // Level times value is a percentage, multiplied in 64 bits before the cast: level 5 with
    // Value1 2 gives 10, so a tenth of the sum is added. Attributes 0, 4, 8 and 10 feed attack,
    // shield, health and stamina.
    auto levelTimesValue = [&](int k) {
        return static_cast<float>(int64_t{u.AttributeLevel[k]} * info.attributes[k].Value1);
    };
    float attackBonus = levelTimesValue(0) * 0.01f * A;
    float shieldBonus = levelTimesValue(4) * 0.01f * S;
    float healthBonus = levelTimesValue(8) * 0.01f * H;
    float staminaBonus = levelTimesValue(10) * 0.01f * T;

    // For the copy item only the effect comes from ExCal; the equip bonus added above is still the
    // copy item's own. A code without a case adds no effect.
    switch (item == kCopyItem ? u.ExCal : item) {
        case ItemCode::MoreAttack:
            attackBonus += 0.2f * A;
            break;
        case ItemCode::MoreStamina:
            staminaBonus += 0.2f * T;
            break;
        case ItemCode::MoreDefence:
            shieldBonus += 0.2f * S;
            break;
        // The pair needs its partner owned, not equipped. With both owned and T = 100, stamina
        // gains 40.
        case ItemCode::PairedStamina:
            if (owns(u, ItemCode::PairedAttack)) staminaBonus += 0.4f * T;
            break;
        case ItemCode::PairedAttack:
            if (owns(u, ItemCode::PairedStamina)) attackBonus += 0.4f * A;
            break;
        case ItemCode::CursedAttack:
            attackBonus += 0.75f * A;
            break;
        case ItemCode::AttackAndDefence:
            shieldBonus += 0.25f * S;
            attackBonus += 0.25f * A;
            break;
        case ItemCode::SelfHarm:
            attackBonus += A;
            break;
        // Effects that cross stats read the plain sums, so attribute bonuses on shield do not flow
        // into attack.
        case ItemCode::AttackFromDefence:
            attackBonus += 0.5f * S;
            break;
        case ItemCode::HealthFromStamina:
            healthBonus += T;
            break;
        case ItemCode::AllStats:
            attackBonus += A;
            shieldBonus += S;
            healthBonus += H;
            staminaBonus += T;
            break;
        default:
            break;
    }
    // Sum and bonus are truncated apart: 105 with a bonus of 10.5 gives 105 + 10 = 115. The
    // saturating addition keeps a huge total at the 32-bit limit instead of wrapping.
    auto total = [](int64_t sum, float bonus) {
        return engine::addSaturating(engine::truncToInt(static_cast<double>(sum)), engine::truncToInt(bonus));
    };
    return {total(attack, attackBonus), total(shield, shieldBonus), total(health, healthBonus),
            total(stamina, staminaBonus)};
}

// An empty total gives 0 and avoids the division; 1 of 3 gives 33.
int32_t percent(int32_t owned, int32_t total) {
    if (total <= 0) return 0;
    return engine::truncToInt(static_cast<float>(owned) / static_cast<float>(total) * 100.0f);
}

engine::Color comparisonColor(int32_t preview, int32_t current) {
    if (preview < current) return {0.8f, 0.4f, 0.4f, 1};
    if (preview > current) return {0.4f, 0.8f, 0.4f, 1};
    return screen_kit::kWhite;
}

engine::Color equipColor(const PlayerAccount::User& u, int selected) {
    if (selected == u.EquippedItem) return screen_kit::kCurrent;
    return owns(u, selected) ? screen_kit::kAvailable : screen_kit::kUnavailable;
}

engine::Color unequipColor(const PlayerAccount::User& u) {
    return u.EquippedItem != -1 ? screen_kit::kAvailable : screen_kit::kUnavailable;
}

// The copy item cannot copy itself, so it shows as unavailable even when owned, in line with what
// SelectExcal refuses.
engine::Color copyColor(const PlayerAccount::User& u, int selected) {
    if (selected == u.ExCal) return screen_kit::kCurrent;
    return owns(u, selected) && selected != kCopyItem ? screen_kit::kAvailable : screen_kit::kUnavailable;
}

const char* slotTrigger(const PlayerAccount::User& u, int item, int selected) {
    if (item == selected) return "Selected";
    if (item == u.EquippedItem) return "Equipped";
    return owns(u, item) ? "Owned" : "Unowned";
}

}  // namespace game::inventory
