#include "game/scenario/ScenarioFields.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/World.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/SceneCodes.h"
#include "game/scenario/FieldGroup.h"

namespace game {

void addAccountFields(engine::ScenarioDriver& driver, engine::World& world) {
    using U = PlayerAccount::User;
    // The account must exist (boot or a direct start); a field read before that reads "(no account)".
    FieldGroup<PlayerAccount> account(
        driver, "account.", [&world] { return world.findObjectOfType<PlayerAccount>(); }, "(no account)");
    // Setting a field saves the account, as the game's own operations do.
    auto saved = [&](const std::string& name, auto slot) {
        using V = std::decay_t<decltype(slot(std::declval<U&>()))>;
        account.readWrite(
            name, [slot](PlayerAccount& a) { return fieldtext::text(slot(a.SelectedUser)); },
            [slot](PlayerAccount& a, const std::string& v) {
                V parsed{};
                bool ok = false;
                if constexpr (std::is_same_v<V, bool>)
                    ok = fieldtext::parseBool(v, parsed);
                else
                    ok = fieldtext::parseInt(v, parsed);
                if (!ok) return false;
                slot(a.SelectedUser) = parsed;
                a.SaveUser();
                return true;
            });
    };
    auto member = [&](const std::string& name, auto U::*m) {
        saved(
            name, [m](U & u) -> auto& { return u.*m; });
    };
    member("Equipped", &U::Equipped);
    member("EquippedItem", &U::EquippedItem);
    member("GameGold", &U::GameGold);
    member("GameAttribute", &U::GameAttribute);
    member("GameDiamond", &U::GameDiamond);
    member("UnlockedStage", &U::UnlockedStage);
    member("LastPlayedStage", &U::LastPlayedStage);
    member("ExCal", &U::ExCal);
    member("Health", &U::Health);
    member("Attack", &U::Attack);
    member("Shield", &U::Shield);
    member("Stemina", &U::Stemina);
    member("HitAddStemina", &U::HitAddStemina);
    member("CriticalPos", &U::CriticalPos);
    member("CriticalQuan", &U::CriticalQuan);
    member("ParryingAttack", &U::ParryingAttack);
    member("ParryingDefense", &U::ParryingDefense);
    member("DeathShot", &U::DeathShot);
    member("GGBG", &U::GGBG);
    member("AddGold", &U::AddGold);
    member("AddAttribute", &U::AddAttribute);
    member("AddMove", &U::AddMove);
    member("TutorialTextIndex", &U::TutorialTextIndex);
    member("sound", &U::sound);
    member("vibe", &U::vibe);
    member("Tutorialing", &U::Tutorialing);
    member("DHDBanner", &U::DHDBanner);

    auto array = [&](const std::string& name, auto U::*m) {
        constexpr int count = int(std::tuple_size_v<std::decay_t<decltype(std::declval<U&>().*m)>>);
        for (int i = 0; i < count; ++i)
            saved(
                name + "[" + std::to_string(i) + "]", [ m, i ](U & u) -> auto& { return (u.*m)[size_t(i)]; });
    };
    array("Owned", &U::Owned);
    array("ItemOwned", &U::ItemOwned);
    array("AttributeLevel", &U::AttributeLevel);

    FieldGroup<GameInfo> game(
        driver, "game.", [&world] { return world.findObjectOfType<GameInfo>(); }, "(no catalogue)");
    game.readWrite(
        "SelectedStage", [](GameInfo& g) { return std::to_string(g.SelectedStage); },
        [](GameInfo& g, const std::string& v) {
            int32_t n = 0;
            // A stage the game has: the enemies' stats are computed from it.
            if (!fieldtext::parseInt(v, n) || n < 0 || n >= kStageCount) return false;
            g.setSelectedStage(n);
            return true;
        });
}

}  // namespace game
