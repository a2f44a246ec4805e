// libFuzzer target for the browser build's catalogue reader (MoCatalogue): any input is refused with a
// reason or read into a catalogue whose entries can all be asked for.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/MoCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto mo = engine::MoCatalogue::parse(std::vector<char>(data, data + size), error);
    if (!mo) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // The lookups a player's texts make: a plain entry, its plural forms, a context.
    for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 1000000000ul}) (void)mo->get(nullptr, "", n);
    (void)mo->get(nullptr, "a");
    (void)mo->get("a", "b");
    return 0;
}
