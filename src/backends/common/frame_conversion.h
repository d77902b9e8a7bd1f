#pragma once
// The screen's palette indices turned into the 32-bit pixels that a backend presents: ARGB for
// the window's texture, RGBA bytes for the page's canvas.

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace platform {

// One 32-bit pixel value per colour, as it is stored in memory.
using PackedPalette = std::array<std::uint32_t, 16>;

// The 16 colours as opaque 0xAARRGGBB values.
PackedPalette argbPalette();
// The 16 colours as opaque pixels whose bytes in memory are red, green, blue and alpha, as a
// canvas's image data holds them.
PackedPalette rgbaPalette();

// Writes the whole screen, row by row, into `target`, whose rows lie `pitchBytes` apart.
void convertFrame(const ScreenDevice& screen, const PackedPalette& palette, std::uint8_t* target,
                  int pitchBytes);

}  // namespace platform
