/*
 * Turns the command-line arguments into an AppOptions, or into an error text when an option or its
 * value cannot be used. parseOptions walks the arguments once, left to right; options that need a
 * value take the argument after them and check it on the spot. Rules about which options go
 * together are checked after the walk, so the order on the command line does not matter for them.
 * Nothing is printed here: the caller gets the error, or the help flag together with usage(), and
 * decides what to do.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <cstdlib>

namespace engine {

namespace {
// The whole string has to be the number. from_chars stops at the first character it cannot use, so
// "12x" parses 12 but leaves p one short of the end and is refused. Empty text, a leading space or
// '+', and a value too large for T fail as well, and so does a minus sign when T is unsigned.
template <class T>
bool number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string usage() {
    return "Usage: brasswick [options]\n"
           "  --headless           run without a window, audio device or sleeping\n"
           "  --scene N            start scene N directly (0 title, 1 hub, 5/6 tutorial rounds, 7+N stage "
           "N)\n"
           "  --script FILE        run a scenario script headless (see docs/scenarios.md); exit 1 on a "
           "failed check\n"
           "  --data-dir DIR       folder of the save file (also BRASSWICK_DATA_DIR)\n"
           "  --frames N           stop after N frames\n"
           "  --screenshot FILE    save the last frame as a PNG\n"
           "  --seed N             seed the random source\n"
           "  --size WxH           window size (default 1280x720)\n"
           "  --fullscreen         start in fullscreen (F11 toggles; the choice is kept)\n"
           "  --windowed           start in a window\n"
           "  --record FILE        write a replay of this run (every run keeps one as last-run.replay in its\n"
           "                       data folder)\n"
           "  --replay FILE        play a replay: in a window to watch, with --headless to its end state\n"
           "  --replay-speed X     in a window, play the replay X times as fast (0.0625-16, default 1)\n"
           "  --force-replay       play a replay recorded by another build of the game\n"
           "  --help               show this text\n";
}

std::variant<AppOptions, std::string> parseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Hands out the argument after the option and moves i onto it, so the loop does not read
        // it again as an option. That argument is taken as it is, even when it starts with dashes.
        // Null means the option was the last argument.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            (void)what;
            return &args[++i];
        };
        // Only sets the flag: the remaining arguments are still parsed, and a bad one still gives
        // an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            // Each of the two window modes clears the other, so the last one given wins and both
            // are never set together.
            o.fullscreen = true;
            o.windowed = false;
        } else if (a == "--windowed") {
            o.windowed = true;
            o.fullscreen = false;
        } else if (a == "--scene") {
            const std::string* v = value("N");
            int n;
            // Scene 0 is valid, which is why the option is kept as an optional and not as a number
            // with a special value.
            if (!v || !number(*v, n) || n < 0) return std::string("--scene needs a scene number");
            o.scene = n;
        } else if (a == "--script") {
            const std::string* v = value("FILE");
            if (!v || v->empty()) return std::string("--script needs a file");
            o.script = *v;
            o.headless = true;
        } else if (a == "--data-dir") {
            const std::string* v = value("DIR");
            if (!v || v->empty()) return std::string("--data-dir needs a folder");
            o.dataDir = *v;
        } else if (a == "--frames") {
            const std::string* v = value("N");
            uint64_t n;
            if (!v || !number(*v, n)) return std::string("--frames needs a number of frames");
            o.frames = n;
        } else if (a == "--screenshot") {
            const std::string* v = value("FILE");
            if (!v || v->empty()) return std::string("--screenshot needs a file");
            o.screenshot = *v;
        } else if (a == "--seed") {
            const std::string* v = value("N");
            uint64_t n;
            if (!v || !number(*v, n)) return std::string("--seed needs a number");
            o.seed = n;
        } else if (a == "--size") {
            const std::string* v = value("WxH");
            // A missing value is treated like a missing 'x'. For "800x600" the 'x' is at 3, giving
            // "800" and "600"; "800x600x2" fails because its second part, "600x2", is not a whole
            // number.
            size_t x = v ? v->find('x') : std::string::npos;
            if (x == std::string::npos || !number(v->substr(0, x), o.width) ||
                !number(v->substr(x + 1), o.height) || o.width < 64 || o.height < 64)
                return std::string("--size needs WIDTHxHEIGHT, e.g. 1280x720");
            o.sizeGiven = true;
        } else if (a == "--record") {
            const std::string* v = value("FILE");
            if (!v || v->empty()) return std::string("--record needs a file");
            o.record = *v;
        } else if (a == "--replay") {
            const std::string* v = value("FILE");
            if (!v || v->empty()) return std::string("--replay needs a file");
            o.replay = *v;
        } else if (a == "--replay-speed") {
            const std::string* v = value("X");
            char* end = nullptr;
            const double x = v ? std::strtod(v->c_str(), &end) : 0;
            // The !v test has to come first, since end is still null without a value. The range
            // test is negated so that NaN, for which each comparison is false, is refused too.
            if (!v || v->empty() || *end != '\0' || !(x >= 1.0 / 16 && x <= 16))
                return std::string("--replay-speed needs a speed from 0.0625 to 16");
            o.replaySpeed = x;
        } else if (a == "--force-replay") {
            o.forceReplay = true;
        } else {
            return "unknown option " + a;
        }
    }
    if (!o.replay.empty() && !o.record.empty()) return std::string("--record and --replay do not go together");
    if (!o.replay.empty() && (!o.script.empty() || o.scene))
        return std::string("--replay takes none of --script, --scene");
    // A speed of exactly 1 equals the default, so it counts as not given here.
    if ((o.forceReplay || o.replaySpeed != 1) && o.replay.empty())
        return std::string("--force-replay and --replay-speed go with --replay");
    return o;
}

}  // namespace engine
