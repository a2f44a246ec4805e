// libFuzzer target for object templates: read, their sprites checked, then built into a world.
#include "DataFuzz.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return datafuzz::run(data, size, [](datafuzz::Game& g, const std::string& file) {
        // Replaces the previous input's template of the same name.
        g.templates.add("fuzz/input", file, engine::readJsonFile(file));
        const engine::Template& t = *g.templates.find("fuzz/input");
        if (!t.isFamily()) g.sprites.check(g.templates.writtenOut(t.root(), file), file);
        engine::World world(g.registry, g.templates);
        world.instantiate("fuzz/input");
    });
}
