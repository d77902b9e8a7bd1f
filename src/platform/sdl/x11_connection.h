#pragma once
// The connection to the X server behind a window, for waiting on it directly. Kept apart
// because the X11 headers define macros (None, Bool, Status) that clash with ordinary names.

#include <SDL_video.h>

namespace platform::sdl {

// The file descriptor on which the X server's events for this window arrive, or -1 when the
// window is not an X11 one (Wayland, for instance).
int x11ConnectionDescriptor(SDL_Window* window);

}  // namespace platform::sdl
