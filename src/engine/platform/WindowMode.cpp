/*
 * Switches an SDL window to fullscreen and back by one of two routes: SDL's desktop fullscreen, or
 * a borderless window laid over the display. The route is chosen on entry and remembered in
 * coveredByHand_, so that leaving undoes the same one. The windowed place and size are saved on
 * entry and restored on exit.
 */
#include "engine/platform/WindowMode.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRASSWICK_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

bool WindowMode::windowManagerHonoursFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRASSWICK_HAVE_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    // True here means that SDL's own fullscreen request is used, which is the route for other
    // video drivers.
    if (!window || !driver || std::strcmp(driver, "x11") != 0) return true;
    SDL_SysWMinfo info;
    // SDL reads this version to learn the struct's layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // An EWMH window manager announces itself through this property of the root window.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The True above asks only for an existing atom; None means nobody on this X server has ever
    // used the name.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
    // A missing property also returns Success, but with type None and count 0, so the status alone
    // proves nothing.
    bool present = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return present;
#else
    (void)window;
    return true;
#endif
}

void WindowMode::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (on) {
        // Read before anything changes the window; afterwards these calls would report the
        // fullscreen place and size.
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        coveredByHand_ = !windowManagerHonoursFullscreen(window_);
        if (coveredByHand_) {
            SDL_Rect bounds{};
            int index = SDL_GetWindowDisplayIndex(window_);
            if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds) != 0) return;
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
            // The display's own corner matters: one to the right of a 1920-wide display may start
            // at x = 1920.
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_RaiseWindow(window_);
        } else {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        fullscreen_ = true;
        return;
    }
    if (coveredByHand_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    if (windowedW_ > 0 && windowedH_ > 0) {
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    coveredByHand_ = false;
    fullscreen_ = false;
}

}  // namespace engine
