/*
 * Holds the player's account in memory, works out its stats and keeps the save file in step.
 * LoadUser copies a PlayerData record into SelectedUser; the operations change SelectedUser, and
 * those that swap equipment run LoadStat before SaveUser writes the whole account back. Loads and
 * saves both go through saveFile, which sets up the log, the notice and the data folder on first
 * use. LoadStat needs the catalogue, so setUp has to run before it.
 */
#include "game/account/PlayerAccount.h"
#include "engine/text/Marked.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/catalogue/AttributeCodes.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/ItemCodes.h"

namespace game {

namespace {

// The parry factor is one float step below the float nearest 0.2; the game's parry values depend on it.
const float kParryStep = std::bit_cast<float>(0x3E4CCCCCu);

// Integer results clamp instead of overflowing: out-of-range levels or amounts must not be UB.
int32_t saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
int32_t add(int32_t a, int32_t b) {
    return engine::addSaturating(a, b);
}
int32_t mul(int32_t a, int32_t b) {
    // The product of two 32-bit factors fits in 64 bits, so the exact result is clamped: 100000
    // times 100000 gives 2147483647.
    return saturate(int64_t{a} * b);
}

// The amount is added after a round trip through single precision, as the game has always done.
int32_t addThroughFloat(int32_t balance, int amount) {
    // A float holds every whole number only up to 16777216, so an amount of 16777217 is added as
    // 16777216.
    return add(balance, engine::truncToInt(static_cast<float>(amount)));
}

bool isItemCodeOrNone(int a) {
    return a >= -1 && a < GameInfo::ItemCount;
}

// The source may hold at most N elements; copyFrom compares the sizes before it calls this.
template <typename T, std::size_t N>
void copyInto(std::array<T, N>& dst, const std::vector<T>& src) {
    std::copy(src.begin(), src.end(), dst.begin());
}

}  // namespace

// Rebuilds the stats in layers: the unit's base values, flat bonuses of owned and equipped items,
// then percentages and item effects. Starting again from the unit keeps repeated calls from piling
// bonuses up. A bad unit or item code returns before anything is written, so the old stats stay.
void PlayerAccount::User::LoadStat(const GameInfo& info) {
    if (Equipped < 0 || Equipped >= GameInfo::EquipmentCount || !isItemCodeOrNone(EquippedItem)) return;
    // This code picks the owned-item factor and the effect in the switch, while the flat equipped
    // bonus goes by EquippedItem itself.
    const int32_t c = effectiveItemCode();

    const GameInfo::Equipment& unit = info.equipments[Equipped];
    Health = unit.Health;
    Attack = unit.Attack;
    Shield = unit.Shield;
    Stemina = unit.Stemina;
    AddGold = 0;
    AddAttribute = 0;

    // The factor is applied and cut to an integer for each item, so two owned items of Attack 5
    // add 7 each, 14 and not 15.
    const float f = c == ItemCode::AutoAttack ? 1.5f : 1.0f;
    for (std::size_t i = 0; i < ItemOwned.size(); ++i) {
        if (!ItemOwned[i]) continue;
        const GameInfo::Item& item = info.items[i];
        Attack += engine::truncToInt(f * static_cast<float>(item.Attack));
        Shield += engine::truncToInt(f * static_cast<float>(item.Defense));
        Health += engine::truncToInt(f * static_cast<float>(item.Health));
        Stemina += engine::truncToInt(f * static_cast<float>(item.Stemina));
    }

    if (EquippedItem != -1) {
        const GameInfo::Item& item = info.items[EquippedItem];
        Attack += item.EqAttack;
        Shield += item.EqDefense;
        Health += item.EqHealth;
        Stemina += item.EqStemina;
    }

    auto V = [&](int k) { return info.attributes[k].Value1; };
    auto VLv = [&](int k) { return mul(V(k), AttributeLevel[k]); };
    // Counts down from 100: a Value1 of 2 at level 10 gives 80. The subtraction is done in 64 bits
    // because a very negative product would overflow 32.
    HitAddStemina = saturate(int64_t{100} - VLv(AttributeCode::ComboStamina));
    DeathShot = VLv(AttributeCode::DeathShot);
    GGBG = VLv(AttributeCode::IgnoreHit);
    AddGold = VLv(AttributeCode::MoreGold);
    AddAttribute = VLv(AttributeCode::MoreAttribute);

    // These totals are taken before any percentage bonus, so bonuses add up and don't compound:
    // with Attack 100, an attribute worth 50 percent gives 50 and MoreAttack gives 20, for 170 and
    // not 180.
    const float A = static_cast<float>(Attack);
    const float S = static_cast<float>(Shield);
    const float H = static_cast<float>(Health);
    const float T = static_cast<float>(Stemina);
    float M = static_cast<float>(VLv(AttributeCode::Attack)) * 0.01f * A;
    float K = static_cast<float>(VLv(AttributeCode::Shield)) * 0.01f * S;
    float P = static_cast<float>(VLv(AttributeCode::Health)) * 0.01f * H;
    float O = static_cast<float>(VLv(AttributeCode::Stamina)) * 0.01f * T;
    float I = static_cast<float>(VLv(AttributeCode::CriticalChance));
    // With Value1 at 1 and level 5 the product is just under 1 and is cut to 0; with the float
    // nearest 0.2 it would reach 1.
    float R = static_cast<float>(AttributeLevel[AttributeCode::ParryAttack]) * kParryStep *
              static_cast<float>(V(AttributeCode::ParryAttack));
    float D = static_cast<float>(AttributeLevel[AttributeCode::ParryDefence]) * kParryStep *
              static_cast<float>(V(AttributeCode::ParryDefence));

    switch (c) {
        case ItemCode::CriticalChance:
            I += 10;
            break;
        case ItemCode::MoreAttack:
            M += A * 0.2f;
            break;
        case ItemCode::MoreGold:
            AddGold = add(AddGold, 20);
            break;
        case ItemCode::MoreStamina:
            O += T * 0.2f;
            break;
        case ItemCode::MoreDefence:
            K += S * 0.2f;
            break;
        // The effective item of the pair works only while the other is owned too, though that one
        // need not be equipped. With Stemina 100 the gain is 40.
        case ItemCode::PairedStamina:
            if (ItemOwned[ItemCode::PairedAttack]) O += T * 0.4f;
            break;
        case ItemCode::PairedAttack:
            if (ItemOwned[ItemCode::PairedStamina]) M += A * 0.4f;
            break;
        case ItemCode::MoreAttribute:
            AddAttribute = add(AddAttribute, 20);
            break;
        case ItemCode::StrongerParry:
            R += 10;
            break;
        case ItemCode::CursedAttack:
        case ItemCode::SelfHarm:
            M += A;
            break;
        case ItemCode::AttackAndDefence:
            M += A * 0.25f;
            K += S * 0.25f;
            break;
        // Half the flat Shield is added to Attack and Shield itself is kept, so Shield 80 adds 40.
        case ItemCode::AttackFromDefence:
            M += S * 0.5f;
            break;
        case ItemCode::HealthFromStamina:
            P += T;
            break;
        case ItemCode::AllStats:
            M += A;
            K += S;
            O += T;
            P += H;
            break;
        default:
            break;
    }
    CriticalQuan = c == ItemCode::CriticalDamage ? 250 : 200;
    AddMove = c == ItemCode::LongerMove ? 20 : 0;

    Health = add(Health, engine::truncToInt(P));
    Attack = add(Attack, engine::truncToInt(M));
    Shield = add(Shield, engine::truncToInt(K));
    Stemina = add(Stemina, engine::truncToInt(O));
    // The parry values start at 20 and the critical value at 10, whatever the unit; attributes and
    // item effects come on top.
    ParryingAttack = add(engine::truncToInt(R), 20);
    ParryingDefense = add(engine::truncToInt(D), 20);
    CriticalPos = add(engine::truncToInt(I), 10);
}

// A folder given here counts as known, so saveFile never applies the platform's folder, flush
// setting or lock state.
PlayerAccount::PlayerAccount(std::filesystem::path dataFolder)
    : systemSL_(std::move(dataFolder)), folderKnown_(true) {}

// Loading recomputes nothing: Health, Attack, Shield and Stemina come from the record as saved,
// and stats the record lacks, such as CriticalPos, wait for LoadStat.
void PlayerAccount::setUp(const GameInfo& info) {
    catalogue_ = &info;
    LoadUser();
}

// Dereferences the pointer that fieldTable declares as a component, so it must be wired before
// this hook runs.
void PlayerAccount::created() {
    setUp(*catalogue_);
}

void PlayerAccount::sceneStart() {
    world().makeLongLived(gameObject());
}

// Scenario fields (account.<name>), every one settable: setting a field saves the account, as the
// game's own operations do. Codes and stages the save file could not hold are refused.
void PlayerAccount::shownFields(engine::FieldTable<PlayerAccount>& t) {
    using A = PlayerAccount;
    using U = User;
    using engine::Settable;
    auto field = [&t](const char* name, auto U::*m, engine::Range r = {}) {
        t.shown(name, &A::SelectedUser, m, Settable::Yes, r);
    };
    const double units = PlayerData::kUnitCount, items = PlayerData::kItemCount;
    const double stages = PlayerData::kStageCount;
    field("Equipped", &U::Equipped, {0, units - 1});
    field("EquippedItem", &U::EquippedItem, {-1, items - 1});
    field("GameGold", &U::GameGold);
    field("GameAttribute", &U::GameAttribute);
    field("GameDiamond", &U::GameDiamond);
    field("UnlockedStage", &U::UnlockedStage, {1, stages + 1});
    field("LastPlayedStage", &U::LastPlayedStage, {0, stages - 1});
    field("ExCal", &U::ExCal, {-1, items - 1});
    field("Health", &U::Health);
    field("Attack", &U::Attack);
    field("Shield", &U::Shield);
    field("Stemina", &U::Stemina);
    field("HitAddStemina", &U::HitAddStemina);
    field("CriticalPos", &U::CriticalPos);
    field("CriticalQuan", &U::CriticalQuan);
    field("ParryingAttack", &U::ParryingAttack);
    field("ParryingDefense", &U::ParryingDefense);
    field("DeathShot", &U::DeathShot);
    field("GGBG", &U::GGBG);
    field("AddGold", &U::AddGold);
    field("AddAttribute", &U::AddAttribute);
    field("AddMove", &U::AddMove);
    // The tutorial's dialogue steps the line on by one.
    field("TutorialTextIndex", &U::TutorialTextIndex, {-1, double(std::numeric_limits<int32_t>::max()) - 1});
    field("sound", &U::sound);
    field("vibe", &U::vibe);
    field("Tutorialing", &U::Tutorialing);
    field("DHDBanner", &U::DHDBanner);
    // Gives every array element a field of its own, such as Owned[0]. The count comes from the
    // array's type, so resizing the array changes the fields with it.
    auto each = [&t](const std::string& name, auto U::*m) {
        constexpr int count = int(std::tuple_size_v<std::decay_t<decltype(std::declval<U&>().*m)>>);
        using V = std::decay_t<decltype((std::declval<U&>().*m)[0])>;
        for (int i = 0; i < count; ++i)
            t.shownAt<V>(
                name + "[" + std::to_string(i) + "]",
                [m, i](A& a) -> V& { return (a.SelectedUser.*m)[size_t(i)]; }, Settable::Yes);
    };
    each("Owned", &U::Owned);
    each("ItemOwned", &U::ItemOwned);
    each("AttributeLevel", &U::AttributeLevel);
    // The hook saves but doesn't run LoadStat, so setting an attribute level leaves Attack
    // unchanged until LoadStat next runs. Fields that toRecord doesn't copy, such as CriticalPos,
    // change in memory only.
    t.whenSet([](A& a) { a.SaveUser(); });
}

const engine::FieldTable<PlayerAccount>& PlayerAccount::fieldTable() {
    static const auto table = [] {
        engine::FieldTable<PlayerAccount> t;
        t.component(&PlayerAccount::catalogue_)
            .service(&PlayerAccount::platform_)
            .service(&PlayerAccount::renderer_);
        shownFields(t);
        return t;
    }();
    return table;
}

// The setup waits for first use because it needs the world, platform and renderer. Reporting comes
// before the folder, so the reporter is already in place when the folder and any refusal are set.
SystemSL& PlayerAccount::saveFile() {
    if (!attached()) return systemSL_;  // an account outside a world (the tests') has no log to report to
    if (!reporting_) {
        // Every failed save and every file moved aside goes to the game's log, and the player is told.
        systemSL_.setReporter([this](const std::string& line) { world().log().write(line); });
        notice_.attach(world(), *renderer_);
        reporting_ = true;
    }
    if (!folderKnown_) {
        systemSL_.setDataFolder(platform_->dataDir());
        systemSL_.setFlushToDisk(platform_->flushSaves());
        // Without the lock nothing keeps a second game from saving at the same time.
        if (platform_->dataDirInUse())
            systemSL_.refuseSaves(platform_->dataDirLockError());
        else if (!platform_->ownsDataDir())
            systemSL_.refuseSaves(platform_->dataDirLockError(), SystemSL::Problem::NoLock);
        folderKnown_ = true;
    }
    return systemSL_;
}

const char* PlayerAccount::noticeText(SystemSL::Problem problem) {
    switch (problem) {
        case SystemSL::Problem::FolderInUse:
            return engine::N_("다른 게임이 같은 저장 폴더를 쓰고 있어 이번 진행은 저장되지 않습니다");
        case SystemSL::Problem::FileKept:
            return engine::N_("저장 파일을 읽지 못해 새 계정으로 진행합니다. 이번 진행은 저장되지 않습니다");
        case SystemSL::Problem::NoLock:
            return engine::N_("저장 폴더를 잠그지 못해 이번 진행은 저장되지 않습니다");
        default:
            return engine::N_("저장하지 못했습니다. 저장 공간과 폴더 권한을 확인해 주세요");
    }
}

// Shows one notice per run of failures, because only a successful save clears noticeShown_. A
// missing folder is passed over in silence. The notice is attached in saveFile, so that has to be
// called first, as SaveUser and LoadUser do.
void PlayerAccount::tellPlayer(SystemSL::Problem problem) {
    if (noticeShown_ || problem == SystemSL::Problem::None || problem == SystemSL::Problem::NoFolder) return;
    notice_.show(noticeText(problem));
    noticeShown_ = true;
}

// The stats are recomputed before the save so that the record holds the new unit together with its
// own stats. A code out of range changes and saves nothing.
void PlayerAccount::EquipUnit(int code) {
    if (code < 0 || code >= PlayerData::kUnitCount) return;
    SelectedUser.Equipped = code;
    LoadStat();
    SaveUser();
}

// Passing -1 takes the item off, and LoadStat then skips the flat equipped bonus.
void PlayerAccount::setEquip(int a) {
    if (!isItemCodeOrNone(a)) return;
    SelectedUser.EquippedItem = a;
    LoadStat();
    SaveUser();
}

void PlayerAccount::setExcal(int a) {
    if (!isItemCodeOrNone(a)) return;
    SelectedUser.ExCal = a;
    LoadStat();
    SaveUser();
}

void PlayerAccount::AddGameGold(int Gold) {
    SelectedUser.GameGold = addThroughFloat(SelectedUser.GameGold, Gold);
    SaveUser();
}

void PlayerAccount::AddGameDiamond(int Diamond) {
    SelectedUser.GameDiamond = addThroughFloat(SelectedUser.GameDiamond, Diamond);
    SaveUser();
}

void PlayerAccount::AddGameAttribute(int Attribute) {
    SelectedUser.GameAttribute = addThroughFloat(SelectedUser.GameAttribute, Attribute);
    SaveUser();
}

// Stores the level without running LoadStat, so the stats keep their old values until it next
// runs; AcquireItem does the same.
void PlayerAccount::SetAttributeLevel(int Code, int Level) {
    if (Code < 0 || Code >= GameInfo::AttributeCount) return;
    SelectedUser.AttributeLevel[Code] = Level;
    SaveUser();
}

void PlayerAccount::AcquireItem(int Code) {
    if (Code < 0 || Code >= GameInfo::ItemCount) return;
    SelectedUser.ItemOwned[Code] = true;
    SaveUser();
}

// A stage count or index the save file could not be loaded with is refused, so that every account
// these operations save is one the next start can read.
void PlayerAccount::UnlockStage(int StageNumber) {
    if (StageNumber < 1 || StageNumber > GameInfo::StageCount + 1) return;
    SelectedUser.UnlockedStage = StageNumber;
    SaveUser();
}

void PlayerAccount::LastPlay(int StageNumber) {
    if (StageNumber < 0 || StageNumber >= GameInfo::StageCount) return;
    SelectedUser.LastPlayedStage = StageNumber;
    SaveUser();
}

// A failed save returns false but undoes nothing: SelectedUser keeps the change, and the next
// successful save writes it, since each save takes the full record.
bool PlayerAccount::SaveUser() {
    SystemSL& file = saveFile();
    if (file.SaveData(toRecord())) {
        // Saved again: the trouble is over, and the next one is told anew.
        noticeShown_ = false;
        notice_.clear();
        return true;
    }
    tellPlayer(file.saveProblem());
    return false;
}

void PlayerAccount::LoadUser() {
    SystemSL& file = saveFile();
    copyFrom(file.LoadData());
    // This notice goes up before the save below, so if that save fails, tellPlayer finds
    // noticeShown_ set and the more exact message stays.
    if (file.lastLoad() == SystemSL::LoadOutcome::Kept) tellPlayer(SystemSL::Problem::FileKept);
    // The fresh account's first save clears any notice, so the old file's new place is told after it.
    if (SaveUser() && file.lastLoad() == SystemSL::LoadOutcome::MovedAside)
        notice_.show(kMovedAsideNotice, file.lastMovedAside().string());
}

void PlayerAccount::InitUser() {
    copyFrom(PlayerData::Fresh());
    SaveUser();
}

void PlayerAccount::LoadStat() {
    assert(catalogue_ && "set the account up with its catalogue (setUp) before LoadStat");
    SelectedUser.LoadStat(*catalogue_);
}

void PlayerAccount::copyFrom(const PlayerData& loaded) {
    // The save file reader already rejects malformed records; the length check keeps the copy in bounds
    // for any record handed in.
    User& u = SelectedUser;
    // Each optional is tested before its size is read. One missing or wrongly sized array discards
    // the whole record for a fresh one, so fields of two accounts are never mixed.
    const bool fits = loaded.Owned && loaded.Owned->size() == u.Owned.size() && loaded.ItemOwned &&
                      loaded.ItemOwned->size() == u.ItemOwned.size() && loaded.AttributeLevel &&
                      loaded.AttributeLevel->size() == u.AttributeLevel.size();
    // Declared outside the branch because r may refer to it until the function ends.
    std::optional<PlayerData> fresh;
    if (!fits) fresh = PlayerData::Fresh();
    const PlayerData& r = fits ? loaded : *fresh;

    copyInto(u.Owned, *r.Owned);
    u.Equipped = r.Equipped;
    u.GameGold = r.GameGold;
    u.GameAttribute = r.GameAttribute;
    u.UnlockedStage = r.UnlockedStage;
    u.GameDiamond = r.GameDiamond;
    u.Health = r.Health;
    u.Attack = r.Attack;
    u.Shield = r.Shield;
    u.Stemina = r.Stemina;
    copyInto(u.AttributeLevel, *r.AttributeLevel);
    u.LastPlayedStage = r.LastPlayedStage;
    copyInto(u.ItemOwned, *r.ItemOwned);
    u.EquippedItem = r.EquippedItem;
    u.vibe = r.vibe;
    u.sound = r.sound;
    u.Tutorialing = r.Tutorialing;
    u.ExCal = r.ExCal;
    u.DHDBanner = r.DHDBanner;
}

// The reverse of copyFrom: a new saved field has to be added to both, and to kPlayerDataMembers,
// or it is lost on the way to or from the file.
PlayerData PlayerAccount::toRecord() const {
    const User& u = SelectedUser;
    PlayerData r;
    // The three arrays are filled in at full size, so a record made here passes the size check in
    // copyFrom.
    r.Owned.emplace(u.Owned.begin(), u.Owned.end());
    r.Equipped = u.Equipped;
    r.GameGold = u.GameGold;
    r.GameAttribute = u.GameAttribute;
    r.GameDiamond = u.GameDiamond;
    r.Health = u.Health;
    r.UnlockedStage = u.UnlockedStage;
    r.Attack = u.Attack;
    r.Shield = u.Shield;
    r.Stemina = u.Stemina;
    r.LastPlayedStage = u.LastPlayedStage;
    r.ExCal = u.ExCal;
    r.DHDBanner = u.DHDBanner;
    r.ItemOwned.emplace(u.ItemOwned.begin(), u.ItemOwned.end());
    r.AttributeLevel.emplace(u.AttributeLevel.begin(), u.AttributeLevel.end());
    r.sound = u.sound;
    r.vibe = u.vibe;
    r.Tutorialing = u.Tutorialing;
    r.EquippedItem = u.EquippedItem;
    return r;
}

}  // namespace game
