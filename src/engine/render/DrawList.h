#pragma once
// What one frame draws, in drawing order, between the scene and the painter. Drawables register here
// (see Drawable.h); build() turns the registered ones into a flat list of commands in screen points
// (origin bottom-left, y up), and a painter is the list's only consumer: SdlPainter draws it with SDL,
// NullPainter keeps it for tests that need no SDL at all.
//
// Order: the world seen by the camera tagged "MainCamera" (sprites and lines by sortingOrder, ties in
// creation order of their objects and then component order), then the particle bursts (the same way),
// then every root Canvas by its sortingOrder (ties: creation order), each in hierarchy order, a parent
// before its children (see UITree.h). Disabled drawables, inactive and destroyed objects are left out;
// sprites entirely off screen are culled.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class World;
class GameObject;
class Camera;
class Drawable;
struct Composed;

struct DrawCommand {
    enum class Kind { Quad, Strip, Image, Sliced, Text };
    Kind kind = Kind::Quad;
    const Drawable* source = nullptr;     // the component it comes from
    const std::string* sprite = nullptr;  // Quad, Image: resource path (empty: plain colour)
    Color color;
    // Quad: a sprite of w x h centred on `centre`, turned counter-clockwise by `degrees`.
    Vec2 centre;
    float w = 0, h = 0, degrees = 0;
    bool flipX = false, flipY = false;
    // Image: the left `fill` of the sprite in `box` (the bottom `fill` with fillVertical). Sliced: the sprite in `box` with `slice` pixels
    // of each edge kept whole, drawn at `sliceScale` points per pixel. Text: laid out in `box`.
    Rect box;
    float fill = 1;
    bool fillVertical = false;
    float slice = 0, sliceScale = 1;
    // Text: the string, its glyph height in pixels, wrap width (0: none), alignment -1/0/1 and the
    // horizontal stretch of the glyphs.
    const std::string* text = nullptr;
    const Composed* pieces = nullptr;  // what `text` was built from, if it was (UIText::compose)
    int pixelSize = 0, wrap = 0, align = 0, valign = 0;
    bool bold = false, richText = true;
    float stretch = 1;
    // Strip: index into strips().
    size_t strip = 0;
};

struct DrawStrip {
    std::vector<Vec2> points;
    std::vector<float> widths;
    std::vector<Color> colors;
};

class DrawList {
  public:
    DrawList() = default;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
    ~DrawList();

    // Registers this list as the world's service (drawables created from then on join it). The list
    // must outlive the world's drawables or be attached to a new world.
    void attach(World& world);

    // Pixel size of a sprite, for sprites that take their size from the image.
    using SpriteSize = std::function<std::pair<int, int>(const std::string& sprite)>;
    // Rebuilds the commands for a screen of w x h points.
    void build(float screenW, float screenH, const SpriteSize& spriteSize);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const DrawStrip& strip(size_t i) const { return strips_[i]; }
    // Clear colour: the camera's background, black without a camera.
    Color background() const { return background_; }

    // The camera used for the world (the first active "MainCamera" with an enabled Camera), or nullptr.
    Camera* mainCamera() const;
    size_t registered() const;

  private:
    friend class Drawable;
    void add(Drawable& d);
    void remove(Drawable& d);
    void buildWorld(float w, float h, const SpriteSize& spriteSize);
    void buildCanvases(float w, float h);
    void visitUi(GameObject& o, float w, float h, float canvasScale);
    DrawStrip& nextStrip();

    World* world_ = nullptr;
    std::vector<Drawable*> worldItems_;  // sprites, lines, particle bursts
    std::vector<Drawable*> canvases_;
    std::unordered_map<const GameObject*, int> uiObjects_;  // objects with UI images or texts
    std::vector<DrawCommand> commands_;
    std::vector<DrawStrip> strips_;  // reused from frame to frame
    size_t stripsUsed_ = 0;
    Color background_{0, 0, 0, 1};
    // Scratch, kept to spare allocations.
    struct Item {
        int order;
        uint64_t object;
        size_t component;
        Drawable* d;
    };
    std::vector<Item> items_, bursts_;
    std::vector<Drawable*> roots_;
};

}  // namespace engine
