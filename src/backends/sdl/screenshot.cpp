/*
 * Builds an unused file name from the given time and hands the screen's size and pixels to the PNG
 * writer.
 */
#include "backends/sdl/screenshot.h"

#include <string>

#include "backends/png/png_writer.h"

namespace platform::sdl {

std::filesystem::path saveScreenshot(const ScreenDevice& screen,
                                     const std::filesystem::path& folder,
                                     const std::tm& localTime) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    const std::string stem = std::string("mecanografia-") + stamp;
    std::filesystem::path file = folder / (stem + ".png");
    // The plain name counts as the first, so numbering starts at 2: with it and "-2" taken, "-3"
    // is used.
    for (int number = 2; std::filesystem::exists(file); ++number) {
        file = folder / (stem + "-" + std::to_string(number) + ".png");
    }
    writePalettePng(file, screen.width(), screen.height(), screen.pixels());
    return file;
}

}  // namespace platform::sdl
