#include "game/autoplay/Policy.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "game/catalogue/AttributeCodes.h"
#include "game/catalogue/CatalogueCounts.h"
#include "game/catalogue/ItemCodes.h"
#include "game/catalogue/SceneCodes.h"

namespace game::autoplay {

namespace {

constexpr const char* kPanel = "Canvas/StageSelectScript";
constexpr const char* kMap = "Canvas/StageSelectScript/Body/Map/Round";

// The units sold for gold, in the order the shop unlocks them (the first is owned from the start).
constexpr int kFirstGoldUnit = 1, kLastGoldUnit = 3;
constexpr int kAttributes = kAttributeCount;
// Diamonds one exchange on the hub's diamond screen takes.
constexpr int kExchangePrice = 10;
constexpr int kItems = kItemCount, kItemSlots = 5;  // items, and items on a page of the inventory
// The item that lends another one's effect: its preview depends on that choice, so it is left alone.
constexpr int kCopyItem = ItemCode::CopyEffect;

// The number a label shows ("1,200" or "Cost 300"), -1 when it shows none.
int shownNumber(Bot& bot, const std::string& label) {
    engine::GameObject* o = bot.find(label);
    std::string digits;
    for (char c : o ? bot.textOf(*o) : std::string())
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits.empty() || digits.size() > 9 ? -1 : std::stoi(digits);
}

// Whether a unit for gold is still to be bought: gold has a use only until then.
bool goldUnitLeft(Bot& bot) {
    return !bot.flag("account.Owned[" + std::to_string(kLastGoldUnit) + "]");
}

}  // namespace

bool StageOrderPolicy::enterRound(Bot& bot, int target, std::string& why) {
    return enterStage(bot, -1 - target, why);
}

bool StageOrderPolicy::reachHub(Bot& bot, std::string& why) {
    if (bot.scene() == SceneCode::Title) {
        // The title's start button comes alive after its opening.
        for (int i = 0; i < 600 && !bot.press("Canvas/StartButton"); ++i) bot.frames(1);
        if (!bot.waitForScene(SceneCode::Hub, 10)) return why = "the title did not lead to the hub", false;
    }
    if (bot.scene() != SceneCode::Hub)
        return why = "not at the hub (scene " + std::to_string(bot.scene()) + ")", false;
    bot.seconds(0.5);
    // A new account is in the tutorial: its lines lead through two rounds and back to the hub.
    if (bot.account().inTutorial) {
        if (!bot.playTutorial(why)) return false;
        bot.seconds(0.5);
    }
    return true;
}

bool StageOrderPolicy::enterStage(Bot& bot, int stage, std::string& why) {
    if (!reachHub(bot, why)) return false;
    // A negative stage asks for the frontier no later than stage -1 - stage.
    if (stage < 0) stage = std::clamp(bot.account().unlockedStages - 1, 0, -1 - stage);
    // The stage selection opens on the page of the stage last played; five rounds to a page.
    if (!bot.press("Canvas/BattleButton")) return why = "the hub shows no battle button", false;
    bot.seconds(0.5);
    if (!bot.visible(kPanel)) return why = "the stage selection did not open", false;
    const int page = stage / 5 + 1;
    for (int i = 0; i < 20 && bot.whole("stages.SelectedStage") != page; ++i) {
        bot.press(std::string(kPanel) +
                  (bot.whole("stages.SelectedStage") < page ? "/Body/PageUp" : "/Body/PageDown"));
        bot.seconds(0.2);
    }
    if (bot.whole("stages.SelectedStage") != page)
        return why = "the stage selection did not turn to page " + std::to_string(page), false;
    if (!bot.press(kMap + std::to_string(stage % 5 + 1)))
        return why = "the map shows no round for the stage", false;
    bot.seconds(0.2);
    if (!bot.press(std::string(kPanel) + "/Body/Info/PlayButton"))
        return why = "the stage selection has no play button", false;
    if (!bot.waitForScene(SceneCode::ofStage(stage), 10)) return why = "the stage did not load", false;
    return true;
}

Exit StageOrderPolicy::afterRound(Bot&, const RoundRecord& record, int target) {
    if (record.outcome.result == RoundResult::Lost) return Exit::Retry;
    return record.outcome.stage < target ? Exit::NextStage : Exit::Hub;
}

}  // namespace game::autoplay

namespace game::autoplay {

bool HubPolicy::visit(Bot& bot, const char* button, int scene) {
    if (!bot.press(button) || !bot.waitForScene(scene, 10)) return false;
    // The screen's opening fade.
    bot.seconds(0.6);
    return true;
}

void HubPolicy::back(Bot& bot) {
    if (bot.press("Canvas/BackButton")) bot.waitForScene(SceneCode::Hub, 10);
    bot.seconds(0.5);
}

void HubPolicy::shop(Bot& bot) {
    int next = kFirstGoldUnit;
    while (next <= kLastGoldUnit && bot.flag("account.Owned[" + std::to_string(next) + "]")) ++next;
    if (next > kLastGoldUnit) return;
    if (!visit(bot, "Canvas/ShopButton", SceneCode::Shop)) return;
    const std::string unit = "Canvas/Unit" + std::to_string(next);
    const int price = shownNumber(bot, unit + "/Price");
    if (price > 0 && bot.account().gold >= price && bot.press(unit)) {
        bot.seconds(0.4);
        bot.press("Canvas/BuyButton");
        bot.seconds(0.2);
        if (bot.flag("account.Owned[" + std::to_string(next) + "]")) {
            ++unitsBought;
            bot.press("Canvas/EquipButton");
            bot.seconds(0.2);
        }
    }
    back(bot);
}

void HubPolicy::train(Bot& bot) {
    if (bot.account().points <= 0 || !visit(bot, "Canvas/AttributeButton", SceneCode::Training)) return;
    const bool goldUseful = goldUnitLeft(bot);
    for (int level = 0; level < 200; ++level) {
        // Each useful attribute shown in turn: its next level's cost once the count-up rests, unless
        // maxed.
        int best = -1, bestCost = 0;
        for (int a = 0; a < kAttributes; ++a) {
            // Gold buys nothing once the units for gold are owned.
            if (a == AttributeCode::MoreGold && !goldUseful) continue;
            if (!bot.press("Canvas/Attribute" + std::to_string(a))) continue;
            bot.seconds(0.35);
            engine::GameObject* label = bot.find("Canvas/LevelUpButton/Label");
            if (!label || bot.textOf(*label) == "Level Max") continue;
            const int cost = shownNumber(bot, "Canvas/AttributePoint");
            if (cost > 0 && (best < 0 || cost < bestCost)) best = a, bestCost = cost;
        }
        if (best < 0 || bestCost > bot.account().points) break;
        bot.press("Canvas/Attribute" + std::to_string(best));
        bot.seconds(0.35);
        const int before = bot.account().points;
        bot.press("Canvas/LevelUpButton");
        bot.seconds(0.2);
        if (bot.account().points >= before) break;
        ++levelsTrained;
    }
    back(bot);
}

void HubPolicy::exchange(Bot& bot) {
    if (bot.account().diamonds < kExchangePrice || !bot.press("Canvas/Currencies/Diamond/PlusButton")) return;
    bot.seconds(0.5);
    // Gold while a unit for gold is still to be bought, else attribute points; the banner is kept.
    const bool unitLeft = goldUnitLeft(bot);
    const std::string offer =
        std::string("Canvas/DiaScreen/Body/") + (unitLeft ? "GoldOffer" : "AttributeOffer") + "/BuyButton";
    for (int i = 0; i < 100 && bot.account().diamonds >= kExchangePrice; ++i) {
        const int before = bot.account().diamonds;
        if (!bot.press(offer)) break;
        bot.seconds(0.2);
        if (bot.account().diamonds >= before) break;
        ++exchanges;
    }
    bot.pressBack();
    bot.seconds(0.5);
}

void HubPolicy::equip(Bot& bot) {
    std::vector<int> owned;
    for (int i = 0; i < kItems; ++i)
        if (i != kCopyItem && bot.flag("account.ItemOwned[" + std::to_string(i) + "]")) owned.push_back(i);
    // Nothing new since the last look: the choice stands (units bought change no item's ranking).
    if (owned.empty() || int(owned.size()) == itemsSeen_) return;
    if (!visit(bot, "Canvas/InventoryButton", SceneCode::Inventory)) return;
    itemsSeen_ = int(owned.size());
    auto turnTo = [&](int page) {
        for (int i = 0; i < 20 && bot.whole("inventory.SelectedStageNumber") != page; ++i) {
            bot.press(bot.whole("inventory.SelectedStageNumber") < page ? "Canvas/PageUp"
                                                                        : "Canvas/PageDown");
            bot.seconds(0.1);
        }
        return bot.whole("inventory.SelectedStageNumber") == page;
    };
    auto show = [&](int item) {
        if (!turnTo(item / kItemSlots + 1) || !bot.press("Canvas/Slot" + std::to_string(item % kItemSlots)))
            return false;
        bot.seconds(0.35);
        return bot.whole("inventory.SelectedItem") == item;
    };
    // The screen's preview: the knight's four stats with the item equipped. A person looks only at the
    // items new since the last look, and takes one only when it shows more than the knight has now.
    const bool person = !bot.profile().comparesAllItems;
    std::vector<int> candidates;
    for (int item : owned)
        if (!person || std::find(ownedSeen_.begin(), ownedSeen_.end(), item) == ownedSeen_.end())
            candidates.push_back(item);
    ownedSeen_ = owned;
    int best = -1, bestPower = person ? bot.account().stats.power() : 0;
    for (int item : candidates) {
        if (!show(item)) continue;
        const int power = bot.whole("inventory.Health") + bot.whole("inventory.Attack") +
                          bot.whole("inventory.Shield") + bot.whole("inventory.Stemina");
        if ((best < 0 && !person) || power > bestPower) best = item, bestPower = power;
    }
    if (best >= 0 && bot.whole("account.EquippedItem") != best && show(best)) {
        bot.press("Canvas/EquipButton");
        bot.seconds(0.2);
        if (bot.whole("account.EquippedItem") == best) ++itemsEquipped;
    }
    back(bot);
}

bool HubPolicy::enterRound(Bot& bot, int target, std::string& why) {
    if (!reachHub(bot, why)) return false;
    exchange(bot);
    shop(bot);
    equip(bot);
    train(bot);
    // A person takes a moment at the hub before the next round.
    if (bot.profile().human) bot.seconds(bot.draw(bot.profile().hubPause));
    const int frontier = std::clamp(bot.account().unlockedStages - 1, 0, target);
    replaying_ = grind_ && frontier > 0;
    if (replaying_) {
        // A new wall starts its replays at the stage just before it.
        if (grindFrontier_ != frontier) grindFrontier_ = frontier, grindAt_ = frontier - 1;
        ++grindRounds;
        return enterStage(bot, grindAt_, why);
    }
    return enterStage(bot, -1 - target, why);
}

Exit HubPolicy::afterRound(Bot&, const RoundRecord& record, int) {
    const int stage = record.outcome.stage;
    const bool lost = record.outcome.result == RoundResult::Lost;
    if (replaying_) {
        // A lost replay earns nothing: the next one goes a stage further back. A won one sends the bot
        // back to the frontier, and the next replay tries a stage higher again (up to the one before
        // the frontier): the highest stage it still wins pays the most.
        replaying_ = false;
        grindAt_ = lost ? std::max(0, grindAt_ - 1) : std::min(grindAt_ + 1, grindFrontier_ - 1);
        grind_ = lost;
        return Exit::Hub;
    }
    if (lost) {
        lostInARow_ = stage == lostStage_ ? lostInARow_ + 1 : 1;
        lostStage_ = stage;
        if (lostInARow_ % 3 == 0) grind_ = true;
    } else if (stage >= lostStage_) {
        lostInARow_ = 0;
    }
    return Exit::Hub;
}

}  // namespace game::autoplay
