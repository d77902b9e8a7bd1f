/*
 * Finds the X11 connection's descriptor through SDL's native window information, or gives -1.
 */
#include "platform/sdl/x11_connection.h"

#include <SDL_syswm.h>

namespace platform::sdl {

int x11ConnectionDescriptor(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct; unset, the query can fail.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return ConnectionNumber(info.info.x11.display);
    }
#endif
    return -1;
}

}  // namespace platform::sdl
