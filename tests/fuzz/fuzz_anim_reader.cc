// libFuzzer target for animation controllers, read as the start reads them.
#include "DataFuzz.h"
#include "engine/anim/AnimControllers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return datafuzz::run(data, size, [](datafuzz::Game& g, const std::string& file) {
        engine::AnimControllers controllers;
        controllers.add("fuzz", file, engine::readJsonFile(file), g.registry,
                        [&g](const engine::Json& text, const std::string& f) { g.sprites.check(text, f); });
    });
}
