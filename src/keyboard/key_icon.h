#pragma once
// The program's icon: the "Ñ" key of the keyboard picture, outlined in yellow as the key typed
// last, as the exercise screen shows it. The desktop's icons are painted from it at build time
// and the window's at start, so both are the same picture.

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace keyboard {

struct IconPicture {
    int size = 0;                      // width and height in pixels
    std::vector<std::uint8_t> pixels;  // palette indices, row by row
};

// How much of the icon the key takes: with the margin of a desktop or page icon, or small
// enough for the circle that a home screen may cut a "maskable" icon to.
enum class IconFit { Standard, Maskable };

// Paints the key on the platform's screen, which it leaves in mode 12, and gives it scaled to
// size x size pixels with nearest-neighbour sampling, so that it keeps the sharp pixels of the
// screen: the key's square centred on black, its letter centred in the square.
IconPicture paintKeyIcon(int size, platform::ScreenDevice& screen, IconFit fit = IconFit::Standard);

}  // namespace keyboard
