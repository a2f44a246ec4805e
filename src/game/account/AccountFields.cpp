/*
 * Publishes the account and the selected stage to the scenario driver as named text fields, each a
 * getter and a setter. Both look their object up in the world on every call, so fields can be
 * registered before the account or the catalogue exists. An account setter parses the text, writes
 * into SelectedUser through a member pointer or an array reference and calls SaveUser; a missing
 * account or unreadable text gives false and changes nothing.
 */
#include "game/account/AccountFields.h"

#include <charconv>
#include <string>

#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"

namespace game {

namespace {

// The whole text must be one decimal int32: "12" and "-3" pass, while "", "+3", " 3", "12x" and
// "2147483648" fail. For "12x" the output already holds 12 when false is returned, which is why
// callers parse into a local and assign only on success.
bool parseInt(const std::string& s, int32_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Matches exact lower-case spellings, so "True" is refused. The output is left alone on failure.
bool parseBool(const std::string& s, bool& out) {
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

// Writes spellings that parseBool accepts, so a value read from a field can be set again
// unchanged.
std::string text(bool b) {
    return b ? "true" : "false";
}

}  // namespace

void addAccountFields(engine::ScenarioDriver& driver, engine::World& world) {
    // Every field copies this lambda, which refers to the world, so the world must outlive the
    // driver's fields.
    auto account = [&world]() { return world.findObjectOfType<PlayerAccount>(); };
    // The account must exist (boot or a direct start); a field read before that reads "(no account)".
    auto intField = [&](const std::string& name, int32_t PlayerAccount::User::*member) {
        // The lookup and the member pointer are captured by value because the locals of this
        // function are gone when the driver calls the field.
        driver.addField("account." + name, {[account, member] {
                                                auto* a = account();
                                                return a ? std::to_string(a->SelectedUser.*member)
                                                         : "(no account)";
                                            },
                                            [account, member](const std::string& v) {
                                                auto* a = account();
                                                int32_t n = 0;
                                                // Both tests come before the assignment, so a
                                                // refused value neither changes the account nor
                                                // causes a save.
                                                if (!a || !parseInt(v, n)) return false;
                                                a->SelectedUser.*member = n;
                                                a->SaveUser();
                                                // True means the text was parsed and stored; the
                                                // result of SaveUser is not passed on.
                                                return true;
                                            }});
    };
    auto boolField = [&](const std::string& name, bool PlayerAccount::User::*member) {
        driver.addField("account." + name, {[account, member] {
                                                auto* a = account();
                                                return a ? text(a->SelectedUser.*member) : "(no account)";
                                            },
                                            [account, member](const std::string& v) {
                                                auto* a = account();
                                                bool b = false;
                                                if (!a || !parseBool(v, b)) return false;
                                                a->SelectedUser.*member = b;
                                                a->SaveUser();
                                                return true;
                                            }});
    };
    using U = PlayerAccount::User;
    intField("Equipped", &U::Equipped);
    intField("EquippedItem", &U::EquippedItem);
    intField("GameGold", &U::GameGold);
    intField("GameAttribute", &U::GameAttribute);
    intField("GameDiamond", &U::GameDiamond);
    intField("UnlockedStage", &U::UnlockedStage);
    intField("LastPlayedStage", &U::LastPlayedStage);
    intField("ExCal", &U::ExCal);
    // The fields from here to AddMove are results of User::LoadStat. A value set here holds only
    // until the next successful recalculation replaces it.
    intField("Health", &U::Health);
    intField("Attack", &U::Attack);
    intField("Shield", &U::Shield);
    intField("Stemina", &U::Stemina);
    // From here on, the integer fields have no place in PlayerData. Setting one still saves the
    // account, but the value itself lives only in memory.
    intField("HitAddStemina", &U::HitAddStemina);
    intField("CriticalPos", &U::CriticalPos);
    intField("CriticalQuan", &U::CriticalQuan);
    intField("ParryingAttack", &U::ParryingAttack);
    intField("ParryingDefense", &U::ParryingDefense);
    intField("DeathShot", &U::DeathShot);
    intField("GGBG", &U::GGBG);
    intField("AddGold", &U::AddGold);
    intField("AddAttribute", &U::AddAttribute);
    intField("AddMove", &U::AddMove);
    intField("TutorialTextIndex", &U::TutorialTextIndex);
    boolField("sound", &U::sound);
    boolField("vibe", &U::vibe);
    boolField("Tutorialing", &U::Tutorialing);
    boolField("DHDBanner", &U::DHDBanner);

    // Adds one field per element, such as "account.Owned[0]" to "account.Owned[5]". The index is
    // not checked on access, so the count must not exceed the array's size.
    auto arrayField = [&](const std::string& name, auto get, int count) {
        for (int i = 0; i < count; ++i) {
            driver.addField("account." + name + "[" + std::to_string(i) + "]",
                            {[account, get, i] {
                                 auto* a = account();
                                 if (!a) return std::string("(no account)");
                                 // A copy, so its type is plain bool or int32_t and can be
                                 // compared directly. The setter holds a reference instead and has
                                 // to decay the type first.
                                 auto v = get(a->SelectedUser)[i];
                                 if constexpr (std::is_same_v<decltype(v), bool>)
                                     return text(v);
                                 else
                                     return std::to_string(v);
                             },
                             [account, get, i](const std::string& s) {
                                 auto* a = account();
                                 // Must precede the element reference below, which reads through
                                 // the pointer.
                                 if (!a) return false;
                                 auto& slot = get(a->SelectedUser)[i];
                                 if constexpr (std::is_same_v<std::decay_t<decltype(slot)>, bool>) {
                                     bool b = false;
                                     if (!parseBool(s, b)) return false;
                                     slot = b;
                                 } else {
                                     int32_t n = 0;
                                     if (!parseInt(s, n)) return false;
                                     slot = n;
                                 }
                                 a->SaveUser();
                                 return true;
                             }});
        }
    };
    // The getters return auto& so that the setter writes into the account itself; a plain auto
    // return would hand it a copy of the array.
    arrayField(
        "Owned", [](U & u) -> auto& { return u.Owned; }, 6);
    arrayField(
        "ItemOwned", [](U & u) -> auto& { return u.ItemOwned; }, 50);
    arrayField(
        "AttributeLevel", [](U & u) -> auto& { return u.AttributeLevel; }, 12);

    // Belongs to GameInfo and not to the account, so setting it goes through setSelectedStage and
    // saves nothing here.
    driver.addField("game.SelectedStage", {[&world] {
                                               auto* g = world.findObjectOfType<GameInfo>();
                                               return g ? std::to_string(g->SelectedStage) : "(no catalogue)";
                                           },
                                           [&world](const std::string& v) {
                                               auto* g = world.findObjectOfType<GameInfo>();
                                               int32_t n = 0;
                                               if (!g || !parseInt(v, n)) return false;
                                               g->setSelectedStage(n);
                                               return true;
                                           }});
}

}  // namespace game
