#pragma once
// `brasswick --autoplay`: the bot plays stages in order from the account in the data folder until the
// target stage is won or the round limit is reached, printing a line per round and a summary, and
// writing rounds.csv and progress.png into the report folder (docs/autoplay.md).

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/autoplay/Policy.h"
#include "game/catalogue/CatalogueCounts.h"

namespace engine {
class Application;
class ScenarioDriver;
}  // namespace engine

namespace game::autoplay {

struct Options {
    bool enabled = false;         // --autoplay
    int stages = kDefaultStages;  // --stages N: up to stage N, counted from 1
    int maxRounds = 0;            // --rounds N: the round limit; 0 is 50 + 20 per stage
    std::string reportDir;        // --report DIR: empty writes no report
    bool progress = false;        // a progress line (when standard output is a terminal)
    std::string profile = "perfect";  // --profile perfect|average|novice: the player the bot is
    static constexpr int kDefaultStages = kStageCount;  // every stage
    int roundLimit() const { return maxRounds > 0 ? maxRounds : 50 + 20 * stages; }
};

// The options as words, for the replay of the run (takeOptions reads them back).
std::vector<std::string> replayArgs(const Options& options);

// Takes the autoplay options out of `args` (the rest are the game's own); an error text for a bad one.
std::variant<Options, std::string> takeOptions(std::vector<std::string>& args);
std::string usage();

struct Summary {
    std::vector<RoundRecord> rounds;
    bool targetWon = false;
    InputCounts inputs;
    std::string stopped;  // why the run ended without the target: the round limit or the policy
    double gameSeconds = 0, wallSeconds = 0;
    double tutorialSeconds = 0;  // game time of the tutorial, when the run played it (not a round)
    double totalGameSeconds = 0;  // the whole run's game time: rounds, tutorial, the hub in between
};

// "1-3" for stage index 2, "2-1" for 5: five stages to a group.
std::string stageLabel(int stage);

// "1-1 1, 1-2 3, 1-3 2 (not won)": the rounds played at each stage, in stage order.
std::string roundsPerStage(const Summary& summary);

// Boots the game on `app` and runs the bot with `policy`; one line per round on `out`.
Summary run(engine::Application& app, engine::ScenarioDriver& driver, Policy& policy, const Options& options,
            std::FILE* out);

// Runs `play` (a replay of a bot's run) and watches its rounds: one line per round on `out`, as the run
// printed them, and the rounds in the summary.
Summary watch(engine::Application& app, engine::ScenarioDriver& driver, const std::function<void()>& play,
              std::FILE* out);

// Makes sure files can be written into `dir` (created when missing) before a run begins; false with
// `why` naming the folder and the reason.
bool prepareReportDir(const std::string& dir, std::string& why);

// rounds.csv (with its header row) and progress.png in `dir`, created when missing. False with
// `why` set when a file could not be written.
bool writeReport(const std::string& dir, const Summary& summary, int targetStage, std::string& why);
// The progress chart alone: stage reached and knight power against rounds played.
bool writeChart(const std::string& path, const Summary& summary, int targetStage, std::string& why);

// The whole command: parses nothing, runs, reports, and returns the process exit code (0 when the
// target stage was won, 1 when the round limit or the policy ended the run first or the report failed).
int main(engine::Application& app, const Options& options);

}  // namespace game::autoplay
