// The save file: one save (encode + atomic replace, with and without the flush to disk) and one load,
// each beside the same record through Mono's BinaryFormatter (counter `vs_mono`: our time / Mono's).
// Run alone with --benchmark_filter=Save.

#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "game/account/NrbfReader.h"
#include "game/account/NrbfWriter.h"
#include "game/account/SystemSL.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

game::PlayerData benchRecord() {
    game::PlayerData pd = game::PlayerData::Fresh();
    pd.GameGold = 123456;
    pd.GameDiamond = 780;
    pd.UnlockedStage = 31;
    pd.EquippedItem = 40;
    pd.ExCal = 12;
    for (int i = 0; i < 50; i += 3) (*pd.ItemOwned)[i] = true;
    for (int i = 0; i < 12; ++i) (*pd.AttributeLevel)[i] = i * 2;
    return pd;
}

class TempFolder {
  public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "brasswick-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::optional<std::string> run(const std::string& command) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[1024];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = ::pclose(p);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// Median nanoseconds per operation that the C# peer measured in-process, by name
// (encode_ns, decode_ns, save_ns, load_ns); empty when Mono is not installed.
std::map<std::string, double> measureMono() {
    std::map<std::string, double> times;
    TempFolder dir;
    const fs::path source =
        fs::path(BRASSWICK_SOURCE_ASSETS).parent_path() / "tests/game/account/peer/NrbfPeer.cs";
    const fs::path exe = dir.path() / "NrbfPeer.exe";
    if (dir.path().empty() ||
        !run("mcs -nologo -out:'" + exe.string() + "' '" + source.string() + "' 2>/dev/null"))
        return times;
    game::SystemSL sl(dir.path());
    if (!sl.SaveData(benchRecord())) return times;
    const auto out = run("mono '" + exe.string() + "' bench 20000 '" + sl.filePath().string() + "'");
    if (!out) return times;
    std::istringstream in(*out);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) times[line.substr(0, eq)] = std::stod(line.substr(eq + 1));
    }
    return times;
}

const std::map<std::string, double>& monoTimes() {
    static const std::map<std::string, double> times = measureMono();  // measured once, then read-only
    return times;
}

// Times the loop and reports our nanoseconds per operation against Mono's `monoKey` figure.
template <typename Op>
void timed(benchmark::State& state, const char* monoKey, Op op) {
    const auto start = Clock::now();
    for (auto _ : state) op();
    const double ours = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    if (!monoKey) return;
    const auto& mono = monoTimes();
    if (auto it = mono.find(monoKey); it != mono.end() && it->second > 0) {
        state.counters["mono_ns"] = it->second;
        state.counters["vs_mono"] = ours / it->second;
    } else {
        state.SetLabel("Mono not available");
    }
}

void BM_SaveEncode(benchmark::State& state) {
    const game::PlayerData pd = benchRecord();
    std::vector<uint8_t> buf;
    timed(state, "encode_ns", [&] {
        game::NrbfWriter::encode(pd, buf);
        benchmark::DoNotOptimize(buf.data());
    });
}

void BM_SaveDecode(benchmark::State& state) {
    const std::vector<uint8_t> bytes = game::NrbfWriter::encode(benchRecord());
    timed(state, "decode_ns", [&] { benchmark::DoNotOptimize(game::NrbfReader::decode(bytes)); });
}

// One save as the account makes it, before the flush to disk; Mono's figure is the original game's
// save (delete, create, serialize, close), which never flushes either.
void BM_SaveReplace(benchmark::State& state) {
    TempFolder dir;
    game::SystemSL sl(dir.path());
    sl.setFlushToDisk(false);
    const game::PlayerData pd = benchRecord();
    timed(state, "save_ns", [&] { benchmark::DoNotOptimize(sl.SaveData(pd)); });
}

void BM_SaveReplaceFlushed(benchmark::State& state) {
    TempFolder dir;
    game::SystemSL sl(dir.path());
    const game::PlayerData pd = benchRecord();
    timed(state, nullptr, [&] { benchmark::DoNotOptimize(sl.SaveData(pd)); });
}

void BM_SaveLoad(benchmark::State& state) {
    TempFolder dir;
    game::SystemSL sl(dir.path());
    sl.SaveData(benchRecord());
    timed(state, "load_ns", [&] { benchmark::DoNotOptimize(sl.LoadData()); });
}

BENCHMARK(BM_SaveEncode);
BENCHMARK(BM_SaveDecode);
BENCHMARK(BM_SaveReplace);
BENCHMARK(BM_SaveReplaceFlushed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoad);

}  // namespace

BENCHMARK_MAIN();
