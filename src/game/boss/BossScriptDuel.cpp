// BossScript: the line-pattern duel (patterns, the boss's line show, the player's trace).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/boss/BossCameraScript.h"
#include "game/boss/BossScript.h"
#include "game/boss/PatternGenerator.h"
#include "game/boss/PatternOrderMarks.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/rewards/RoundEnd.h"
#include "game/tutorial/TutorialGuide.h"

namespace game {

// Accepts -1 as well, which readTrace relies on: it passes cubeUnder's "nothing hit" straight in
// and tests only the pointer it gets back.
engine::GameObject* BossScript::cube(int i) const {
    if (i < 0 || i >= kCubes) return nullptr;
    engine::GameObject* c = cubes_[i].get();
    return c && c->activeInHierarchy() ? c : nullptr;
}

engine::Vec3 BossScript::cameraPosition() const {
    return camera_.get()->transform().position();
}

// Writes point `from` and those after it, so the undrawn rest lies folded on the tip: with nine
// points and from = 2, points 2 to 8 move while 0 and 1 stay. A `from` at or past the size writes
// nothing.
void BossScript::setLine(engine::LineRenderer* l, size_t from, engine::Vec3 p) {
    for (size_t i = from; i < l->positions.size(); ++i) l->positions[i] = p;
}

void BossScript::select(int i, bool lit) {
    if (!cube(i)) return;  // a hidden cube (the grid after the knight falls) keeps its look
    engine::Animator& look = *cubeLooks_[size_t(i)];
    // The opposite trigger is cleared first, so one still pending in the animator cannot turn the
    // cube back afterwards.
    look.resetTrigger(lit ? "DeSelect" : "Select");
    look.setTrigger(lit ? "Select" : "DeSelect");
}

// ---- patterns and the show ------------------------------------------------------------------------

void BossScript::getPattern() {
    const int phase = std::clamp<int>(round.Phase, 0, BossPhases::kPhases - 1);
    getPattern(PatternStagePatNum[phase], PatternStageSpeed[phase]);
}

void BossScript::getPattern(int PatNum, int speed) {
    // getLineSlow divides by Speed and counts up to it, so it must be at least 1.
    Speed = std::max(1, speed);
    PatternGenerator::Result r = PatternGenerator::generate(PatNum, world().random());
    // The length is read before the next line moves the vector away.
    patindex = static_cast<int32_t>(r.Lineorder.size());
    duel.newPattern(std::move(r.Lineorder));
}

void BossScript::getLine() {
    duel.startShow();
    LineIndex = 0;
    // Positions are stored relative to the camera, and frame() adds the current camera position
    // back. A cube at x = 2 with the camera at 0.5 stores 1.5; if a shake moves the camera to 0.6,
    // the point is drawn at 2.1.
    const engine::Vec3 cam = cameraPosition();
    const auto& order = duel.Lineorder;
    for (size_t i = 0; i < order.size() && i < offset.size(); ++i)
        if (engine::GameObject* c = cube(order[i])) offset[i] = c->transform().position() - cam;
    orderMarks_->clear();
    if (order.empty()) return;
    engine::GameObject* first = cube(order[0]);
    if (first) setLine(line, 0, first->transform().position());
    select(order[0], true);
    orderMarks_->mark(0, first);
    // The tutorial's first pattern: the pointer shows where the trace begins, its hand coming from
    // outside the grid (off the other cubes) on the side of the grid that cube lies on.
    if (tutorial_.script.allocated() && tutorial_.inTutorial() && tutorial_.line() == TutorialLine::BossDuelStart)
        if (TutorialGuide* guide = tutorial_.guide()) guide->pointAt(TutorialLine::BossDuelStart, first, sideOfGrid(first));
    LineCount = 0;
    // A one-cube pattern has no segment to draw.
    startRoutine(order.size() > 1 ? getLineSlow(0, 1) : removeLine());
}

// Compares the cube with the average position of the cubes that exist, hidden ones included, and
// picks the axis with the larger distance. A tie goes to the horizontal: dx = -1, dy = 1 gives
// Left, while dx = 0, dy = 1 gives Above.
std::optional<TutorialGuide::Side> BossScript::sideOfGrid(const engine::GameObject* cubeObject) const {
    if (!cubeObject) return std::nullopt;
    engine::Vec3 centre{0, 0, 0};
    int n = 0;
    for (const engine::ObjectRef& c : cubes_)
        if (const engine::GameObject* o = c.get()) {
            centre = centre + o->transform().position();
            ++n;
        }
    if (n == 0) return std::nullopt;
    const engine::Vec3 at = cubeObject->transform().position();
    const float dx = at.x - centre.x / float(n), dy = at.y - centre.y / float(n);
    constexpr float kMiddle = 0.05f;  // world units: the middle cube has no outside side
    if (std::fabs(dx) < kMiddle && std::fabs(dy) < kMiddle) return std::nullopt;
    if (std::fabs(dx) >= std::fabs(dy)) return dx > 0 ? TutorialGuide::Side::Right : TutorialGuide::Side::Left;
    return dy > 0 ? TutorialGuide::Side::Above : TutorialGuide::Side::Below;
}

namespace {
// The line's free end between two cubes, `ahead` of `s` steps along (a lambda here would live in the
// routine's frame with a type of no linkage).
float lineMix(float a, float b, float back, float ahead, float s) {
    // back and ahead add up to s, so the weights sum to 1. With s = 3, a = 0 and b = 3, the three
    // steps give 1, 2 and 3, the last one exactly on b.
    return a * back / s + b * ahead / s;
}
}  // namespace

// Draws one step of the segment from order[start] to order[end], then starts itself again until
// LineCount reaches Speed. Only then is the end cube lit and marked, and the next segment begun.
// Three cubes at Speed 3 take two segments of three waits each before removeLine takes over.
engine::Routine BossScript::getLineSlow(int start, int end) {
    const auto& order = duel.Lineorder;
    if (end >= static_cast<int>(order.size())) co_return;  // the pattern was replaced meanwhile
    engine::GameObject* from = cube(order[start]);
    engine::GameObject* to = cube(order[end]);
    if (from && to) {
        const engine::Vec3 p1 = from->transform().position(), p2 = to->transform().position();
        const float back = static_cast<float>(Speed - 1 - LineCount),
                    ahead = static_cast<float>(LineCount + 1);
        const float s = static_cast<float>(Speed);
        setLine(line, static_cast<size_t>(end),
                {lineMix(p1.x, p2.x, back, ahead, s), lineMix(p1.y, p2.y, back, ahead, s),
                 lineMix(p1.z, p2.z, back, ahead, s)});
    }
    LineCount += 1;
    co_await engine::wait(0.01);
    if (LineCount < Speed) {
        startRoutine(getLineSlow(start, end));
        co_return;
    }
    // The pattern may have been replaced during the wait, so the index is checked against the
    // current size again.
    if (end < static_cast<int>(duel.Lineorder.size())) {
        select(duel.Lineorder[end], true);
        orderMarks_->mark(end, cube(duel.Lineorder[end]));
    }
    LineCount = 0;
    if (end < static_cast<int>(duel.Lineorder.size()) - 1) {
        LineIndex = end;
        startRoutine(getLineSlow(start + 1, end + 1));
    } else {
        startRoutine(removeLine());
    }
}

engine::Routine BossScript::removeLine() {
    co_await engine::wait(1.0);
    setLine(line, 0, transform().position());
    orderMarks_->clear();  // the order goes with the line: the player traces from memory
    // A copy, so the loop below does not depend on what endShow does to duel.Lineorder. Entry i of
    // `lit` belongs to order[i]; cubes reported as lit keep their look.
    const std::vector<int32_t> order = duel.Lineorder;
    std::vector<bool> lit = duel.endShow();
    for (size_t i = 0; i < order.size(); ++i)
        if (!lit[i]) select(order[i], false);
}

void BossScript::LineUpdate() {
    for (int i = 0; i < LineIndex && i < kCubes; ++i)
        if (engine::GameObject* c = cube(i))
            line->setPosition(static_cast<size_t>(i), c->transform().position());
}

// ---- every frame ----------------------------------------------------------------------------------

bool BossScript::rewardPanelShown() const {
    // A scene without a RoundEnd, or one with no panel, counts as not shown, so the duel keeps
    // running.
    RoundEnd* end = RoundEnd::of(*this);
    return end && end->RewardPanel && end->RewardPanel->activeInHierarchy();
}

void BossScript::frame() {
    if (Menuing || rewardPanelShown()) return;
    if (duel.Patterning == 0 && line) {
        // The drawn part of the line follows the (shaking) camera; the drawing step then moves the tip.
        const engine::Vec3 cam = cameraPosition();
        const int last = static_cast<int>(duel.Lineorder.size()) - 1;
        for (int i = 0; i < kCubes; ++i) {
            // Points up to LineIndex sit on their own cubes and the rest fold onto the next one.
            // With three cubes and LineIndex 0, point 0 uses offset[0] and points 1 to 8 use
            // offset[1]. Capping at `last` keeps the final segment on the last cube.
            int at = i <= LineIndex ? i : std::min(LineIndex + 1, last);
            if (at >= 0 && at < kCubes) line->setPosition(static_cast<size_t>(i), cam + offset[at]);
        }
    }
    if (duel.Patterning == 0 || duel.Patterning == 1) readTrace();
}

// Returns -1 when the point cannot be mapped, hits no collider, or hits one that is not a shown
// cube. Hidden cubes cannot match, because cube(i) is null for them.
int BossScript::cubeUnder(engine::Vec2 screen) const {
    std::optional<engine::Vec2> p = input_->screenToWorld(screen);
    if (!p) return -1;
    engine::Collider* hit = physics_->overlapPoint(*p);
    if (!hit) return -1;
    for (int i = 0; i < kCubes; ++i)
        if (&hit->gameObject() == cube(i)) return i;
    return -1;
}

// Runs before touchBegan or touchHeld, so ParticleUp sees Patterning as it was before this cube
// was counted.
void BossScript::traceFeedback(int i, engine::GameObject& c) {
    select(i, true);
    ParticleUp(c);
    getFX(SoundCode::CubeTraced);
    audio_->vibrate();
}

void BossScript::readTrace() {
    engine::Input* input = input_;
    const engine::Vec2 at = input->pointerPosition();
    if (input->pointerWentDown()) {
        int i = cubeUnder(at);
        engine::GameObject* c = cube(i);
        if (c && !duel.flag) {
            setLine(Pline, 0, c->transform().position());
            traceFeedback(i, *c);
            duel.touchBegan(i);
        }
    } else if (input->pointerHeld() && duel.following()) {
        // The line's free end follows the pointer, using cube 0's depth to stay level with the
        // grid. If a new cube is under the pointer, the same point snaps to it before touchHeld is
        // told.
        engine::GameObject* c0 = cube(0);
        if (std::optional<engine::Vec2> q = input->screenToWorld(at))
            setLine(Pline, static_cast<size_t>(duel.count),
                    {q->x, q->y, c0 ? c0->transform().position().z : 0});
        int i = cubeUnder(at);
        engine::GameObject* c = cube(i);
        if (c && !duel.cubeflag[i]) {
            setLine(Pline, static_cast<size_t>(duel.count), c->transform().position());
            traceFeedback(i, *c);
            duel.touchHeld(i);
        }
    }
    // Tested apart from the press, so a press and release within one frame are both handled. The
    // player's line folds away whether or not the trace matched.
    if (input->pointerReleased()) {
        TraceMatcher::Release r = duel.touchEnded();
        if (r.deselectAll)
            for (int i = 0; i < kCubes; ++i) select(i, false);
        setLine(Pline, 0, transform().position());
        if (r.success) {
            getFX(SoundCode::PatternMatched);
            Flicker->setTrigger("Success");
            if (engine::GameObject* player = player_.get(); player && player->activeInHierarchy()) {
                engine::GameObject& fx = world().instantiate(*SuccessEffect, player);
                SuccessEffectDummy = fx.ref();
                world().destroy(fx, 1.0);
            }
        }
    }
}

// The match particle appears for each traced cube, the shake and second particle only while
// Patterning is 0 or 1. Effects are destroyed after 1.0, and each dummy refers to the latest one.
void BossScript::ParticleUp(engine::GameObject& t) {
    const engine::Vec3 where = t.transform().position();
    const float rotation = t.transform().localRotation();
    auto spawn = [&](const engine::Template& tmpl, engine::ObjectRef& dummy) {
        engine::GameObject& fx = world().instantiate(tmpl, nullptr, where, rotation);
        dummy = fx.ref();
        world().destroy(fx, 1.0);
    };
    spawn(*MatchParticle, MatchParticleDummy);
    if (duel.Patterning == 0 || duel.Patterning == 1) {
        bossCamera_->Shake(0.05f, 0.1f);
        spawn(*CompleteParticle, CompleteParticleDummy);
    }
}

}  // namespace game
