#pragma once
// Attribute training's controller (scene 3): the twelve attributes with their levels, the details of
// the selected one (name, icon, filled-in description, level, cost of the next level), training it one
// level at a time with attribute points (saved at once), the points counted up, the touch star, the back
// key and music track 3. What a level does to the knight is derived when the next scene runs LoadStat.
//
// Data: {"type": "AttributeScript", "AttributeName", "AttributeImage" (a UIImage), "AttributeLevel",
//        "AttributePoint", "AttributeDescription", "AttributeLevelUp", "AttributePlayer": refs,
//        "AttributeButton": [12 refs, each with an Animator taking "isSelected", "isEquipped", "isOwned",
//        "isUnowned"], "AttributeLevelText": [12 text refs], "AttributeSprite": [12 sprite paths],
//        "StarParticle": template, "SelectionRows": [refs, inactive until something is selected]}.
//        AttributePoint and AttributePlayer start with a number.
//
// The object needs a collider over the screen for the touch star. Wired: the account, the catalogue, the
// sound player, the input and the camera tagged "MainCamera".

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/presentation/SceneFade.h"

namespace engine {
class Animator;
class Camera;
class Input;
class Registry;
class Template;
class UIText;
}  // namespace engine

namespace game {

class AudioScript;

class AttributeScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "AttributeScript"; }
    void sceneStart() override;
    void fixedStep() override;
    void touched() override;

    engine::UIText* AttributeName = nullptr;
    engine::ObjectRef AttributeImage;
    engine::UIText* AttributeLevel = nullptr;
    engine::UIText* AttributePoint = nullptr;
    engine::UIText* AttributeDescription = nullptr;
    engine::UIText* AttributeLevelUp = nullptr;
    engine::UIText* AttributePlayer = nullptr;
    std::array<engine::UIText*, GameInfo::AttributeCount> AttributeLevelText{};
    // Shown from the first selection on: the level and cost rows, which have nothing to say before.
    std::vector<engine::ObjectRef> SelectionRows;
    std::vector<std::string> AttributeSprite;
    const std::array<GameInfo::Attribute, GameInfo::AttributeCount>* attributes = nullptr;
    PlayerAccount::User* SelectedUser = nullptr;
    int32_t ExSelected = -1;
    int32_t Selected = -1;
    int32_t PlayerAP = 0;
    int32_t UpdateAttributeCount = 0, UpdatePlayerCount = 0;
    const engine::Template* StarParticle = nullptr;
    engine::ObjectRef StarParticleDummy;
    bool Fadef() const { return fade_.Fadef; }
    PlayerAccount* PA = nullptr;

    void SelectAttribute(int a);
    void LevelUP();
    void MoveToMain(bool b);
    void MoveToMain() { MoveToMain(true); }
    void UpdateAttributeButton();
    void UpdateAttributeButton(int a);
    void UpdateAttributeLevel();
    engine::Routine UpdateAttributeInfo();
    engine::Routine UpdatePlayerInfo();
    void FadeOut() { fade_.FadeOut(); }
    engine::Routine FadeOutCo() { return fade_.FadeOutCo(); }
    engine::Routine FadeIn(int SceneIndex) { return fade_.FadeIn(SceneIndex); }
    void getFX(int a);

    // The selected attribute's current level (0 with nothing selected).
    int32_t selectedLevel() const;

    static const engine::FieldTable<AttributeScript>& fieldTable();

  private:
    std::array<engine::Animator*, GameInfo::AttributeCount> buttons_{};  // the data's "AttributeButton"
    // Every button, level text and the selected attribute's details from the levels, the points and the
    // selection; each operation that changes one of them ends here.
    void showState();
    SceneFade fade_{*this};
    GameInfo* info_ = nullptr;
    AudioScript* audio_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

void registerAttributeScript(engine::Registry& registry);

}  // namespace game
