// libFuzzer target for scene files: read, their sprites checked, then their objects built.
#include "DataFuzz.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return datafuzz::run(data, size, [](datafuzz::Game& g, const std::string& file) {
        const engine::Json scene = engine::readJsonFile(file);
        g.sprites.check(scene, file);
        engine::World world(g.registry, g.templates);
        engine::ObjectBuilder::buildScene(world, g.registry, g.templates, scene, file);
    });
}
