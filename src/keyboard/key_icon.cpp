#include "keyboard/key_icon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/game_state.h"
#include "keyboard/key_map.h"
#include "keyboard/keyboard_picture.h"

namespace keyboard {

using game::GameState;

namespace {

// A square's outline runs from its lower-left corner 32 pixels right and up, both ends included.
constexpr int kSquarePixels = 33;
constexpr char kIconKey[] = "\xA4";  // ñ
constexpr int kBackground = 0;

// The square's side in the icon: a sixteenth of the icon as the margin on each side; for a
// maskable icon, a square whose corners stay inside the circle of 80% of the icon's width.
int squareSide(int size, IconFit fit) {
    const int side = fit == IconFit::Maskable ? size * 9 / 16 : size - 2 * (size / 16);
    return std::max(side, 1);
}

}  // namespace

IconPicture paintKeyIcon(int size, platform::ScreenDevice& screen, IconFit fit) {
    if (size <= 0) {
        throw std::invalid_argument("an icon needs a size of at least one pixel");
    }
    GameState state;
    screen.setMode(platform::ScreenMode::Mode12);
    drawKeyboardPicture(state, screen);
    // As at the start of a phrase: nothing lit yet.
    state.lastKeyX = -1;
    state.lastKeyY = -1;
    state.spaceBarUnlit = 1;
    const KeyMapEntry& key = *findKeyMapEntry(kIconKey);
    lightKeySquare(state, key, screen);

    const int left = key.cornerX;
    const int top = key.cornerY - (kSquarePixels - 1);
    const int outline = screen.pixel(left, top);
    const int face = screen.pixel(left + 1, top + 1);
    // The letter: every pixel inside the outline that is not the key's face.
    int inkLeft = kSquarePixels, inkTop = kSquarePixels, inkRight = -1, inkBottom = -1;
    for (int y = 1; y < kSquarePixels - 1; ++y) {
        for (int x = 1; x < kSquarePixels - 1; ++x) {
            if (screen.pixel(left + x, top + y) != face) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }

    const int side = squareSide(size, fit);
    const int margin = (size - side) / 2;
    // The square's first and last pixels take the outline's, so that it shows at every size.
    const int last = std::max(side - 1, 1);
    const auto source = [&](int at) { return (at * (kSquarePixels - 1) + last / 2) / last; };
    // The letter keeps the square's scale, in icon pixels for one of the screen's, and is put
    // in the middle of the square.
    const double scale = static_cast<double>(last) / (kSquarePixels - 1);
    const int inkWidth = inkRight - inkLeft + 1;
    const int inkHeight = inkBottom - inkTop + 1;
    const double inkX0 = margin + (side - inkWidth * scale) / 2;
    const double inkY0 = margin + (side - inkHeight * scale) / 2;
    const auto letterPixel = [&](int x, int y) {
        const double inkX = std::floor((x + 0.5 - inkX0) / scale);
        const double inkY = std::floor((y + 0.5 - inkY0) / scale);
        if (inkX < 0 || inkY < 0 || inkX >= inkWidth || inkY >= inkHeight) {
            return face;
        }
        return screen.pixel(left + inkLeft + static_cast<int>(inkX),
                            top + inkTop + static_cast<int>(inkY));
    };

    IconPicture icon{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size,
                                                     static_cast<std::uint8_t>(kBackground))};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int sourceX = source(x);
            const int sourceY = source(y);
            const bool onOutline = sourceX == 0 || sourceY == 0 || sourceX == kSquarePixels - 1 ||
                                   sourceY == kSquarePixels - 1;
            const int colour = onOutline ? outline : letterPixel(margin + x, margin + y);
            icon.pixels[static_cast<std::size_t>(margin + y) * size + margin + x] =
                static_cast<std::uint8_t>(colour);
        }
    }
    return icon;
}

}  // namespace keyboard
