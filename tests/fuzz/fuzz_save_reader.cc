// libFuzzer target for the save-file reader: any bytes must be rejected or read into a record that
// the writer writes back and the reader reads again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/account/NrbfReader.h"
#include "game/account/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto pd = game::NrbfReader::decode(std::span(data, size));
    if (!pd) return 0;
    (void)pd->isUsable();
    if (game::NrbfReader::decode(game::NrbfWriter::encode(*pd)) != pd) std::abort();
    return 0;
}
