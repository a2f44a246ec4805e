#pragma once
// The hub's tutorial stage panel: one tutorial round that the tutorial unlocks (line 13), whose
// selection shows its rewards (10 gold, 5 attribute points, counted up) and arms the play button, and
// whose play button (StageSelectScript.getTutorialStage) starts the tutorial battle round. The panel's
// own touch moves the tutorial on (NextPage).
//
// Data: {"type": "tutorialStageScript", "StageButton": [2 refs, animated "lock" / "Unlock"],
//        "SelectedStageText": [2 refs: gold, attribute points], "PlayButton": {"ref", animated
//        "Active" / "Deactive"}, "StarParticle": {"template"}}. Wired: the account, the sound player, the
//        hub's controller and the camera tagged "MainCamera".

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Camera;
class Fields;
class Registry;
class Template;
class UIRect;
class UIText;
}  // namespace engine

namespace game {

class AudioScript;
class MainScript;
class PlayerAccount;

class tutorialStageScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "tutorialStageScript"; }

    static constexpr int kRewardGold = 10;
    static constexpr int kRewardAttribute = 5;

    std::vector<engine::ObjectRef> StageButton;
    std::array<engine::UIText*, 2> SelectedStageText{};  // the gold, the attribute points
    engine::ObjectRef PlayButton;
    int UpdateRewardCount = 0;
    engine::ObjectRef StarParticleDummy;
    const engine::Template* StarParticle = nullptr;

    void UnlockTutoStage();
    void SelectTutorialStage();
    void NextPage();
    void getFX(int a);

    engine::Routine UpdateReward();

    static void read(tutorialStageScript& t, engine::Fields& f);
    static const engine::FieldTable<tutorialStageScript>& fieldTable();

  private:
    PlayerAccount* account_ = nullptr;
    AudioScript* audio_ = nullptr;
    MainScript* main_ = nullptr;
    engine::Camera* camera_ = nullptr;
    // StageButton's two buttons (the tutorial round, the tutorial boss): their locks and their places.
    std::array<engine::Animator*, 2> roundLocks_{};
    std::array<engine::UIRect*, 2> roundRects_{};
    engine::Animator* playLook_ = nullptr;
};

void registerTutorialStageScript(engine::Registry& registry);

}  // namespace game
