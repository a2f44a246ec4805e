#pragma once
// Fullscreen and window for the game's SDL window. Fullscreen is desktop fullscreen (the display's own
// mode, no mode switch). Where nothing answers that request (an X server with no window manager), the
// window is made borderless and placed over the whole display instead, so the picture, the window and
// the clicks always agree. Leaving fullscreen gives back the window's earlier place and size.

struct SDL_Window;

namespace engine {

class WindowMode {
  public:
    explicit WindowMode(SDL_Window* window) : window_(window) {}

    // Switches to fullscreen (true) or back to the window (false); nothing happens when already there.
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    // Whether a window manager that honours fullscreen requests runs (always true off X11).
    static bool windowManagerHonoursFullscreen(SDL_Window* window);

  private:
    SDL_Window* window_;
    bool fullscreen_ = false;
    bool coveredByHand_ = false;  // fullscreen made by placing a borderless window
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
};

}  // namespace engine
