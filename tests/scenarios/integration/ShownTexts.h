#pragma once
// The texts of a frame as the painter draws them, for checks of what a player reads.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextFit.h"

namespace game::testing {

// Draws the world now and returns its texts as drawn.
inline std::vector<engine::ShownText> drawnTexts(engine::Renderer& renderer) {
    std::vector<engine::ShownText> shown;
    renderer.recordTexts(&shown);
    renderer.render();
    renderer.recordTexts(nullptr);
    return shown;
}

// Hangul syllables and jamo, read from UTF-8.
inline bool hasHangul(const std::string& s) {
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xF0) != 0xE0) continue;
        const unsigned cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 |
                            (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
        if ((cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F))
            return true;
    }
    return false;
}

// "Canvas/Panel/Label": the object's names from its root.
inline std::string pathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace game::testing
