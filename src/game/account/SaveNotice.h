#pragma once
// The short notice that tells the player about the save: a dark strip across the top of the screen
// with a line of text (and a smaller second one, such as a file's place), drawn as a renderer overlay
// over every scene for a few seconds.

#include <string>

namespace engine {
class World;
class Renderer;
class Painter;
}  // namespace engine

namespace game {

class SaveNotice {
  public:
    static constexpr double kSeconds = 6.0;
    static constexpr int kOverlayOrder = 950;  // above the banner, below the rewarded-video overlay

    SaveNotice() = default;
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;
    ~SaveNotice();

    // Draws on `renderer`; the world and the renderer must outlive this notice.
    void attach(engine::World& world, engine::Renderer& renderer);
    // Shows `text` (and `detail` under it) from now on for kSeconds of game time.
    void show(std::string text, std::string detail = "");
    void clear() { text_.clear(), detail_.clear(); }
    // The text on screen now, or empty; the second line of it.
    const std::string& showing() const;
    const std::string& detail() const { return showing().empty() ? showing() : detail_; }

    void draw(engine::Painter& painter) const;

  private:
    engine::World* world_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    int overlayId_ = 0;
    std::string text_, detail_;
    double shownAt_ = 0;
};

}  // namespace game
