/*
 * Spins through reward faces and settles on one drawn by weight. created() prepares the item
 * picture, the rect size and the starting weights; Next then cycles the faces until GetReward
 * stops it, draws a number and records the result in gd. AddReward and AddBossReward hand gd to
 * the RoundEnd, so they must run after GetReward. The isAd flag selects the three-face video
 * tables or the four-face round tables throughout, and the item is the last face in both.
 */
#include "game/rewards/NextSprite.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/text/Marked.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/ItemCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEnd.h"

namespace game {

namespace {

constexpr engine::Vec3 kItemFaceSize{0.6f, 0.25f, 1};
constexpr engine::Vec3 kFaceSize{0.159488f, 0.06029031f, 1};
constexpr std::string_view kNothingLabel = engine::N_("꽝");
// The face sizes above were set for pictures of different native sizes; ours are stretched over the
// rect, so the small faces get a rect that much larger, to show at this share of the item's size.
constexpr float kSmallFaceShare = 0.7f;

bool stageItemOwned(const PlayerAccount& pa, const GameInfo& info) {
    int s = info.SelectedStage;
    return s >= 0 && s < GameInfo::ItemCount && pa.SelectedUser.ItemOwned[s];
}

}  // namespace

// Later cases override earlier ones, so an owned stage item or the tutorial beats MoreItems. With
// the starting table, a draw of 0 to 25 gives gold, 26 to 50 attribute, 51 to 90 X and 91 to 99
// the item. In the last table the first three weights already reach 100, so the item cannot come
// up.
RouletteWeights roundRouletteWeights(int32_t equippedItem, bool stageItemOwned, bool tutorial) {
    RouletteWeights w{25, 25, 40, 10};
    if (equippedItem == ItemCode::MoreItems) w = {30, 30, 20, 20};
    if (stageItemOwned || tutorial) w = {25, 25, 50, 0};
    return w;
}

VideoRouletteWeights videoRouletteWeights(int32_t equippedItem) {
    return equippedItem == ItemCode::MoreItems ? VideoRouletteWeights{30, 30, 40}
                                               : VideoRouletteWeights{40, 40, 20};
}

// Ownership and tutorial are looked at again here, so a change since created() counts. With {60,
// 40, 0}, a draw of 0 to 60 gives gold and 61 to 99 attribute, never the item.
VideoRouletteWeights videoRouletteWeightsAtDraw(VideoRouletteWeights start, bool stageItemOwned,
                                                bool tutorial) {
    return stageItemOwned || tutorial ? VideoRouletteWeights{60, 40, 0} : start;
}

void NextSprite::read(NextSprite& n, engine::Fields& f) {
    n.isAd = f.boolean("isAd", false);
    if (f.has("sprites")) {
        auto v = f.strings("sprites");
        if (v.size() != 3) f.error("sprites", "expected the 3 faces gold, attribute, x");
        for (size_t i = 0; i < 3; ++i) n.sprites[i] = v[i];
    }
    if (f.has("ADsprites")) {
        auto v = f.strings("ADsprites");
        if (v.size() != 2) f.error("ADsprites", "expected the 2 faces gold, attribute");
        for (size_t i = 0; i < 2; ++i) n.ADsprites[i] = v[i];
    }
    f.ref("RewardText", n.RewardText);
}

void NextSprite::created() {
    // With a stage outside the catalogue the item face keeps no picture; read() fills only the
    // other faces.
    if (info_->SelectedStage >= 0 && info_->SelectedStage < GameInfo::ItemCount) {
        sprites[3] = info_->items[info_->SelectedStage].spritePath;
        ADsprites[2] = sprites[3];
    }
    if (auto* rect = gameObject().get<engine::UIRect>()) {
        // The scene's size must be kept before the rect is changed below, because faceRect derives
        // every later size from it; reading it afterwards would enlarge an already enlarged rect.
        itemRect_ = rect->sizeDelta;
        // The video roulette waits on its star, a small face.
        if (isAd) rect->sizeDelta = faceRect(false);
    }
    const PlayerAccount::User& u = PA->SelectedUser;
    RandomPercentage = roundRouletteWeights(u.EquippedItem, stageItemOwned(*PA, *info_), u.Tutorialing);
    ADRandomPercentage = videoRouletteWeights(u.EquippedItem);
}

// Makes up for the smaller scale that show() gives the small faces. For a 250 by 560 rect the item
// appears as 150 by 140 after scaling; a small face gets a rect of about 658 by 1625, which
// appears as 105 by 98, 0.7 of the item.
engine::Vec2 NextSprite::faceRect(bool item) const {
    if (item) return itemRect_;
    return {itemRect_.x * kItemFaceSize.x / kFaceSize.x * kSmallFaceShare,
            itemRect_.y * kItemFaceSize.y / kFaceSize.y * kSmallFaceShare};
}

void NextSprite::show(int face) {
    const bool item = face == faceCount() - 1;
    transform().setLocalScale(item ? kItemFaceSize : kFaceSize);
    if (auto* rect = gameObject().get<engine::UIRect>()) rect->sizeDelta = faceRect(item);
    const std::string& picture = isAd ? ADsprites[face] : sprites[face];
    if (auto* image = gameObject().get<engine::UIImage>())
        image->sprite = picture;
    else if (auto* sprite = gameObject().get<engine::SpriteRenderer>())
        sprite->sprite = picture;
    if (engine::GameObject* label = RewardText.get())
        if (auto* t = label->get<engine::UIText>()) t->setText(faceLabel(face));
}

// The label players read: the won item by its own name, and nothing as a miss rather than "X", which
// read as "locked". The face names themselves stay the outcome's key.
std::string NextSprite::faceLabel(int face) const {
    const std::string& name = isAd ? ADRandomString[face] : RandomString[face];
    if (name == "X") return std::string(kNothingLabel);
    int s = info_->SelectedStage;
    if (name == "Item" && s >= 0 && s < GameInfo::ItemCount) return info_->items[s].Name;
    return name;
}

void NextSprite::Next() {
    if (StopNext) return;
    if (isAd) audio_->getFX(SoundCode::VideoRouletteStep);
    // SpriteNumber is the face to show next, not the one on screen. An index outside the current
    // roulette's faces restarts at 0, which keeps show() within its arrays.
    if (SpriteNumber < 0 || SpriteNumber >= faceCount()) SpriteNumber = 0;
    show(SpriteNumber);
    SpriteNumber = (SpriteNumber + 1) % faceCount();
}

void NextSprite::GetReward() {
    // Stopping comes before the draw so that a late flip cannot replace the drawn face.
    StopNext = true;
    int32_t r = world().random().range(0, 100);
    int face;
    if (isAd) {
        // The adjusted table is stored back, so the Weights field reports the one actually drawn
        // from.
        ADRandomPercentage = videoRouletteWeightsAtDraw(ADRandomPercentage, stageItemOwned(*PA, *info_),
                                                        PA->SelectedUser.Tutorialing);
        face = rouletteFace(ADRandomPercentage, r);
    } else {
        face = rouletteFace(RandomPercentage, r);
    }
    if (face < 0) return;
    show(face);
    const std::string& name = isAd ? ADRandomString[face] : RandomString[face];
    // gd is a reward code rather than a face index: the item is 2 in both roulettes, though it is
    // face 3 in the round's. X sets nothing, so gd keeps its initial -1 and that is what gets
    // passed on.
    if (name == "Gold") gd = 0;
    if (name == "Attribute") gd = 1;
    if (name == "Item") gd = 2;
}

// The battle panel's roulettes pay in battle rounds only, the boss panel's in boss rounds.
bool NextSprite::bossRound() const {
    return round_->controller()->isBossRound();
}

void NextSprite::AddReward() {
    if (!bossRound()) isAd ? round_->getADRandom2(gd, 50) : round_->getRandom2(gd, 20);
}

void NextSprite::AddBossReward() {
    if (bossRound()) isAd ? round_->getADRandom2(gd, 50) : round_->getRandom2(gd, 20);
}

const engine::FieldTable<NextSprite>& NextSprite::fieldTable() {
    // Joins weights with single spaces, as in "25 25 40 10". The Weights lambda captures it by
    // value because the static table outlives this call.
    auto list = [](const auto& v) {
        std::string s;
        for (int32_t x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
        return s;
    };
    static const auto t =
        engine::FieldTable<NextSprite>()
            .read(&NextSprite::read)
            .component(&NextSprite::PA)
            .component(&NextSprite::info_)
            .component(&NextSprite::audio_)
            .component(&NextSprite::round_)
            // Scenario fields (roulette.<name>, videoRoulette.<name>): the face the last draw chose
            // ("none" before a draw), its index, and the table it drew from.
            .shownText("Outcome",
                       [](NextSprite& n) {
                           auto face = [&n](const auto& names) {
                               return n.gd >= 0 && size_t(n.gd) < names.size() ? names[size_t(n.gd)]
                                                                                : std::string("none");
                           };
                           return n.isAd ? face(n.ADRandomString) : face(n.RandomString);
                       })
            .shown("gd", &NextSprite::gd)
            .shownText("Weights",
                       [list](NextSprite& n) {
                           return n.isAd ? list(n.ADRandomPercentage) : list(n.RandomPercentage);
                       })
            .shown("SpriteNumber", &NextSprite::SpriteNumber)
            .shown("StopNext", &NextSprite::StopNext);
    return t;
}

// Animations reach the operations by these strings, so changing one means changing the animation
// data as well.
void registerNextSprite(engine::Registry& registry) {
    registry.component("NextSprite", NextSprite::fieldTable());
    registry.op<NextSprite>("NextSprite", "Next", &NextSprite::Next);
    registry.op<NextSprite>("NextSprite", "GetReward", &NextSprite::GetReward);
    registry.op<NextSprite>("NextSprite", "AddReward", &NextSprite::AddReward);
    registry.op<NextSprite>("NextSprite", "AddBossReward", &NextSprite::AddBossReward);
}

}  // namespace game
