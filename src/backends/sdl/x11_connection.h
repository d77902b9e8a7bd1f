#pragma once
// What the window needs of the X server behind it directly: its connection, for waiting on it,
// and the title of older window managers. Kept apart because the X11 headers define macros
// (None, Bool, Status) that clash with ordinary names.

#include <SDL_video.h>

#include <string>

namespace platform::sdl {

// The file descriptor on which the X server's events for this window arrive, or -1 when the
// window is not an X11 one (Wayland, for instance).
int x11ConnectionDescriptor(SDL_Window* window);

// Whether events of the X server wait that SDL has not fetched yet: on the connection, or read
// off it already with the reply to a request, which a wait on the connection would not see.
// One read that does not wait, far cheaper than a fetch. False where the window is not an X11
// one.
bool x11EventsWaiting(SDL_Window* window);

// Gives an X11 window's WM_NAME the title in Latin-1, the encoding that property's type STRING
// stands for; SDL writes the UTF-8 bytes there, which older window managers show garbled.
// Newer ones read _NET_WM_NAME, which SDL sets in UTF-8. Does nothing on other window systems.
void setLatin1WindowName(SDL_Window* window, const std::string& latin1Title);

}  // namespace platform::sdl
