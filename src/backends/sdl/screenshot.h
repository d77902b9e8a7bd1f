#pragma once
// F12's screenshots: the screen's picture at its own size (640 x 480 or 320 x 200), as an
// indexed PNG named with the date and time.

#include <ctime>
#include <filesystem>

#include "platform/screen.h"

namespace platform::sdl {

// Writes the screen into the folder as "mecanografia-YYYYMMDD-HHMMSS.png", for this local
// time; when that name is taken, "-2", "-3" and so on come before ".png", so no screenshot
// replaces another. Gives the file written; throws std::runtime_error when it cannot be.
std::filesystem::path saveScreenshot(const ScreenDevice& screen,
                                     const std::filesystem::path& folder, const std::tm& localTime);

}  // namespace platform::sdl
