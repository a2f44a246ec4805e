// libFuzzer target for the replay reader: any bytes must be refused with a message, or read into a
// replay that written out again reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/replay/ReplayFile.h"

namespace {

// Input that parses is written out again by written(), parsed a second time, and the two replays
// are compared. A refusal without a message, or any difference between the replays, aborts, which
// libFuzzer reports as a crash. The closing line comes last because its CRC covers the text before
// it.
std::string written(const engine::replay::Replay& r) {
    using namespace engine::replay;
    std::string out = headerText(r.header);
    for (const Step& s : r.steps) {
        switch (s.kind) {
            case Step::Kind::Command: out += commandLine(r.commands[s.command]); break;
            case Step::Kind::Input: out += inputLine(s.input); break;
            case Step::Kind::Frames: out += framesLine(s.count, s.dt); break;
        }
    }
    return out + endLine(r.frames, crc32(0, out));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto first = engine::replay::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* why = std::get_if<std::string>(&first)) {
        if (why->empty()) std::abort();
        return 0;
    }
    const auto& r = std::get<engine::replay::Replay>(first);
    const auto second = engine::replay::parse(written(r));
    const auto* again = std::get_if<engine::replay::Replay>(&second);
    // Only the second replay has to be complete: the input may lack its closing line, but
    // written() adds one.
    if (!again || !again->complete || again->header != r.header || again->commands != r.commands ||
        again->frames != r.frames || again->steps.size() != r.steps.size())
        std::abort();
    // The step counts were found equal above, so one index serves both lists. Frame lengths are
    // compared exactly, with no tolerance.
    for (size_t i = 0; i < r.steps.size(); ++i) {
        const auto &a = r.steps[i], &b = again->steps[i];
        if (a.kind != b.kind || !(a.input == b.input) || a.command != b.command || a.count != b.count ||
            a.dt != b.dt)
            std::abort();
    }
    return 0;
}
