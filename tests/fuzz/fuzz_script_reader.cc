// libFuzzer target for the scenario script reader: any text is split into lines of words or refused
// with an error naming the script and the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/scenario/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::Script s = engine::parseScript(text, "fuzz.script");
        int last = 0;
        for (const engine::ScriptLine& l : s.lines) {
            // Lines in order, each with a command and a quoted flag per word.
            if (l.number <= last || l.words.empty() || l.words.size() != l.quoted.size()) std::abort();
            last = l.number;
        }
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).rfind("fuzz.script:", 0) != 0) std::abort();
    }
    return 0;
}
