#pragma once
// What the data-file fuzz targets share: the game's component types and its own templates, loaded
// once, and a file the input is written to, so each reader reads it through its own load path (the
// JSON parse and its nesting limit included). A reader may refuse an input only with an AssetError
// naming the file; any other exception, crash or sanitizer report is a finding.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/anim/RegisterAnim.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetError.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/input/FocusNavigator.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Resources.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/SpriteCheck.h"
#include "game/BrasswickGame.h"

namespace datafuzz {

struct Game {
    engine::Registry registry;
    engine::Templates templates;
    engine::SpriteCheck sprites{engine::Resources().resolver(".png")};
    std::string file;

    Game() {
        engine::registerRender(registry);
        engine::registerInput(registry);
        engine::registerAnim(registry);
        engine::registerPhysics(registry);
        engine::registerAudio(registry);
        game::BrasswickGame().registerTypes(registry);
        templates.loadFolder(engine::Resources::sourceRoot() + "/templates");
        char name[] = "/tmp/brasswick-fuzz-XXXXXX.json";
        const int fd = ::mkstemps(name, 5);
        if (fd < 0) std::abort();
        ::close(fd);
        file = name;
    }
    ~Game() { ::unlink(file.c_str()); }

    // Writes the input to the file the reader is given.
    const std::string& write(const uint8_t* data, size_t size) {
        FILE* f = std::fopen(file.c_str(), "wb");
        if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
        return file;
    }
};

inline Game& game() {
    static Game g;
    return g;
}

// Runs `read` on the input; an AssetError must name the file.
template <class Read>
int run(const uint8_t* data, size_t size, Read read) {
    Game& g = game();
    const std::string& file = g.write(data, size);
    try {
        read(g, file);
    } catch (const engine::AssetError& e) {
        if (e.file().empty()) std::abort();
    }
    return 0;
}

}  // namespace datafuzz
