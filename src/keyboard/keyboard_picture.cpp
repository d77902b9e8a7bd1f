#include "keyboard/keyboard_picture.h"

#include <string_view>

#include "keyboard/key_faces.h"
#include "platform/cp437_text.h"

namespace keyboard {

using game::GameState;

using platform::LineEnd;
using platform::operator""_cp437;

namespace {

struct TextAt {
    int row;
    int column;
    std::string_view text;
};

// The label characters stand four columns (32 pixels) apart, the pitch of the keys, so each
// sits in the middle of its key.
constexpr TextAt kLabelLines[] = {
    {8, 17, "1   2   3   4   5   6   7   8   9   0   ?   ¿"_cp437},
    {10, 18, "Q   W   E   R   T   Y   U   I   O   P"},
    {12, 19, "A   S   D   F   G   H   J   K   L   Ñ"_cp437},
    {14, 20, "Z   X   C   V   B   N   M   ,   .   -"},
};

// The upward arrows (code 24) that mark the two shift keys.
constexpr TextAt kShiftMarks[] = {{14, 13, "↑"_cp437}, {14, 60, "↑"_cp437}};

struct Point {
    int x;
    int y;
};

// Points inside the closed loops of "4", "6", "8" (both loops), "9", "0", "Q", "R", "O", "P",
// "A", "D" and "B" (both loops), which the fill of the frame's inside cannot reach. They were
// chosen for the usual 8x16 character shapes and checked against the Lat15-VGA16 glyphs drawn
// here: each lies inside its loop, and no other label character of that font encloses a hole.
constexpr Point kLoopSeeds[] = {
    {227, 118}, {292, 121}, {356, 121}, {356, 117}, {386, 115}, {419, 117}, {419, 121}, {138, 150},
    {235, 148}, {395, 148}, {427, 148}, {147, 181}, {211, 181}, {284, 211}, {284, 217},
};

// A point just inside the frame's upper-left corner, from which one fill reaches the faces of
// every key while no separator is drawn yet.
constexpr Point kInsideSeed = {100, 104};

struct Stroke {
    Point start;
    const char* commands;
};

// The separators, drawn in the current colour. Moving the pen along a line already drawn
// changes nothing, so each row's string runs up and down its key edges.
constexpr Stroke kSeparators[] = {
    // Row separators; the one at y = 167 stops at x = 506, where the Enter key starts.
    {{90, 135}, "r450d32bl34l416d32r450d32l450"},
    // Key edges of row 1.
    {{90, 135}, "r21u32r38d32r31u32r31d32r31u32r32d32r32u32r32d32r32u32r32d32r32u32r32d32r32u32"},
    // Key edges of row 2, then the Enter key's step at y = 167 and its left edge in row 3.
    {{90, 167},
     "r32u32r32d32r32u32r32d32r32u32r32d32r32u32r32d32r32u32r32d32r32u32r32d32r32u32d32r8d32"},
    // Key edges of row 3 up to x = 485.
    {{90, 199}, "r43u32r32d32r32u32r32d32r32u32r32d32r32u32r32d32r32u32r32d32r32u32r32d32"},
    // Key edges of row 4.
    {{90, 231}, "r21u32r29d32r32u32r32d32r32u32r32d32r32u32r32d32r32u32r32d32r32u32r32d32"},
    // Key edges of row 5, around the space bar.
    {{90, 263}, "r41u32r39d32r290u32r39d32r41u32"},
};

// The control keys, painted white. The Enter key is one region over rows 2 and 3, so one seed
// paints both of its parts.
constexpr Point kControlKeySeeds[] = {
    {130, 220},  // row 4, the unlabelled key between the left shift and "Z"
    {105, 220},  // row 4, the left shift
    {105, 190},  // row 3, caps lock
    {105, 160},  // row 2, tab
    {505, 210},  // row 4, the right shift
    {150, 240},  // row 5, second key
    {130, 240},  // row 5, first key
    {465, 240},  // row 5, fourth key
    {505, 240},  // row 5, fifth key
    {515, 195},  // the Enter key
    {515, 115},  // row 1, backspace
};

}  // namespace

// The order matters: the labels are printed before the inside fill, whose strokes stop it, and
// the separators are drawn after it, so that one fill reaches every key face.
void drawKeyboardPicture(GameState& state, platform::ScreenDevice& screen) {
    screen.setColour(kKeyLabelColour);
    state.keyOutlineColour = 8;
    state.keyLightColour = 15;
    const auto border = static_cast<int>(state.keyOutlineColour);

    for (const TextAt& line : kLabelLines) {
        screen.locate(line.row, line.column);
        screen.print(line.text, LineEnd::NewLine);
    }
    for (const TextAt& mark : kShiftMarks) {
        screen.locate(mark.row, mark.column);
        screen.print(mark.text, LineEnd::NewLine);
    }

    screen.plot(90, 103);
    screen.draw("r450d160l450u160");

    for (const Point& seed : kLoopSeeds) {
        screen.floodFill(seed.x, seed.y, kKeyFaceColour, border);
    }
    screen.floodFill(kInsideSeed.x, kInsideSeed.y, kKeyFaceColour, border);

    for (const Stroke& stroke : kSeparators) {
        screen.plot(stroke.start.x, stroke.start.y);
        screen.draw(stroke.commands);
    }

    const auto controlKeyFace = static_cast<int>(state.keyLightColour);
    for (const Point& seed : kControlKeySeeds) {
        screen.floodFill(seed.x, seed.y, controlKeyFace, border);
    }
}

}  // namespace keyboard
