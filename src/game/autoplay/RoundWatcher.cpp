/*
 * Cuts the stream of frames into rounds and reports each through a callback. frame() runs after
 * the watcher hooks itself to the application: it opens a round with begin(), looks for a result
 * with decide(), and closes it with end() once the scene goes. Gains are the difference between
 * two account snapshots, before_ and after_.
 */
#include "game/autoplay/RoundWatcher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/catalogue/SceneCodes.h"

namespace game::autoplay {

RoundWatcher::RoundWatcher(engine::Application& app, engine::ScenarioDriver& driver, Done done)
    : app_(app), seer_(app, driver), done_(std::move(done)) {
    // The observer holds a bare `this`, so the destructor must clear it before the object goes.
    app_.setFrameObserver([this] { frame(); });
}

RoundWatcher::~RoundWatcher() {
    app_.setFrameObserver({});
}

void RoundWatcher::frame() {
    const int stage = seer_.stageOnScreen();
    const bool loading = app_.world().scenes().pending().has_value();
    if (open_) {
        // Left for another scene, or the same one started anew (the retry's fade).
        if (stage != outcome_.stage || loading || seer_.flag("round.Moving")) {
            // No return here: if the next round is already on screen, the code below opens it in
            // this same frame.
            end();
        } else {
            if (!decided_) decide();
            // Read again on each frame after the decision, so a reward credited late still counts;
            // end() then uses the last reading taken in the round's scene.
            if (decided_) after_ = seer_.account();
            return;
        }
    }
    if (stage >= 0 && !loading && !seer_.flag("round.Moving") &&
        (seer_.find("tag:Player") || seer_.find("BossScript")))
        begin(stage);
}

void RoundWatcher::begin(int stage) {
    open_ = true;
    decided_ = false;
    boss_ = isBossStage(stage);
    start_ = app_.world().time();
    // Equal at first, so a round that is never decided shows no gain.
    before_ = after_ = seer_.account();
    outcome_ = RoundOutcome{};
    outcome_.stage = stage;
    outcome_.enemies = boss_ ? 0 : seer_.whole("enemies");
}

void RoundWatcher::decide() {
    const bool won = seer_.visible("RewardPanel");
    const float health = seer_.number(boss_ ? "boss.Health" : "knight.Health");
    // Written as a negation so that a health that is not a number counts as not fallen.
    if (!won && !(health <= 0)) return;
    decided_ = true;
    outcome_.result = won ? RoundResult::Won : RoundResult::Lost;
    outcome_.gameSeconds = app_.world().time() - start_;
    if (boss_) return;
    // What is left of the road: an enemy at 0 health has fallen even while its body is still there.
    int standing = 0;
    // Each comparison adds 1 for an enemy still standing; 5 at the start with 2 standing gives 3
    // beaten.
    for (int i = 0, n = seer_.whole("enemies"); i < n; ++i)
        standing += seer_.number("enemy[" + std::to_string(i) + "].Health") >= 1;
    outcome_.enemiesBeaten = std::max(0, outcome_.enemies - standing);
    if (won) return;
    // The blow that felled the knight names its enemy, a missile's thrower included; else the one in front.
    std::string by = seer_.field("knight.FelledBy");
    if (by.empty()) {
        const std::string kind = seer_.field("enemy[front].Kind");
        if (!kind.empty() && kind[0] != '(') by = kind + ' ' + seer_.field("enemy[front].SizeClass");
    }
    outcome_.fellTo = by;
}

void RoundWatcher::end() {
    open_ = false;
    if (!decided_) {
        outcome_.result = RoundResult::Lost;
        outcome_.stuck = true;
        outcome_.gameSeconds = app_.world().time() - start_;
    }
    RoundRecord r;
    r.round = ++count_;
    r.outcome = outcome_;
    r.goldEarned = after_.gold - before_.gold;
    r.pointsEarned = after_.points - before_.points;
    r.stats = after_.stats;
    r.unlockedStages = after_.unlockedStages;
    // Replaying an earlier stage must not lower the highest win.
    if (r.outcome.result == RoundResult::Won) highestWon_ = std::max(highestWon_, r.outcome.stage);
    r.highestWon = highestWon_;
    if (done_) done_(r);
}

void RoundWatcher::finish() {
    // Only here is a decided round reported without its scene being left; the destructor does not
    // do it.
    if (open_ && decided_) end();
    open_ = false;
}

}  // namespace game::autoplay
