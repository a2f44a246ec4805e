#pragma once
// Scene 1 until the real hub lands: a plain stage list. One button per playable stage (0 to
// UnlockedStage - 1) and one for each tutorial round; a stage starts as the stage selection starts it
// (selected stage, LastPlay, the fade to scene 7 + N). One control ends the tutorial for the account
// (Tutorialing false, saved), so the rounds can be played freely. The back key quits.
//
// Data: {"type": "StageListScript", "List": {"ref": the UI element the buttons are laid out in},
//        "Status": {"ref": a UIText showing the account's state}} (both optional).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/presentation/SceneFade.h"

namespace engine {
class Registry;
}

namespace game {

class StageListScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "StageListScript"; }
    void sceneStart() override;
    void fixedStep() override;

    engine::ObjectRef List;
    engine::ObjectRef Status;

    bool fadef() const { return fade_.Fadef; }
    void FadeOut() { fade_.FadeOut(); }
    engine::Routine FadeOutCo() { return fade_.FadeOutCo(); }
    engine::Routine FadeIn(int SceneIndex) { return fade_.FadeIn(SceneIndex); }

    // Starts stage N (0-49) if it is playable.
    void PlayStage(int N);
    // Starts tutorial round scene 5 or 6.
    void PlayTutorial(int SceneIndex);
    void EndTutorial();
    void getFX(int a);

  private:
    void buildButtons();
    void showStatus();
    SceneFade fade_{*this};
};

void registerStageListScript(engine::Registry& registry);

}  // namespace game
