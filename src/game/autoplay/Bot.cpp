#include "game/autoplay/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/UIText.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/catalogue/SceneCodes.h"

namespace game::autoplay {

namespace {

// A dash takes this much stamina; the move button refuses to charge below it.
constexpr float kDashCost = 30;
// A full charge of the move button, as a player holds it.
constexpr int kChargeFrames = 24;
// Frames between two strike requests: about one attack animation.
constexpr int kStrikeGap = 15;
// The parry label takes this alpha when the window is open and the gauge full (the button is lit).
constexpr float kLitAlpha = 0.79f;

// A control of the round looked up once and remembered while it lives: the scene's objects stay for
// the round, and looking them up by name every frame costs more than the frame itself.
class Seen {
  public:
    Seen(const Bot& bot, std::string name) : bot_(bot), name_(std::move(name)) {}
    engine::GameObject* get() {
        if (!ref_.alive())
            if (engine::GameObject* o = bot_.find(name_, true)) ref_ = o->ref();
        return ref_.get();
    }
    bool shown() {
        engine::GameObject* o = get();
        return o && o->activeInHierarchy();
    }

  private:
    const Bot& bot_;
    std::string name_;
    engine::ObjectRef ref_;
};

}  // namespace

Bot::Bot(engine::Application& app, engine::ScenarioDriver& driver) : app_(app), driver_(driver) {}

void Bot::setProfile(const Profile& profile, uint64_t seed) {
    profile_ = &profile;
    rng_.seed(seed);
}

bool Bot::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

int Bot::chargeFrames() {
    if (!profile_->human) return kChargeFrames;
    const double u = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (u < profile_->releaseEarly) {
        ++inputs_.releasedEarly;
        // Let go at 40 to 95 % of the charge (it fills in 20 frames).
        return std::uniform_int_distribution<int>(8, 19)(rng_);
    }
    if (u < profile_->releaseEarly + profile_->releaseLate) {
        ++inputs_.releasedLate;
        return kChargeFrames + std::uniform_int_distribution<int>(6, 30)(rng_);
    }
    return kChargeFrames;
}

engine::World& Bot::world() const {
    return app_.world();
}

int Bot::scene() const {
    return world().scenes().current();
}

int Bot::stageOnScreen() const {
    const int s = scene() - SceneCode::FirstStage;
    return s >= 0 && s < kStageCount ? s : -1;
}

std::string Bot::field(const std::string& name) const {
    return driver_.read(name).value_or("");
}

float Bot::number(const std::string& name) const {
    const std::string v = field(name);
    char* end = nullptr;
    const float f = std::strtof(v.c_str(), &end);
    // A field whose object is missing reads "(no knight)": not a number, and no comparison holds.
    return end == v.c_str() ? std::nanf("") : f;
}

int Bot::whole(const std::string& name) const {
    const float f = number(name);
    return std::isfinite(f) ? int(f) : 0;
}

bool Bot::flag(const std::string& name) const {
    return field(name) == "true";
}

AccountView Bot::account() const {
    AccountView a;
    a.gold = whole("account.GameGold");
    a.points = whole("account.GameAttribute");
    a.diamonds = whole("account.GameDiamond");
    a.unlockedStages = whole("account.UnlockedStage");
    a.inTutorial = flag("account.Tutorialing");
    a.stats = {whole("account.Health"), whole("account.Attack"), whole("account.Shield"),
               whole("account.Stemina")};
    return a;
}

engine::GameObject* Bot::find(const std::string& name, bool includeInactive) const {
    return driver_.resolve(name, includeInactive);
}

bool Bot::visible(const std::string& name) const {
    engine::GameObject* o = find(name);
    return o && o->activeInHierarchy();
}

std::string Bot::textOf(const engine::GameObject& label) const {
    const auto* text = label.get<engine::UIText>();
    return text ? text->text : std::string();
}

void Bot::frames(int n) {
    driver_.frames(n);
    if (tick_ && (framesSinceTick_ += n) >= 60) {
        framesSinceTick_ = 0;
        tick_();
    }
}

void Bot::seconds(double s) {
    frames(int(std::ceil(s * 60 - 1e-9)));
}

bool Bot::press(const std::string& name) {
    engine::GameObject* o = find(name);
    return o && press(*o);
}

bool Bot::press(engine::GameObject& control) {
    if (!control.activeInHierarchy()) return false;
    auto at = driver_.screenPointOf(control);
    if (!at) return false;
    driver_.tap(*at);
    return true;
}

void Bot::pressBack() {
    app_.input().pressBack();
    frames(1);
}

bool Bot::waitForScene(int target, double limit) {
    for (double start = world().time(); world().time() - start <= limit; frames(1))
        if (scene() == target && !world().scenes().pending()) return true;
    return false;
}

void Bot::hold(engine::GameObject& control, int framesHeld) {
    auto at = driver_.screenPointOf(control);
    if (!at) return;
    driver_.touchDown(*at);
    frames(framesHeld);
    driver_.touchUp(*at);
    frames(1);
}

void Bot::strikeBySwipe() {
    // A slash across the middle of the screen, clear of the buttons in the corners.
    driver_.swipe({520, 430}, {780, 430}, 6);
}

void Bot::trace(const std::string& cubes, double pace, bool exactly) {
    std::istringstream in(cubes);
    std::vector<int> order;
    for (int cube; in >> cube;) order.push_back(cube);
    const Profile& p = exactly ? perfectProfile() : *profile_;
    if (p.human) {
        // A person goes wrong now and then, more often deep into a long pattern and after a fast show.
        inputs_.patternsSlippedExpected += p.slipChance(int(order.size()), pace);
        bool slipped = false;
        for (size_t i = 0; i < order.size(); ++i) {
            if (!chance(p.slipAt(int(i), pace))) continue;
            slipped = true;
            // Another cube of the nine instead of the right one.
            const int other = std::uniform_int_distribution<int>(1, 8)(rng_);
            order[i] = (order[i] + other) % 9;
        }
        inputs_.patternsSlipped += slipped;
        seconds(draw(p.patternReaction));
    }
    std::vector<engine::Vec2> points;
    for (int cube : order)
        if (engine::GameObject* c = find("tag:cube" + std::to_string(cube)))
            if (auto at = driver_.screenPointOf(*c)) points.push_back(*at);
    if (points.empty()) return;
    // Down on the first cube, a finger through each next one (a quick stroke, a person's slower one),
    // up on the last.
    const int steps = p.human ? std::max(1, int(std::lround(p.segmentSeconds * 60))) : 4;
    driver_.touchDown(points[0]);
    frames(1);
    for (size_t i = 1; i < points.size(); ++i)
        for (int s = 1; s <= steps; ++s) {
            driver_.touchMove(points[i - 1] + (points[i] - points[i - 1]) * (float(s) / float(steps)));
            frames(1);
        }
    driver_.touchUp(points.back());
    frames(1);
}

RoundOutcome Bot::playRound(double limit) {
    strikes_ = 0;
    // The round's scene draws its first frame before the controls show.
    for (int i = 0; i < 120 && !find("tag:Player") && !find("BossScript"); ++i) frames(1);
    return isBossStage(stageOnScreen()) ? playBoss(limit) : playBattle(limit);
}

bool Bot::roundOver(RoundOutcome& out, bool panelShown, float health, double limit) {
    if (panelShown) {
        out.result = RoundResult::Won;
        collectRewards();
        return true;
    }
    if (health <= 0) {
        out.result = RoundResult::Lost;
        // The fall plays out (the tombstone, "you died") before the menu is asked for.
        seconds(3);
        openMenu();
        return true;
    }
    if (out.gameSeconds > limit) {
        out.result = RoundResult::Lost;
        out.stuck = true;
        openMenu();
        return true;
    }
    return false;
}

RoundOutcome Bot::playBattle(double limit) {
    RoundOutcome out;
    out.stage = stageOnScreen();
    const double start = world().time();
    Seen panel(*this, "RewardPanel"), move(*this, kMove), attack(*this, kAttack), parry(*this, kParry),
        parryLabel(*this, "tag:ParringText");
    int nextStrike = 0;
    out.enemies = whole("enemies");
    const Profile& p = *profile_;
    // A person's view of the parry button: when it lit up, when the press comes, whether it came.
    bool wasLit = false, pressedThisWindow = false;
    double litAt = 0, reaction = 0;
    auto windowClosed = [&] {
        const double lit = world().time() - litAt;
        inputs_.parriesMissedExpected += p.parryLapse + (1 - p.parryLapse) * (1 - p.parryReaction.cdf(lit));
        inputs_.parriesMissed += !pressedThisWindow;
    };
    for (int frame = 0;; ++frame) {
        out.gameSeconds = world().time() - start;
        if (roundOver(out, panel.shown(), number("knight.Health"), limit)) break;
        const int status = whole("knight.Status");
        const float stamina = number("knight.Stemina");
        engine::GameObject* label = parryLabel.get();
        auto* text = label ? label->get<engine::UIText>() : nullptr;
        const bool parryLit = text && label->activeInHierarchy() && text->color.a >= kLitAlpha;
        bool parryNow = parryLit;
        bool waitToParry = false;
        if (p.human) {
            if (parryLit && !wasLit) {
                ++inputs_.parryWindows;
                litAt = world().time();
                pressedThisWindow = false;
                reaction = chance(p.parryLapse) ? 1e9 : draw(p.parryReaction);
            }
            if (!parryLit && wasLit) windowClosed();
            wasLit = parryLit;
            parryNow = parryLit && !pressedThisWindow && world().time() - litAt >= reaction;
            // Seen and about to press: no new strike starts meanwhile.
            waitToParry = parryLit && !pressedThisWindow && reaction < 1e9 && !parryNow;
        }
        if (status == 2 && parryNow && parry.shown()) {
            if (press(*parry.get())) {
                ++inputs_.parries;
                pressedThisWindow = true;
            }
        } else if (waitToParry) {
            frames(1);
        } else if (status == 2 && attack.shown() && !std::isnan(number("enemy[front].Health"))) {
            // A strike costs 10 and more for each further strike of a chain: strike while it is paid
            // for, else let stamina come back.
            if (frame >= nextStrike && stamina >= 10 + number("knight.AddStemina")) {
                // Every third strike by a swipe, the others by the button.
                if (++strikes_ % 3 == 0) {
                    strikeBySwipe();
                    ++inputs_.swipeStrikes;
                } else if (press(*attack.get())) {
                    ++inputs_.buttonStrikes;
                }
                nextStrike = frame + kStrikeGap;
            } else {
                frames(1);
            }
        } else if (status == 0 && move.shown() && stamina >= kDashCost) {
            hold(*move.get(), chargeFrames());
            ++inputs_.dashes;
            seconds(0.3);
        } else {
            frames(1);
        }
    }
    if (wasLit) windowClosed();
    // What is left of the road: an enemy at 0 health has fallen even while its body is still there.
    int standing = 0;
    for (int i = 0, n = whole("enemies"); i < n; ++i)
        standing += number("enemy[" + std::to_string(i) + "].Health") >= 1;
    out.enemiesBeaten = std::max(0, out.enemies - standing);
    if (out.result == RoundResult::Lost) {
        const std::string kind = field("enemy[front].Kind");
        if (!kind.empty() && kind[0] != '(') out.fellTo = kind + ' ' + field("enemy[front].SizeClass");
    }
    return out;
}

RoundOutcome Bot::playBoss(double limit) {
    RoundOutcome out;
    out.stage = stageOnScreen();
    const double start = world().time();
    Seen panel(*this, "RewardPanel");
    double showStart = -1;
    for (;;) {
        out.gameSeconds = world().time() - start;
        if (roundOver(out, panel.shown(), number("boss.Health"), limit)) break;
        const std::string patterning = field("boss.Patterning");
        if (patterning == "0" && showStart < 0) showStart = world().time();
        if (patterning == "1" && !flag("boss.Menuing")) {
            // The cubes the boss has just lit, traced in their order, at the pace they were shown.
            const std::string order = field("boss.Lineorder");
            const double shown = showStart < 0 ? 0 : world().time() - showStart;
            const int cubes = int(std::count(order.begin(), order.end(), ' ')) + 1;
            trace(order, shown / cubes);
            ++inputs_.traces;
            for (int i = 0; i < 1200 && field("boss.Patterning") == "1"; ++i) frames(1);
            inputs_.patternsFailed += !flag("boss.PatternStageSuccess");
            showStart = -1;
        } else {
            frames(1);
        }
    }
    return out;
}

void Bot::collectRewards() {
    // The count-ups with their timing windows, the roulette, then the exits come alive.
    for (int i = 0; i < 60 * 20 && !flag("round.RewardButtonEnable"); ++i) {
        if (flag("round.GoldTiming") && press("GoldButton"))
            ++inputs_.timingPresses;
        else if (flag("round.AttributeTiming") && press("AttributeButton"))
            ++inputs_.timingPresses;
        else
            frames(1);
    }
}

void Bot::openMenu() {
    if (flag("round.Menuing")) return;
    // The menu button in the corner, else the back key.
    if (!press("RoundMenuButton")) {
        app_.input().pressBack();
        frames(1);
    }
    for (int i = 0; i < 120 && !flag("round.Menuing"); ++i) frames(1);
    seconds(0.5);
}

bool Bot::leaveRound(Exit exit) {
    const int from = scene();
    const char* button = exit == Exit::NextStage ? "NextStageButton"
                         : exit == Exit::Retry   ? "RetryButton"
                                                 : "MainMenuButton";
    engine::GameObject* control = nullptr;
    // The reward panel's exits after a win, the round menu's after a fall.
    if (visible("RewardPanel"))
        control = find(button);
    else if (engine::GameObject* menu = find("RoundMenu"))
        if (engine::GameObject* tab = menu->findChild("MenuTab")) control = tab->findChild(button);
    if (!control || !press(*control)) return false;
    const int target = exit == Exit::NextStage ? from + 1 : exit == Exit::Retry ? from : SceneCode::Hub;
    if (!flag("round.Moving")) return false;
    // A retry reloads the same scene: wait for the fade to start it anew.
    if (target == from) {
        for (int i = 0; i < 600 && flag("round.Moving"); ++i) frames(1);
        return flag("round.Moving") == false && scene() == from;
    }
    return waitForScene(target, 10);
}

}  // namespace game::autoplay
