// Build-time tool: paints the program's icon with the game's own screen code, at one size, as
// an indexed PNG; "maskable" paints it small enough for the circle a home screen may cut it to.
// Usage: paint-icon SIZE OUTPUT.png [maskable]

#include <cstdio>
#include <exception>
#include <string>

#include "backends/png/png_writer.h"
#include "keyboard/key_icon.h"
#include "platform/screen.h"

int main(int argc, char** argv) {
    const bool maskable = argc == 4 && std::string(argv[3]) == "maskable";
    if (argc != 3 && !maskable) {
        std::fprintf(stderr, "usage: paint-icon SIZE OUTPUT.png [maskable]\n");
        return 2;
    }
    try {
        const int size = std::stoi(argv[1]);
        platform::ScreenDevice screen;
        const keyboard::IconPicture icon = keyboard::paintKeyIcon(
            size, screen, maskable ? keyboard::IconFit::Maskable : keyboard::IconFit::Standard);
        platform::writePalettePng(argv[2], icon.size, icon.size, icon.pixels);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "paint-icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
