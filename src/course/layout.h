#pragma once
// The two Spanish keyboard layouts that the course teaches, España and Latinoamérica: every key
// of the drawn keyboard with the finger that presses it, and how each character that the course
// asks for is typed on each, dead key and Shift or AltGr included.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace course {

enum class Layout { Spain, LatinAmerica };

// The layout's name as the course shows it, in code page 437: "España", "Latinoamérica".
std::string_view layoutName(Layout layout);

enum class Finger {
    LeftPinky,
    LeftRing,
    LeftMiddle,
    LeftIndex,
    Thumb,
    RightIndex,
    RightMiddle,
    RightRing,
    RightPinky,
};

// "meñique izquierdo", "índice derecho", "pulgar"...: UTF-8.
std::string_view fingerName(Finger finger);

// One key of the drawn keyboard: its face inside the picture's separators (the pixels between
// them, both ends included), the finger that presses it, and the legends that the course's
// picture prints on the keys that the game's picture leaves blank.
struct PhysicalKey {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    Finger finger = Finger::Thumb;
    std::string_view extraLegend;  // code page 437; "" where the game's picture has the legend
};

enum class Held { Nothing, Shift, AltGr };

// One press: the key and what is held down with it. The Shift held is the one of the other hand.
struct Press {
    const PhysicalKey* key = nullptr;
    Held held = Held::Nothing;
    const PhysicalKey* heldKey = nullptr;  // the Shift or AltGr key pressed with it, else nullptr
};

// How one character is typed: one press, or a dead key's press and then the letter's.
struct Typing {
    std::vector<Press> presses;
};

// Every key of the drawn keyboard in the layout, the Shift, AltGr and space keys among them.
std::span<const PhysicalKey> keysOf(Layout layout);

// A rectangle of a key's face, its edges included.
struct FaceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The rectangles that make up the face of a key of keysOf(): its own, and for Enter, which spans
// rows 2 and 3 with its own rectangle in row 2, the narrower part below it down to row 3's bottom.
std::vector<FaceRect> faceRectsOf(const PhysicalKey& key);

// How the code page 437 character is typed in the layout; nothing for a character that no key
// of it gives.
std::optional<Typing> typingOf(Layout layout, char character);

}  // namespace course
