#pragma once
// The key map: which key of the picture each accepted character belongs to, and the yellow
// outline of the key typed last.

#include <array>
#include <string>
#include <string_view>

#include "base/game_state.h"

namespace keyboard {

enum class KeyShape { Square, SpaceBar };

// The click of a right key: the space bar's is higher than every other key's.
inline constexpr int kCharacterToneHz = 50;
inline constexpr int kSpaceBarToneHz = 200;

struct KeyMapEntry {
    std::array<std::string_view, 2> accepted{};  // one or two one-character key strings
    KeyShape shape = KeyShape::Square;
    int cornerX = 0;  // a square's lower-left corner; the space bar's upper-left
    int cornerY = 0;
    int toneHz = kCharacterToneHz;
};

using KeyMap = std::array<KeyMapEntry, 35>;
const KeyMap& keyMap();

// The first entry that accepts the key string exactly, or nullptr.
const KeyMapEntry* findKeyMapEntry(std::string_view key);
void lightKeySquare(game::GameState& state, const KeyMapEntry& entry,
                    platform::ScreenDevice& screen);
void unlightSpaceBar(float& spaceBarUnlit, platform::ScreenDevice& screen);

}  // namespace keyboard
