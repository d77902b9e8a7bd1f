#pragma once
// What TU PROGRESO offers beyond its figures: the course, which it is the hub of. The screen
// stays the same without one; with one, the hub adds its lines and takes its keys.

#include <string>

#include "platform/screen.h"
#include "progress/progress_screen.h"

namespace progress {

class ProgressHub {
  public:
    virtual ~ProgressHub() = default;

    // TU PROGRESO is drawn for these records and figures: the hub's own lines go over it.
    virtual void drawOver(const ShownProgress& shown, platform::ScreenDevice& screen) = 0;

    enum class Answer {
        Close,   // the screen closes and gives the game's screen back
        Redraw,  // the hub ran something of its own: TU PROGRESO is drawn again, with new figures
        Ignore,  // nothing happened: the screen still waits for a key
    };
    // A key pressed on the screen, with what it shows.
    virtual Answer keyPressed(const std::string& key, const ShownProgress& shown) = 0;
};

}  // namespace progress
