// The key map: the 35 entries in their order, each with the characters it accepts, the corner of
// its outline and its tone, and the outline lying on the edges of its key in the picture.

#include "keyboard/key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "keyboard/keyboard_picture.h"
#include "support/exercise_machine.h"
#include "support/phrase_table.h"

namespace keyboard {
namespace {

struct ExpectedEntry {
    std::string_view first;   // UTF-8
    std::string_view second;  // UTF-8; empty for a key of one character
    KeyShape shape;
    int cornerX;
    int cornerY;
    int toneHz;
};

constexpr KeyShape kSquare = KeyShape::Square;

// clang-format off
constexpr ExpectedEntry kExpected[35] = {
    {"q", "Q", kSquare, 122, 167, 50},
    {"w", "W", kSquare, 154, 167, 50},
    {"e", "E", kSquare, 186, 167, 50},
    {"é", "",  kSquare, 186, 167, 50},
    {"r", "R", kSquare, 218, 167, 50},
    {"t", "T", kSquare, 250, 167, 50},
    {"y", "Y", kSquare, 282, 167, 50},
    {"u", "U", kSquare, 314, 167, 50},
    {"ú", "",  kSquare, 314, 167, 50},
    {"i", "I", kSquare, 346, 167, 50},
    {"í", "",  kSquare, 346, 167, 50},
    {"o", "O", kSquare, 378, 167, 50},
    {"ó", "",  kSquare, 378, 167, 50},
    {"p", "P", kSquare, 410, 167, 50},
    {"a", "A", kSquare, 133, 199, 50},
    {"á", "",  kSquare, 133, 199, 50},
    {"s", "S", kSquare, 165, 199, 50},
    {"d", "D", kSquare, 197, 199, 50},
    {"f", "F", kSquare, 229, 199, 50},
    {"g", "G", kSquare, 261, 199, 50},
    {"h", "H", kSquare, 293, 199, 50},
    {"j", "J", kSquare, 325, 199, 50},
    {"k", "K", kSquare, 357, 199, 50},
    {"l", "L", kSquare, 389, 199, 50},
    {"ñ", "Ñ", kSquare, 421, 199, 50},
    {"z", "Z", kSquare, 140, 231, 50},
    {"x", "X", kSquare, 172, 231, 50},
    {"c", "C", kSquare, 204, 231, 50},
    {"v", "V", kSquare, 236, 231, 50},
    {"b", "B", kSquare, 268, 231, 50},
    {"n", "N", kSquare, 300, 231, 50},
    {"m", "M", kSquare, 332, 231, 50},
    {",", "",  kSquare, 364, 231, 50},
    {".", "",  kSquare, 396, 231, 50},
    {" ", "",  KeyShape::SpaceBar, 170, 231, 200},
};
// clang-format on

TEST(KeyMap, HoldsTheThirtyFiveEntriesInOrder) {
    const KeyMap& map = keyMap();
    for (std::size_t order = 0; order < map.size(); ++order) {
        const ExpectedEntry& expected = kExpected[order];
        const KeyMapEntry& entry = map[order];
        SCOPED_TRACE(testing::Message() << "entry " << order + 1 << ", " << expected.first);
        EXPECT_EQ(entry.accepted[0], phrase_table::cp437Of(expected.first));
        EXPECT_EQ(entry.accepted[1], phrase_table::cp437Of(expected.second));
        EXPECT_EQ(entry.shape, expected.shape);
        EXPECT_EQ(entry.cornerX, expected.cornerX);
        EXPECT_EQ(entry.cornerY, expected.cornerY);
        EXPECT_EQ(entry.toneHz, expected.toneHz);
        // No other entry accepts the same key before this one.
        for (std::string_view key : {expected.first, expected.second}) {
            if (!key.empty()) {
                EXPECT_EQ(findKeyMapEntry(phrase_table::cp437Of(key)), &entry) << key;
            }
        }
    }
}

// Each outline runs along the dark-grey edges of its key as the picture draws them.
TEST(KeyMap, OutlinesLieOnTheEdgesOfTheirKeys) {
    exercise_test::HeadlessGame machine("");
    platform::Platform& platform = machine.platform();
    platform.screen.setMode(platform::ScreenMode::Mode12);
    game::GameState state;
    drawKeyboardPicture(state, platform.screen);
    for (const ExpectedEntry& expected : kExpected) {
        const bool square = expected.shape == kSquare;
        const int left = expected.cornerX;
        const int right = left + (square ? 32 : 290);
        const int top = square ? expected.cornerY - 32 : expected.cornerY;
        const int bottom = top + 32;
        int offEdge = 0;
        for (int x = left; x <= right; ++x) {
            offEdge +=
                (platform.screen.pixel(x, top) != 8) + (platform.screen.pixel(x, bottom) != 8);
        }
        for (int y = top; y <= bottom; ++y) {
            offEdge +=
                (platform.screen.pixel(left, y) != 8) + (platform.screen.pixel(right, y) != 8);
        }
        EXPECT_EQ(offEdge, 0) << "the outline of " << expected.first;
    }
}

}  // namespace
}  // namespace keyboard
