/*
 * Writes a finished run to disk as a table, rounds.csv, and a picture, progress.png. writeReport
 * makes the folder, writes one line per round and then hands the same summary to writeChart, which
 * draws into a memory surface through Chart and saves it. prepareReportDir is a separate check
 * that the folder can be made and takes new files. A failure returns false with its reason in
 * `why`.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/PngFile.h"
#include "game/autoplay/Autoplay.h"

namespace game::autoplay {

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
// The margins leave a plot of 820 by 420 pixels; the axis labels, title and legend are drawn in
// the margins.
constexpr int kW = 960, kH = 540;
constexpr int kLeft = 70, kRight = 70, kTop = 60, kBottom = 60;

struct Rgb {
    Uint8 r, g, b;
};
// kStage and kPower each colour a curve, its axis numbers and its legend square, which is how a
// reader tells which scale belongs to which curve.
constexpr Rgb kBackground{24, 20, 30}, kGrid{58, 52, 68}, kAxis{170, 160, 180}, kStage{96, 170, 255},
    kPower{255, 170, 64}, kText{230, 222, 236};

// A drawing surface with the few shapes the chart needs. It owns the surface and the font; check
// ok() before drawing, since fill() reads the surface's format without a test.
class Chart {
  public:
    Chart()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface) {
        // SDL_ttf is started only if nobody has done so yet, and the flag makes the destructor
        // quit only what was started here.
        if (TTF_WasInit() == 0 && TTF_Init() == 0) ttfStarted_ = true;
        // A font that cannot be opened leaves font_ null: text() then draws nothing and the chart
        // is still made, without words.
        if (TTF_WasInit() != 0) font_ = TTF_OpenFont(kFont, 15);
    }
    ~Chart() {
        // The font has to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        if (font_) TTF_CloseFont(font_);
        if (ttfStarted_) TTF_Quit();
    }
    bool ok() const { return surface_ != nullptr; }
    SDL_Surface* surface() const { return surface_.get(); }

    void fill(int x, int y, int w, int h, Rgb c) {
        SDL_Rect r{x, y, w, h};
        SDL_FillRect(surface_.get(), &r, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
    }
    // A line two pixels wide.
    void line(double x0, double y0, double x1, double y1, Rgb c) {
        // One more than the longer side, so n is at least 1 even for a single point and the
        // division below is sound; successive squares lie less than a pixel apart, leaving no
        // gaps.
        const int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= n; ++i) {
            const double t = double(i) / n;
            fill(int(std::lround(x0 + (x1 - x0) * t)) - 1, int(std::lround(y0 + (y1 - y0) * t)) - 1, 2, 2, c);
        }
    }
    // Text with its left (align 0), centre (1) or right (2) at x, its middle at y.
    void text(const std::string& s, int x, int y, Rgb c, int align = 0) {
        if (!font_ || s.empty()) return;
        SDL_Surface* t = TTF_RenderUTF8_Blended(font_, s.c_str(), SDL_Color{c.r, c.g, c.b, 255});
        if (!t) return;
        // Text 40 wide at x = 100 starts at 100, 80 or 60 for align 0, 1 and 2.
        SDL_Rect at{x - (align == 1 ? t->w / 2 : align == 2 ? t->w : 0), y - t->h / 2, t->w, t->h};
        SDL_BlitSurface(t, nullptr, surface_.get(), &at);
        SDL_FreeSurface(t);
    }

  private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
};

// A round step for an axis that shows about `ticks` lines up to `top`.
int stepFor(int top, int ticks) {
    // Rounds the division up, then takes the first listed step that is no smaller: a top of 37
    // with 10 ticks gives 4, hence a step of 5. The minimum of 1 keeps the axis loops moving.
    const int raw = std::max(1, (top + ticks - 1) / ticks);
    for (int s : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 5000, 10000})
        if (s >= raw) return s;
    // Past the end of the list the unrounded step is used.
    return raw;
}

}  // namespace

bool writeChart(const std::string& path, const Summary& summary, int targetStage, std::string& why) {
    Chart chart;
    // The comma operator sets `why` first and then yields false as the result.
    if (!chart.ok()) return why = std::string("cannot draw the chart: ") + SDL_GetError(), false;
    chart.fill(0, 0, kW, kH, kBackground);
    const int plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
    // At least 1, so that a run without rounds does not divide by zero in x().
    const int rounds = std::max<int>(1, int(summary.rounds.size()));
    // Stages are counted from 0, so the axis reaches one more than the target: a target of 49
    // gives 50 stages won.
    const int stageTop = targetStage + 1;
    // Starts at 1 so that yPower never divides by zero.
    int powerTop = 1;
    for (const RoundRecord& r : summary.rounds) powerTop = std::max(powerTop, r.stats.power());
    const int stageStep = stepFor(stageTop, 10), powerStep = stepFor(powerTop, 10);
    // Raises the top to a whole number of steps, so the highest label sits on the plot's upper
    // edge: a power of 137 has step 20 and the top becomes 140.
    powerTop = (powerTop + powerStep - 1) / powerStep * powerStep;
    const int roundStep = stepFor(rounds, 10);
    auto x = [&](double round) { return kLeft + plotW * round / rounds; };
    // Screen y grows downwards, so values are subtracted from the plot's lower edge.
    auto yStage = [&](double s) { return kTop + plotH - plotH * s / stageTop; };
    auto yPower = [&](double p) { return kTop + plotH - plotH * p / powerTop; };

    for (int s = 0; s <= stageTop; s += stageStep) {
        chart.fill(kLeft, int(yStage(s)), plotW, 1, kGrid);
        chart.text(std::to_string(s), kLeft - 8, int(yStage(s)), kStage, 2);
    }
    // Power gets numbers on the right but no grid lines, as the horizontal lines follow the stage
    // scale.
    for (int p = 0; p <= powerTop; p += powerStep)
        chart.text(std::to_string(p), kW - kRight + 8, int(yPower(p)), kPower);
    for (int r = 0; r <= rounds; r += roundStep) {
        chart.fill(int(x(r)), kTop, 1, plotH, kGrid);
        chart.text(std::to_string(r), int(x(r)), kTop + plotH + 14, kAxis, 1);
    }
    chart.fill(kLeft, kTop, 1, plotH + 1, kAxis);
    chart.fill(kLeft, kTop + plotH, plotW + 1, 1, kAxis);
    chart.fill(kLeft + plotW, kTop, 1, plotH + 1, kAxis);

    // Stages won so far as steps; knight power as a line through each round's end.
    double sx = x(0), sy = yStage(0), px = x(0), py = yPower(0);
    bool first = true;
    for (const RoundRecord& r : summary.rounds) {
        // highestWon is a 0-based index with -1 for none, so adding 1 gives the number to plot, 0
        // before the first win.
        const double nx = x(r.round), ny = yStage(r.highestWon + 1), qy = yPower(r.stats.power());
        // Across at the old height, then straight up at the round's end: the count changes at that
        // moment, not gradually.
        chart.line(sx, sy, nx, sy, kStage);
        chart.line(nx, sy, nx, ny, kStage);
        // No power is recorded from before the first round, so its line starts level at that
        // round's own value instead of climbing from 0.
        if (first) py = qy;
        chart.line(px, py, nx, qy, kPower);
        sx = nx, sy = ny, px = nx, py = qy;
        first = false;
    }

    chart.text("Brasswick autoplay: " + std::to_string(summary.rounds.size()) + " rounds, " +
                   (summary.targetWon ? "stage " + stageLabel(targetStage) + " won"
                                      : "stopped before " + stageLabel(targetStage)),
               kLeft, 24, kText);
    chart.fill(kW - kRight - 300, 18, 14, 14, kStage);
    chart.text("stages won", kW - kRight - 280, 25, kText);
    chart.fill(kW - kRight - 160, 18, 14, 14, kPower);
    chart.text("knight power", kW - kRight - 140, 25, kText);
    chart.text("rounds played", kLeft + plotW / 2, kH - 18, kAxis, 1);
    return engine::savePngFile(chart.surface(), path, why);
}

bool prepareReportDir(const std::string& dir, std::string& why) {
    std::error_code ec;
    // With an error_code the call reports failure instead of throwing, and a folder that is
    // already there is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) return why = "cannot create the report folder " + dir + ": " + ec.message(), false;
    // A file made and removed again: the folder may exist and still refuse new files.
    std::string probe = (std::filesystem::path(dir) / ".report-XXXXXX").string();
    // mkstemp replaces the X's in place, so the string must be writable, and afterwards it holds
    // the real name that unlink needs.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return why = "cannot write into the report folder " + dir + ": " + std::strerror(errno), false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool writeReport(const std::string& dir, const Summary& summary, int targetStage, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return why = "cannot create the report folder " + dir + ": " + ec.message(), false;
    const std::string csv = (std::filesystem::path(dir) / "rounds.csv").string();
    // Truncating replaces the table of an earlier run in the same folder.
    std::ofstream f(csv, std::ios::trunc);
    f << "round,stage,stage_label,result,game_seconds,gold_earned,points_earned,health,attack,shield,stamina,"
         "power,highest_won,unlocked_stages,stood_still,enemies,enemies_beaten,fell_to\n";
    for (const RoundRecord& r : summary.rounds) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", r.outcome.gameSeconds);
        // Stages are written 1-based, as highest_won is below. The order of the fields must match
        // the header line above.
        f << r.round << ',' << r.outcome.stage + 1 << ',' << stageLabel(r.outcome.stage) << ','
          << (r.outcome.result == RoundResult::Won ? "won" : "lost") << ',' << seconds << ',' << r.goldEarned
          << ',' << r.pointsEarned << ',' << r.stats.health << ',' << r.stats.attack << ',' << r.stats.shield
          << ',' << r.stats.stamina << ',' << r.stats.power() << ',' << r.highestWon + 1 << ','
          << r.unlockedStages << ',' << (r.outcome.stuck ? 1 : 0) << ',' << r.outcome.enemies << ','
          << r.outcome.enemiesBeaten << ',' << r.outcome.fellTo << '\n';
    }
    // Closing flushes what is buffered, so testing the stream afterwards also catches a failed
    // last write, besides a file that never opened.
    f.close();
    if (!f) return why = "cannot write " + csv, false;
    return writeChart((std::filesystem::path(dir) / "progress.png").string(), summary, targetStage, why);
}

}  // namespace game::autoplay
