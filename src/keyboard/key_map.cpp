#include "keyboard/key_map.h"

#include "platform/cp437_text.h"

namespace keyboard {

using game::GameState;

namespace {

using platform::operator""_cp437;

constexpr KeyMapEntry square(std::string_view small, std::string_view capital, int x, int y) {
    return {{small, capital}, KeyShape::Square, x, y, kCharacterToneHz};
}

constexpr KeyMapEntry square(std::string_view only, int x, int y) {
    return {{only, {}}, KeyShape::Square, x, y, kCharacterToneHz};
}

// Each square's corner is its lower-left one and its outline coincides with the key's edges on
// the picture. An accented vowel lights the square of its plain vowel, so the x value alone
// tells which square is lit.
const KeyMap kKeyMap = {{
    square("q", "Q", 122, 167),
    square("w", "W", 154, 167),
    square("e", "E", 186, 167),
    square("é"_cp437, 186, 167),
    square("r", "R", 218, 167),
    square("t", "T", 250, 167),
    square("y", "Y", 282, 167),
    square("u", "U", 314, 167),
    square("ú"_cp437, 314, 167),
    square("i", "I", 346, 167),
    square("í"_cp437, 346, 167),
    square("o", "O", 378, 167),
    square("ó"_cp437, 378, 167),
    square("p", "P", 410, 167),
    square("a", "A", 133, 199),
    square("á"_cp437, 133, 199),
    square("s", "S", 165, 199),
    square("d", "D", 197, 199),
    square("f", "F", 229, 199),
    square("g", "G", 261, 199),
    square("h", "H", 293, 199),
    square("j", "J", 325, 199),
    square("k", "K", 357, 199),
    square("l", "L", 389, 199),
    square("ñ"_cp437, "Ñ"_cp437, 421, 199),
    square("z", "Z", 140, 231),
    square("x", "X", 172, 231),
    square("c", "C", 204, 231),
    square("v", "V", 236, 231),
    square("b", "B", 268, 231),
    square("n", "N", 300, 231),
    square("m", "M", 332, 231),
    square(",", 364, 231),
    square(".", 396, 231),
    {{" ", {}}, KeyShape::SpaceBar, 170, 231, kSpaceBarToneHz},
}};

// A square's outline runs right, up, left and down from its lower-left corner; the space bar's
// right, down, left and up from its upper-left one. Each ends where it starts, so the point
// plotted to place the pen takes the outline's colour.
void drawSquareOutline(float x, float y, std::string_view commands,
                       platform::ScreenDevice& screen) {
    screen.plot(static_cast<int>(x), static_cast<int>(y));
    screen.draw(commands);
}

void drawSpaceBarOutline(std::string_view commands, platform::ScreenDevice& screen) {
    screen.plot(170, 231);
    screen.draw(commands);
}

}  // namespace

const KeyMap& keyMap() {
    return kKeyMap;
}

const KeyMapEntry* findKeyMapEntry(std::string_view key) {
    // Every accepted key is one character, so the empty poll and the extended keys, which the
    // phrase loop hands in at almost every pass, need no search.
    if (key.size() != 1) {
        return nullptr;
    }
    for (const KeyMapEntry& entry : kKeyMap) {
        for (std::string_view accepted : entry.accepted) {
            if (!accepted.empty() && key == accepted) {
                return &entry;
            }
        }
    }
    return nullptr;
}

void lightKeySquare(GameState& state, const KeyMapEntry& entry, platform::ScreenDevice& screen) {
    if (entry.shape == KeyShape::SpaceBar) {
        // Before the first square of a phrase lastKeyX and lastKeyY are -1: that outline lies
        // wholly off the screen and is clipped away.
        if (state.spaceBarUnlit == 1) {
            drawSquareOutline(state.lastKeyX, state.lastKeyY, "c8r32u32l32d32", screen);
        }
        drawSpaceBarOutline("c14r290d32l290u32", screen);
        state.spaceBarUnlit = 0;
        return;
    }
    if (state.spaceBarUnlit == 0) {
        unlightSpaceBar(state.spaceBarUnlit, screen);
    }
    const auto x = static_cast<float>(entry.cornerX);
    const auto y = static_cast<float>(entry.cornerY);
    // The same square again, or an accented vowel after its plain vowel, stays lit.
    if (state.lastKeyX != x) {
        drawSquareOutline(state.lastKeyX, state.lastKeyY, "c8r32u32l32d32", screen);
    }
    drawSquareOutline(x, y, "c14r32u32l32d32", screen);
    state.lastKeyX = x;
    state.lastKeyY = y;
}

void unlightSpaceBar(float& spaceBarUnlit, platform::ScreenDevice& screen) {
    drawSpaceBarOutline("c8r290d32l290u32", screen);
    spaceBarUnlit = 1;
}

}  // namespace keyboard
