/*
 * Reaches through SDL to the Xlib display under a window, to give out its socket, look into its
 * event queue or rewrite its title. Each function first asks SDL which window system is in use,
 * and without X11 falls back to -1, false or doing nothing.
 */
#include "backends/sdl/x11_connection.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace platform::sdl {

int x11ConnectionDescriptor(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return ConnectionNumber(info.info.x11.display);
    }
#endif
    return -1;
}

bool x11EventsWaiting(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        // After reading: the events that the reply's wait took off the connection are held
        // where only a read looks.
        return XEventsQueued(info.info.x11.display, QueuedAfterReading) > 0;
    }
#else
    (void)window;
#endif
    return false;
}

void setLatin1WindowName(SDL_Window* window, const std::string& latin1Title) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XChangeProperty(info.info.x11.display, info.info.x11.window, XA_WM_NAME, XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(latin1Title.data()),
                        static_cast<int>(latin1Title.size()));
        // Xlib buffers requests; without the flush the new title could wait until something else
        // is sent.
        XFlush(info.info.x11.display);
    }
#else
    (void)window;
    (void)latin1Title;
#endif
}

}  // namespace platform::sdl
