#pragma once
// What the window backend changes in its own environment while SDL opens the display, so that
// the window shows sooner, and puts back once the window is open, so that nothing the game
// starts later sees it:
//
// - With no session bus (DBUS_SESSION_BUS_ADDRESS unset and none at $XDG_RUNTIME_DIR/bus),
//   D-Bus would start a program to look for one; the address is set to one that is refused
//   at once.
// - With no compose table of the player's own (XCOMPOSEFILE unset, no ~/.XCompose), no input
//   method named (XMODIFIERS unset) and a UTF-8 locale whose table is the desktop's default
//   one, the input method reads the short table of the sequences whose result the game can
//   take (compose_table.h) instead of the whole default table of thousands.

#include <string>
#include <vector>

namespace platform::sdl {

class StartEnvironment {
  public:
    StartEnvironment();
    ~StartEnvironment();
    StartEnvironment(const StartEnvironment&) = delete;
    StartEnvironment& operator=(const StartEnvironment&) = delete;

    // Puts everything back; once is enough, and the destructor does it too.
    void restore();

  private:
    std::vector<std::string> variablesSet_;
    int composeFile_ = -1;
};

}  // namespace platform::sdl
