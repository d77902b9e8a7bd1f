#pragma once
// A window's pixels read back from the X server, and the pixels the game's window must hold for
// a picture of its screen: what the player sees, compared exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/replay_support.h"

namespace desktop {

// Pixels as 0xRRGGBB, row by row.
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const WindowImage&) const = default;
};

// The window's contents on the display (":N"); nullopt when it cannot be read, as when part of
// the window lies off the screen.
std::optional<WindowImage> readWindowImage(const std::string& display, const std::string& window);

// A window of this size showing the screen's picture: scaled to the 4:3 picture in the middle,
// each window pixel taking the screen pixel under its centre, and black around it.
WindowImage windowShowing(const test_support::PalettePicture& screen, int width, int height);

}  // namespace desktop
