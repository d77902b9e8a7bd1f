#include "keyboard/key_icon.h"

#include <algorithm>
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

}  // namespace

IconPicture paintKeyIcon(int size, platform::ScreenDevice& screen) {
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
    IconPicture icon{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size)};
    // The icon's first and last pixels take the outline's, so that it shows at every size.
    const int last = std::max(size - 1, 1);
    const auto source = [&](int at) { return (at * (kSquarePixels - 1) + last / 2) / last; };
    for (int y = 0; y < size; ++y) {
        const int sourceY = top + source(y);
        for (int x = 0; x < size; ++x) {
            const int sourceX = left + source(x);
            icon.pixels[static_cast<std::size_t>(y) * size + x] =
                static_cast<std::uint8_t>(screen.pixel(sourceX, sourceY));
        }
    }
    return icon;
}

}  // namespace keyboard
