#pragma once
// One scene's tutorial line table, read from its data file (assets/tutorial/<scene>.json):
//
//   {"count": 100,
//    "lines": [{"line": 17, "speaker": "나이트", "text": " ...", "dialogue": "show", "picture": 3}, ...]}
//
// Every array is `count` long; a line that the file does not list stays empty (no speaker, no text,
// dialogue and picture 0: "leave unchanged"). "dialogue" is "show" (2) or "hide" (1); "picture" is
// "hide" (-1) or the picture number k > 0. Texts are kept byte for byte (leading and trailing blanks,
// "\r\n"). A malformed file is an engine::AssetError naming the file and the place.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace game {

struct TutorialScript {
    int32_t TutorialCount = 0;
    std::vector<std::string> TutorialCName;
    std::vector<std::string> TutorialText;
    std::vector<int32_t> TutorialTextBack;  // 2 show, 1 hide, 0 leave
    std::vector<int32_t> TutorialScreen;    // -1 hide, 0 leave, k > 0 picture k

    static constexpr int32_t kShow = 2;
    static constexpr int32_t kHide = 1;

    // Arrays of `count` empty entries.
    static TutorialScript empty(int32_t count);
    static TutorialScript read(const engine::Json& root, const std::string& file);
    static TutorialScript load(const std::string& file);

    bool allocated() const { return TutorialCount > 0; }
};

}  // namespace game
