/*
 * Parses the bot's command line, plays rounds until a target stage is won or something stops the
 * run, and prints the result. main() checks the report folder, calls run() and turns the Summary
 * into text, report files and an exit code. Inside run() the policy decides which round to enter
 * and how to leave it, the bot plays it, and a RoundWatcher produces the records that are printed
 * and kept. watch() fills a Summary through the same kind of watcher while something else drives
 * the game. Stages are counted from 1 on the command line and from 0 everywhere else.
 */
#include "game/autoplay/Autoplay.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/account/PlayerAccount.h"
#include "game/autoplay/RoundWatcher.h"
#include "game/catalogue/SceneCodes.h"

namespace game::autoplay {

namespace {

// The whole word must be a number above zero: "12x", "0", "-3" and a value too large for int all
// fail. `out` may already be overwritten on failure, so callers must not go on to use it.
bool positive(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0;
}

// Leaves the round by the exit asked for, else by the ones that are always offered.
bool leave(Bot& bot, Exit exit) {
    if (bot.leaveRound(exit)) return true;
    // After a refused NextStage this tries Retry and then Hub; a refused Retry goes straight to
    // Hub instead of being pressed twice.
    return exit != Exit::Retry && bot.leaveRound(Exit::Retry) ? true : bot.leaveRound(Exit::Hub);
}

// A lost battle round: how far along the road the knight came and what it stood before.
std::string roadNote(const RoundOutcome& o) {
    if (o.result == RoundResult::Won || o.enemies == 0) return "";
    std::string note = "  beaten " + std::to_string(o.enemiesBeaten) + " of " + std::to_string(o.enemies);
    // fellTo is the kind and the size class: "Bomber 2" reads "fell to Bomber size 2".
    if (const size_t space = o.fellTo.find(' '); space != std::string::npos)
        note += ", fell to " + o.fellTo.substr(0, space) + " size" + o.fellTo.substr(space);
    else if (!o.fellTo.empty())
        note += ", fell to " + o.fellTo;
    return note;
}

void printRound(std::FILE* out, const RoundRecord& r) {
    const KnightStats& k = r.stats;
    std::fprintf(out,
                 "round %4d  stage %-5s %-4s %7.1f s  gold %+6d  points %+5d  health %d attack %d shield %d "
                 "stamina %d%s%s\n",
                 r.round, stageLabel(r.outcome.stage).c_str(),
                 r.outcome.result == RoundResult::Won ? "won" : "lost", r.outcome.gameSeconds, r.goldEarned,
                 r.pointsEarned, k.health, k.attack, k.shield, k.stamina,
                 r.outcome.stuck ? "  (stood still)" : "", roadNote(r.outcome).c_str());
}

}  // namespace

// Words it does not know are collected in their order and replace `args` only on success; on an
// error `args` is left as it was.
std::variant<Options, std::string> takeOptions(std::vector<std::string>& args) {
    Options o;
    bool stagesGiven = false, reportGiven = false, roundsGiven = false, profileGiven = false;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--autoplay") {
            o.enabled = true;
        } else if (a == "--stages") {
            // The order of the tests matters: hasValue guards the read past the end, and ++i
            // consumes the value so that the loop does not see it as a word of its own.
            if (!hasValue || !positive(args[++i], o.stages) || o.stages > kStageCount)
                return std::string("--stages needs a stage number from 1 to 50");
            stagesGiven = true;
        } else if (a == "--rounds") {
            if (!hasValue || !positive(args[++i], o.maxRounds))
                return std::string("--rounds needs a number of rounds");
            roundsGiven = true;
        } else if (a == "--profile") {
            // Checking the name here is what lets run() dereference findProfile's result without a
            // test.
            if (!hasValue || !findProfile(args[i + 1]))
                return std::string("--profile needs perfect, average or novice");
            o.profile = args[++i];
            profileGiven = true;
        } else if (a == "--report") {
            if (!hasValue || args[i + 1].empty()) return std::string("--report needs a folder");
            o.reportDir = args[++i];
            reportGiven = true;
        } else {
            rest.push_back(a);
        }
    }
    // Checked after the loop because --autoplay may stand behind the options that depend on it.
    if (!o.enabled && (stagesGiven || reportGiven || roundsGiven || profileGiven))
        return std::string("--stages, --rounds, --profile and --report go with --autoplay");
    args = std::move(rest);
    return o;
}

// Defaults are left out: 3 stages with nothing else set gives "--autoplay --stages 3", and
// roundLimit() then derives 110 again. The report folder is not passed on.
std::vector<std::string> replayArgs(const Options& o) {
    if (!o.enabled) return {};
    std::vector<std::string> args{"--autoplay", "--stages", std::to_string(o.stages)};
    if (o.maxRounds > 0) args.insert(args.end(), {"--rounds", std::to_string(o.maxRounds)});
    if (o.profile != "perfect") args.insert(args.end(), {"--profile", o.profile});
    return args;
}

// Only the rounds and their game time are filled in; targetWon, stopped, the inputs and the other
// times keep their defaults.
Summary watch(engine::Application& app, engine::ScenarioDriver& driver, const std::function<void()>& play,
              std::FILE* out) {
    Summary summary;
    RoundWatcher watcher(app, driver, [&](const RoundRecord& r) {
        summary.rounds.push_back(r);
        summary.gameSeconds += r.outcome.gameSeconds;
        printRound(out, r);
    });
    play();
    // The callback writes into `summary`, so the watcher has to finish before the summary is
    // returned.
    watcher.finish();
    return summary;
}

std::string usage() {
    return "  --autoplay           a bot plays headless from the account in the data folder "
           "(docs/autoplay.md)\n"
           "  --stages N           with --autoplay: play until stage N (1-50, counted from 1) is won (50)\n"
           "  --rounds N           with --autoplay: the round limit (50 + 20 per stage)\n"
           "  --report DIR         with --autoplay: write rounds.csv and progress.png into DIR\n"
           "  --profile P          with --autoplay: the player the bot is: perfect (the default), average\n"
           "                       or novice (docs/autoplay.md)\n";
}

// The map sorts by stage index, so the order played does not matter. A new entry starts at no
// rounds and not won.
std::string roundsPerStage(const Summary& summary) {
    std::map<int, std::pair<int, bool>> stages;  // rounds played, won
    for (const RoundRecord& r : summary.rounds) {
        auto& [rounds, won] = stages[r.outcome.stage];
        ++rounds;
        // Once won, a stage stays won, even if a later round there is lost.
        won = won || r.outcome.result == RoundResult::Won;
    }
    std::string out;
    for (const auto& [stage, played] : stages)
        out += (out.empty() ? "" : ", ") + stageLabel(stage) + " " + std::to_string(played.first) +
               (played.second ? "" : " (not won)");
    return out;
}

// Index 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, so "2-3". A negative index, used for "no stage
// yet", gives "-".
std::string stageLabel(int stage) {
    if (stage < 0) return "-";
    return std::to_string(stage / 5 + 1) + "-" + std::to_string(stage % 5 + 1);
}

// Each pass of the loop enters a stage if none is on screen, plays one round and leaves it. It
// ends on the target's win, a policy that cannot enter a round, a round without an exit, or the
// round limit; all but the win leave a reason in `stopped`.
Summary run(engine::Application& app, engine::ScenarioDriver& driver, Policy& policy, const Options& options,
            std::FILE* out) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point wallStart = Clock::now();
    Summary summary;
    // The report's rounds are the watcher's, so a replay of this run tells the very same ones.
    RoundWatcher watcher(app, driver, [&](const RoundRecord& r) {
        summary.rounds.push_back(r);
        summary.gameSeconds += r.outcome.gameSeconds;
        // Wipes the progress line, which has no newline, so that the round's line does not run
        // into its remains.
        if (options.progress) std::fputs("\r\033[K", out);
        printRound(out, r);
        std::fflush(out);
    });
    int played = 0;
    Bot bot(app, driver);
    // The profile's own random source follows the run's seed, apart from the game's draws.
    bot.setProfile(*findProfile(options.profile), app.options().seed.value_or(0x5EED) ^ 0x9E3779B97F4A7C15ull);
    // From the count to the index: --stages 3 makes the target index 2, shown as "1-3".
    const int target = options.stages - 1;
    int highestWon = -1;
    int playing = -1;
    // Below zero by more than the 0.25 s gap, so the first call draws at once.
    double shownAt = -1;
    auto progress = [&] {
        if (!options.progress) return;
        // A few updates a second of wall time are enough to read.
        const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        if (wall - shownAt < 0.25) return;
        shownAt = wall;
        std::fprintf(out, "\r\033[K[round %d/%d] stage %s, best %s of %s, %.0f s of play, %.0f s",
                     played + 1, options.roundLimit(), stageLabel(playing).c_str(),
                     stageLabel(highestWon).c_str(), stageLabel(target).c_str(), app.world().time(), wall);
        std::fflush(out);
    };
    bot.onSecond(progress);

    app.boot(std::nullopt);
    while (played < options.roundLimit()) {
        // After a retry or a next-stage exit the stage is already on screen, and the policy is not
        // asked to enter one.
        if (bot.stageOnScreen() < 0) {
            std::string why;
            if (!policy.enterRound(bot, target, why)) {
                summary.stopped = why;
                break;
            }
            // The zero test reports the tutorial once, although the bot may go on returning its
            // time on later passes.
            if (bot.tutorialSeconds() > 0 && summary.tutorialSeconds == 0) {
                summary.tutorialSeconds = bot.tutorialSeconds();
                if (options.progress) std::fputs("\r\033[K", out);
                std::fprintf(out, "tutorial played   %6.1f s\n", summary.tutorialSeconds);
            }
        }
        playing = bot.stageOnScreen();
        // This record serves the policy and the win tests only; the summary gets its own from the
        // watcher.
        RoundRecord record;
        record.round = ++played;
        record.outcome = bot.playRound();
        if (record.outcome.result == RoundResult::Won)
            highestWon = std::max(highestWon, record.outcome.stage);
        record.highestWon = highestWon;
        // The winning round is not left: the run ends with its stage still on screen.
        if (record.outcome.result == RoundResult::Won && record.outcome.stage == target) {
            summary.targetWon = true;
            break;
        }
        if (!leave(bot, policy.afterRound(bot, record, target))) {
            summary.stopped = "the round offered no exit";
            break;
        }
    }
    // Must come before the summary is completed and returned, since the watcher's callback still
    // refers to locals of this function.
    watcher.finish();
    if (!summary.targetWon && summary.stopped.empty())
        summary.stopped = "the round limit of " + std::to_string(options.roundLimit()) + " was reached";
    summary.inputs = bot.inputs();
    summary.totalGameSeconds = app.world().time();
    summary.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    if (options.progress) std::fputs("\r\033[K", out);
    return summary;
}

// The exit code is 0 only when the target was won, the last save was flushed and any report asked
// for was written.
int main(engine::Application& app, const Options& options) {
    engine::ScenarioDriver driver(app);
    HubPolicy policy;
    Options o = options;
    // Without a terminal the carriage returns and erase codes would end up in a redirected log.
    o.progress = ::isatty(::fileno(stdout)) != 0;
    if (std::string why; !o.reportDir.empty() && !prepareReportDir(o.reportDir, why)) {
        // Found now rather than after the whole run.
        std::fprintf(stderr, "brasswick: %s\n", why.c_str());
        return 1;
    }
    const Summary s = run(app, driver, policy, o, stdout);
    // The run's saves skipped their flushes to disk (AppOptions::flushSaves): its last one is made
    // durable before the process ends (a failure is in the game's log, as a failed save is).
    bool flushed = true;
    if (PlayerAccount* account = app.world().findObjectOfType<PlayerAccount>())
        flushed = account->saveFile().flushLastSave();
    int won = 0;
    for (const RoundRecord& r : s.rounds) won += r.outcome.result == RoundResult::Won;
    const int lost = int(s.rounds.size()) - won;
    // highestWon is a running best, so the last round's value covers the whole run; -1 prints as
    // "-".
    const int best = s.rounds.empty() ? -1 : s.rounds.back().highestWon;
    const std::string head = s.targetWon ? "stage " + stageLabel(o.stages - 1) + " won" : "stopped";
    std::printf("%s: %d rounds (%d won, %d lost), best stage %s, %.0f s of play in %.1f s%s%s\n",
                head.c_str(), int(s.rounds.size()), won, lost, stageLabel(best).c_str(), s.gameSeconds,
                s.wallSeconds, s.targetWon ? "" : ": ", s.stopped.c_str());
    const std::string perStage = roundsPerStage(s);
    if (!perStage.empty()) std::printf("rounds per stage: %s\n", perStage.c_str());
    // The perfect player draws no human slips or lapses, so these counts are printed for the other
    // profiles alone.
    if (o.profile != "perfect") {
        const InputCounts& n = s.inputs;
        std::printf("player %s: %d parry windows, %d let pass (%.1f expected); %d patterns, %d slipped (%.1f "
                    "expected), %d failed; charges let go %d early, %d late; %.1f h of game time in all\n",
                    o.profile.c_str(), n.parryWindows, n.parriesMissed, n.parriesMissedExpected, n.traces,
                    n.patternsSlipped, n.patternsSlippedExpected, n.patternsFailed, n.releasedEarly,
                    n.releasedLate, s.totalGameSeconds / 3600);
    }
    int code = s.targetWon ? 0 : 1;
    if (!flushed) code = 1;
    if (!o.reportDir.empty()) {
        std::string why;
        // Written even when the run stopped short of its target; a failure here turns a won run's
        // code into 1.
        if (!writeReport(o.reportDir, s, o.stages - 1, why)) {
            std::fprintf(stderr, "brasswick: %s\n", why.c_str());
            code = 1;
        }
    }
    return code;
}

}  // namespace game::autoplay
