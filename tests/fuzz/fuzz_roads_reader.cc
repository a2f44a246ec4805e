// libFuzzer target for the stage roads table (stages.json).
#include "DataFuzz.h"
#include "game/battle/StageRoads.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return datafuzz::run(data, size, [](datafuzz::Game& g, const std::string& file) {
        (void)game::StageRoads::load(file, g.templates);
    });
}
