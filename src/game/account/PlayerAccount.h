#pragma once
// The one player account: the in-memory record SelectedUser, the operations that change it (each ends
// with a full, synchronous save), and the knight's derived stats (User::LoadStat).
//
// Set-up for a run, in one place: setUp(catalogue) binds the catalogue LoadStat reads and loads the
// saved account. In a world the holder's created hook does it with the catalogue wired to it (the
// title scene, or the long-lived set BrasswickGame builds), before any scene-start step.

#include <array>
#include <cstdint>
#include <filesystem>

#include "engine/text/Marked.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/account/PlayerData.h"
#include "game/account/SaveNotice.h"
#include "game/account/SystemSL.h"
#include "game/catalogue/ItemCodes.h"

namespace game {

class GameInfo;
}  // namespace game
namespace engine {
class Platform;
class Renderer;
}  // namespace engine
namespace game {

class PlayerAccount : public engine::Component {
  public:
    // The account record. Fields marked "derived" are recomputed by LoadStat and not saved.
    struct User {
        std::array<bool, kUnitCount> Owned{true};     // units owned, by unit code (unit 0 from the start)
        std::array<bool, kItemCount> ItemOwned{};      // items owned, by item code
        std::array<int32_t, kAttributeCount> AttributeLevel{};  // by attribute code
        int32_t Equipped = 0;                                                // unit code 0-5
        int32_t EquippedItem = -1;                                           // item code 0-49, or -1 for none
        int32_t GameGold = 0;
        int32_t GameAttribute = 0;
        int32_t GameDiamond = 0;
        int32_t UnlockedStage = 1;  // stage s is playable when s <= UnlockedStage - 1
        int32_t LastPlayedStage = 0;
        int32_t ExCal = -1;   // item whose equip effect ItemCode::CopyEffect copies, or -1
        int32_t Health = 0;   // derived, but saved
        int32_t Attack = 0;   // derived, but saved
        int32_t Shield = 0;   // derived, but saved
        int32_t Stemina = 0;  // derived, but saved
        bool sound = true;
        bool vibe = true;
        int32_t HitAddStemina = 100;   // derived: % of the consecutive-hit stamina surcharge charged
        int32_t CriticalPos = 10;      // derived: critical chance, %
        int32_t CriticalQuan = 200;    // derived: critical damage, % of normal damage
        int32_t ParryingAttack = 20;   // derived: parry counter bonus, % of attack
        int32_t ParryingDefense = 20;  // derived: damage reduction on a parried blow, %
        int32_t DeathShot = 0;         // derived: chance, %, that a strike kills outright
        int32_t GGBG = 0;              // derived: chance, %, that a blow on the knight is ignored
        int32_t AddGold = 0;           // derived: extra round gold, %
        int32_t AddAttribute = 0;      // derived: extra round attribute points, %
        int32_t AddMove = 0;           // derived: extra dash distance, %
        bool Tutorialing = true;
        int32_t TutorialTextIndex = -1;  // not saved: -1 at every start
        bool DHDBanner = false;          // the banner advertisement has been removed

        // EquippedItem, or ExCal while ItemCode::CopyEffect is equipped: it lends the equip effect of the
        // item it copies, while its own stats still count as its stats.
        int32_t effectiveItemCode() const {
            return EquippedItem == ItemCode::CopyEffect ? ExCal : EquippedItem;
        }

        // Recomputes the derived stats from the unit, the owned and equipped items and the attribute
        // levels, in single precision in the game's order. Leaves every stat unchanged when Equipped or
        // EquippedItem is not a code of the catalogue (a caller's error).
        void LoadStat(const GameInfo& info);
    };

    // Both create SelectedUser with the new-account values.
    // In a scene: the save file lives in the platform's data folder, found on first use; outside a
    // world SaveUser fails and LoadUser gives a fresh account.
    PlayerAccount() = default;
    // Stand-alone (tests, tools): the save file lives in `dataFolder`.
    explicit PlayerAccount(std::filesystem::path dataFolder);
    std::string_view typeName() const override { return "PlayerAccount"; }
    // Loads the account (setUp with the wired catalogue).
    void created() override;
    // Survives every scene load from the title scene's start on.
    void sceneStart() override;
    // The derived stats, recomputed here once per scene load (before the scene's hooks), so that every
    // scene starts from the account as it stands.
    void sceneBuilt() override { LoadStat(); }
    static const engine::FieldTable<PlayerAccount>& fieldTable();

    User SelectedUser;

    // Binds the catalogue LoadStat reads (it must outlive this holder's use), then LoadUser.
    void setUp(const GameInfo& info);
    void setCatalogue(const GameInfo& info) { catalogue_ = &info; }
    const GameInfo* catalogue() const { return catalogue_; }

    // Each of these changes SelectedUser and saves. Codes outside the tables (unit code other than 0-5,
    // item code other than 0-49 or -1, attribute code other than 0-11) and stage values the save file
    // cannot hold (UnlockedStage other than 1-51, LastPlayedStage other than 0-49) are refused: nothing
    // changes, nothing is saved. A change of equipment recomputes the derived stats first (LoadStat),
    // so a screen that shows them reads them from here.
    void EquipUnit(int code);
    void setEquip(int a);  // -1 unequips
    void setExcal(int a);
    // Signed amounts; the amount passes through single precision first (exact up to 16,777,216 in
    // magnitude). Balances may go below zero; the result saturates at the int32 limits.
    void AddGameGold(int Gold);
    void AddGameDiamond(int Diamond);
    void AddGameAttribute(int Attribute);
    void SetAttributeLevel(int Code, int Level);
    void AcquireItem(int Code);
    void UnlockStage(int StageNumber);
    void LastPlay(int StageNumber);

    // Writes SelectedUser to the save file. False when the file could not be written: in a world the
    // game's log has the reason and the player sees a short notice, once until a save succeeds again.
    bool SaveUser();
    // Replaces the saved fields of SelectedUser by the save file's (a fresh account when there is no usable
    // file), then saves. Derived stats other than Health/Attack/Shield/Stemina and TutorialTextIndex stay.
    void LoadUser();
    // Resets the player's progress to a fresh account, then saves.
    void InitUser();

    // SelectedUser.LoadStat with the bound catalogue. Requires setCatalogue first.
    void LoadStat();

    SystemSL& saveFile();
    // The on-screen notice of a failed save (in a world with a renderer).
    const SaveNotice& saveNotice() const { return notice_; }
    // The notice's text for a save problem (Korean, the game's language).
    static const char* noticeText(SystemSL::Problem problem);
    // The notice when an unusable save file was moved aside; its second line is the file's new place.
    static constexpr const char* kMovedAsideNotice =
        engine::N_("저장 파일을 읽을 수 없어 아래 위치에 옮겨 두고 새 계정으로 시작합니다");

  private:
    // The account.<name> scenario fields of the table.
    static void shownFields(engine::FieldTable<PlayerAccount>& t);
    void tellPlayer(SystemSL::Problem problem);
    void copyFrom(const PlayerData& record);
    PlayerData toRecord() const;

    SystemSL systemSL_;
    bool folderKnown_ = false;
    bool reporting_ = false;
    bool noticeShown_ = false;
    SaveNotice notice_;
    const GameInfo* catalogue_ = nullptr;
    engine::Platform* platform_ = nullptr;  // the data folder and its lock
    engine::Renderer* renderer_ = nullptr;  // draws the save notice
};

}  // namespace game
