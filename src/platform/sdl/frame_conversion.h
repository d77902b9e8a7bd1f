#pragma once
// The screen's palette indices turned into the 32-bit ARGB pixels of the window's texture.

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace platform::sdl {

using ArgbPalette = std::array<std::uint32_t, 16>;

// The 16 colours as opaque 0xAARRGGBB values.
ArgbPalette argbPalette();

// Writes the whole screen, row by row, into `target`, whose rows lie `pitchBytes` apart.
void convertFrame(const ScreenDevice& screen, const ArgbPalette& palette, std::uint8_t* target,
                  int pitchBytes);

}  // namespace platform::sdl
