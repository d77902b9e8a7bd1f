#pragma once
// Pictures as indexed PNG files: four bits a pixel, the 16-colour palette in its standard
// order, so a pixel's index in the file is its colour number on the screen. The replay's shots
// and the window's screenshots are written with it.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

// Writes palette indices, row by row, as a width x height PNG. Throws std::invalid_argument
// when the pixels do not fill the picture and std::runtime_error when the file cannot be
// written.
void writePalettePng(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& pixels);

}  // namespace platform
