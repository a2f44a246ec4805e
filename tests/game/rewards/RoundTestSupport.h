#pragma once
// A round reduced to what its end needs: the game's long-lived objects, a camera, the canvas with the
// reward panel and the round menu, and a small stand-in controller beside a RoundEnd. The stand-in
// records the scene changes it is asked for instead of fading.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIText.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/BrasswickGame.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEnd.h"
#include "support/GameApp.h"

namespace game::testing {

class StandInRound : public engine::Component, public RoundController {
  public:
    explicit StandInRound(bool boss) : boss_(boss) {}
    std::string_view typeName() const override { return boss_ ? "BossScript" : "Playersc"; }

    bool Menuing = false;
    float Health = 100;
    bool TutoD = false;
    std::vector<int> fades;  // scenes asked for, in order
    engine::Animator* duel = nullptr;

    bool menuOpen() const override { return Menuing; }
    void setMenuing(bool on) override { Menuing = on; }
    bool isBossRound() const override { return boss_; }
    engine::Animator* bossAnimator() override { return duel; }
    float roundHealth() const override { return Health; }
    void startFadeIn(int SceneIndex) override { fades.push_back(SceneIndex); }
    void NextText() override {
        if (auto* pa = world().findObjectOfType<PlayerAccount>()) ++pa->SelectedUser.TutorialTextIndex;
    }
    bool getTutoD() const override { return TutoD; }
    void setTutoD(bool on) override { TutoD = on; }
    // The test's adjustments of the account, made once the scene load has recomputed its derived
    // stats (as a real round would find them).
    std::function<void(PlayerAccount::User&)> prepare;
    void created() override {
        if (prepare) prepare(world().findObjectOfType<PlayerAccount>()->SelectedUser);
    }
    void sceneStart() override {
        if (RoundEnd* end = RoundEnd::of(*this)) end->beginRound();
    }

  private:
    bool boss_;
};

class RoundApp : public GameApp {
  protected:
    static constexpr int kFramesPerStep = 6;  // 0.1 s

    // Loads a stand-in round as scene `scene` (stage scene - 7 when scene >= 7). `prepare` runs on the
    // account (out of the tutorial unless it says otherwise) after it is loaded and before the round
    // starts.
    void startRound(int scene, bool boss, std::function<void(PlayerAccount::User&)> prepare = {}) {
        app_->world().scenes().add(scene, "round", [boss, prepare](engine::World& w) {
            if (auto* pa = w.findObjectOfType<PlayerAccount>()) pa->SelectedUser.Tutorialing = false;
            // The camera hangs under a rig, so that its local and world x differ (12.5 and 112.5).
            engine::GameObject& rig = w.create("Camera Rig");
            rig.transform().setLocalPosition({100, 0, 0});
            engine::GameObject& cam = w.create("Main Camera", &rig);
            cam.setTag("MainCamera");
            cam.add<engine::Camera>();
            cam.transform().setLocalPosition({12.5f, 0, -10});
            engine::GameObject& canvas = w.create("Canvas");
            canvas.setTag("Canvas");
            canvas.add<engine::Canvas>();
            // The round first: the panels' relays are wired to its round end as they are made.
            engine::GameObject& round = w.create("Round");
            auto& c = round.add<StandInRound>(boss);
            c.prepare = prepare;
            round.add<RoundEnd>();
            w.instantiate(boss ? "rewards/BossRewardPanel" : "rewards/RewardPanel", &canvas);
            w.instantiate("rewards/RoundMenu", &canvas);
            w.instantiate("world/YouDied", &canvas);
            if (boss) {
                engine::GameObject& duel = w.create("Duel");
                auto& a = duel.add<engine::Animator>();
                c.duel = &a;
            }
            std::vector<engine::GameObject*> roots{&rig, &canvas, &round};
            if (c.duel) roots.push_back(&c.duel->gameObject());
            return roots;
        });
        if (!booted_) {
            app_->boot(scene);
            booted_ = true;
        } else {
            // The long-lived objects stay; the round is loaded again as a stage scene would be.
            if (scene >= 7) info().SelectedStage = scene - 7;
            world().scenes().loadNow(scene);
        }
        audio().clear();
    }

    engine::RecordingAudio& audio() { return *app_->recorder(); }
    PlayerAccount::User& user() { return world().findObjectOfType<PlayerAccount>()->SelectedUser; }
    GameInfo& info() { return *world().findObjectOfType<GameInfo>(); }
    RoundEnd& end() { return *world().findObjectOfType<RoundEnd>(); }
    StandInRound& round() { return *world().findObjectOfType<StandInRound>(); }
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = driver_->resolve(name, true);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    std::string text(const std::string& name) { return object(name).get<engine::UIText>()->text; }
    std::string state(const std::string& name) {
        return object(name).get<engine::Animator>()->currentStateName();
    }
    int effects(int index) {
        char clip[16];
        std::snprintf(clip, sizeof clip, "sound/fx_%02d", index);
        int n = 0;
        for (auto& e : audio().events(engine::RecordingAudio::Kind::Effect)) n += e.clip == clip;
        return n;
    }
    void steps(int n) { frames(n * kFramesPerStep); }
    // Opens the reward panel and runs until its animation has started the gold count-up (its first
    // step is shown in the frame this returns after).
    void openPanel() {
        end().getReward();
        for (int i = 0; i < 60 && text("GoldAmount") == "0"; ++i) frames(1);
        ASSERT_NE(text("GoldAmount"), "0") << "the panel's animation did not start the count-up";
    }
    // From the gold count-up's first step on, until the exits come alive (at most `limit` frames), with
    // the roulette's draw queued; the frames the exits came after the draw, or -1.
    int runToExits(int rouletteDraw, int limit = 240) {
        world().random().queueInt(rouletteDraw);
        int drawnAt = -1;
        for (int i = 0; i < limit; ++i) {
            if (end().RewardButtonEnable) return drawnAt < 0 ? -1 : i - drawnAt;
            frames(1);
            if (drawnAt < 0 && world().random().queuedInts() == 0) drawnAt = i + 1;
        }
        return -1;
    }

    bool booted_ = false;
};

}  // namespace game::testing
