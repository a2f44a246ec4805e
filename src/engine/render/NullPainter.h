#pragma once
// A painter that draws nothing: it keeps the last frame's commands so that layout and drawing order can
// be checked without SDL (no window, renderer or font). Sprites are as large as `sizes` says (0 x 0
// when absent, so only sprites with an explicit size have one).

#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"

namespace engine {

class NullPainter : public FramePainter {
  public:
    std::map<std::string, std::pair<int, int>> sizes;

    void fillRect(Rect, Color) override {}
    void drawText(const std::string&, Vec2, int, Color, int, float) override {}
    void drawSprite(const std::string&, Rect, Color) override {}
    void clear(Color c) override { cleared = c; }
    void paint(const DrawList& list) override { painted = list.commands(); }
    std::pair<int, int> spriteSize(const std::string& resourcePath) override {
        auto it = sizes.find(resourcePath);
        return it == sizes.end() ? std::pair<int, int>{0, 0} : it->second;
    }

    Color cleared;
    std::vector<DrawCommand> painted;
};

}  // namespace engine
