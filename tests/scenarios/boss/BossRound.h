#pragma once
// A boss round played headless through the scenario driver, for an account past the tutorial unless a
// test says otherwise.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/boss/BossScript.h"
#include "game/catalogue/GameInfo.h"
#include "support/GameApp.h"

namespace game::testing {

class BossRound : public GameApp {
  protected:
    static constexpr int kFirstBossScene = 11;
    static constexpr int kLastBossScene = 56;

    // Loads `scene` with the account prepared by `prepare` (the direct start loads the scene once to
    // make the account; the prepared account then enters it afresh).
    void enter(int scene, const std::function<void(PlayerAccount::User&)>& prepare = {}) {
        if (!world().findObjectOfType<PlayerAccount>()) {
            run("start " + std::to_string(scene));
        }
        world().findObjectOfType<GameInfo>()->setSelectedStage(scene - SceneCode::FirstStage);
        PlayerAccount::User& user = account().SelectedUser;
        user.Tutorialing = false;
        if (prepare) prepare(user);
        account().SaveUser();
        run("load " + std::to_string(scene));
    }

    BossScript& boss() { return *world().findObjectOfType<BossScript>(); }
    engine::Animator& duel() { return *object("Duel").get<engine::Animator>(); }

    // Runs frames until `done` holds; false when it did not within `limit` frames.
    bool until(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    bool untilPatterning(int p, int limit = 900) {
        return until([&] { return boss().duel.Patterning == p; }, limit);
    }
    // The next pattern will be `cubes` (three cubes): queued once the duel has left its set-up.
    void nextPatternIs(const std::vector<int>& bagIndices) {
        for (int k : bagIndices) world().random().queueInt(k);
    }

    // Effects played since the recorder was last cleared, of one clip ("sound/fx_15").
    size_t effects(const std::string& clip) {
        size_t n = 0;
        for (const auto& e : audio().events(engine::RecordingAudio::Kind::Effect)) n += e.clip == clip;
        return n;
    }

    // "tag:cube0 tag:cube4 ..." for the driver's trace command.
    static std::string path(const std::vector<int32_t>& cubes) {
        std::string s;
        for (int32_t c : cubes) s += " tag:cube" + std::to_string(c);
        return s;
    }
    void trace(const std::vector<int32_t>& cubes) { run("trace" + path(cubes)); }
    // Screen point of a world point, as "x y".
    std::string screenAt(float x, float y) {
        engine::Vec2 p = app_->renderer().mainCamera()->worldToScreen({x, y, 0});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    std::string screenOf(const std::string& name) {
        engine::Vec2 p = *driver_->screenPointOf(object(name));
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
};

}  // namespace game::testing
