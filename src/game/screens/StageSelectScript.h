#pragma once
// The hub's stage selection panel: ten pages of five rounds (page P holds stages (P - 1) x 5 to
// (P - 1) x 5 + 4, its fifth round the boss), the page arrows and backgrounds, the rounds' lock state,
// the selected round's title, rewards (counted up) and item, and the play button that starts the
// selected stage through the hub's fade (scene 7 + N). Locked rounds can be selected to see what they
// pay; the play button stays dead for them. In the tutorial the battle button opens the tutorial panel
// (StageSelect2, driven by tutorialStageScript) instead.
//
// Scene: the panel object itself, named "StageSelectScript", carries this and the Animator with
// "Select" / "Close" (open state "StageSelect"), whose closing calls SetSelectedI(-1). Round buttons
// animate "lock" / "Unlock", the arrows "active" / "disactive", the play button "Active" / "Deactive".
//
// Data: {"type": "StageSelectScript", "StageSelectText": {"ref"}, "StageText": [4 refs],
//        "StageButton": [5 refs], "SelectedStageText": [3 refs], "StageSelect": {"ref"},
//        "StageItem": {"ref"}, "StageSelect2": {"ref"}, "StageSelectButton": [2 refs: up, down],
//        "StageBack": {"ref"}, "SB": [5 sprites], "PlayButton": {"ref"}, "PickedRing": [5 refs, the
//        rings around the rounds that show the one last picked]}; the animated objects carry their
//        Animators, or the hub does not load. Wired: the account, the
//        catalogue, the sound player, the refusal hint and the hub's controller.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/catalogue/GameInfo.h"

namespace engine {
class Animator;
class Fields;
class Registry;
class UIText;
}  // namespace engine

namespace game {

class AudioScript;
class RefusalHint;
class MainScript;
class PlayerAccount;

class StageSelectScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "StageSelectScript"; }
    void sceneStart() override;

    static constexpr int kPages = 10;
    static constexpr int kRounds = 5;

    int SelectedStage = 1;
    int SelectedStageNumber = -1;
    bool Playable = false;
    engine::UIText* StageSelectText = nullptr;
    std::array<engine::UIText*, kRounds - 1> StageText{};  // the rounds' labels, the boss's is fixed
    std::vector<engine::ObjectRef> StageButton;
    std::array<engine::UIText*, 3> SelectedStageText{};  // the title, the gold, the attribute points
    engine::ObjectRef StageSelect;
    engine::ObjectRef StageItem;
    engine::ObjectRef StageSelect2;
    std::vector<engine::ObjectRef> StageSelectButton;  // [0] page up, [1] page down
    engine::ObjectRef StageBack;
    std::vector<std::string> SB;
    engine::ObjectRef PlayButton;
    std::vector<GameInfo::Stage> stages;
    int UpdateRewardCount = 0;
    int UnlockedStage = -1;
    bool StageDownActive = false;
    bool StageUpActive = false;

    void SelectStageSelect();
    void CloseStageSelect();
    void SetSelectedI(int a);
    void StageUp();
    void StageDown();
    void SetStage(int Stage);
    void SetStage(int Stage, bool b);
    void SelectStage(int a);
    void SelectStage(int a, bool b);
    void getStage(int StageNumber);
    void getStage(int StageNumber, bool b);
    void UnlockStage();
    void StageSelectTxtUpdate();
    void MoveToStage();
    void getTutorialStage();
    void getFX(int a);

    // The reward count-up of stage N: gold and attribute points; its first step shows the stage's item.
    engine::Routine UpdateReward(int N);

    static void read(StageSelectScript& s, engine::Fields& f);
    static const engine::FieldTable<StageSelectScript>& fieldTable();

  private:
    void showPage(int Stage, bool b, bool background);
    // Rings the round last picked while its page is shown (the round button's child "Picked").
    void showPicked();
    void setArrow(int which, bool& shownActive, bool active);
    bool inTutorial() const;
    // The animations of StageSelect, StageSelect2 and PlayButton, each round button's lock and the two
    // page arrows (the data's lists hold exactly these).
    engine::Animator* stageSelectLook_ = nullptr;
    engine::Animator* tutorialPanelLook_ = nullptr;
    engine::Animator* playLook_ = nullptr;
    std::array<engine::Animator*, kRounds> stageLocks_{};
    std::array<engine::Animator*, 2> arrowLooks_{};
    int tutorialLine() const;
    PlayerAccount* account_ = nullptr;
    GameInfo* info_ = nullptr;
    MainScript* main_ = nullptr;
    AudioScript* audio_ = nullptr;
    RefusalHint* hint_ = nullptr;
    std::vector<engine::ObjectRef> pickedRings_;  // the ring of each round of the page
    int picked_ = -1;                             // the stage of the round last selected, locked or not
};

void registerStageSelectScript(engine::Registry& registry);

}  // namespace game
