#pragma once
// The course's keyboard picture: the game's drawing with each key's face in the colour of the
// finger that presses it, the legends of the layout that the game's picture leaves out, and the
// keys of the next character lit before it is typed; and the line that names its fingers.

#include <string>

#include "course/layout.h"
#include "platform/screen.h"

namespace course {

// The faces' colours by finger pair, left and right alike, chosen light so that the dark grey
// labels stay readable; none is the game's yellow outline (14) nor the lit colour.
inline constexpr int kPinkyColour = 11;   // light cyan
inline constexpr int kRingColour = 10;    // light green
inline constexpr int kMiddleColour = 13;  // light magenta
inline constexpr int kIndexColour = 12;   // light red
inline constexpr int kThumbColour = 7;    // light grey
// The face of a key to press next.
inline constexpr int kLitColour = 15;

// The face colour of the finger's zone.
int zoneColour(Finger finger);

// Draws the game's keyboard picture, paints every face in its finger's zone colour, the labels
// kept, and adds the layout's extra legends (and the acute accent's stroke on its dead key).
void drawCourseKeyboard(Layout layout, platform::ScreenDevice& screen);

// Lights the faces of the keys that type the character: the key of each press, the Shift or
// AltGr held with it and the dead key before the letter.
void lightKeys(const Typing& typing, platform::ScreenDevice& screen);

// Gives the faces that lightKeys lit back their zone colours.
void unlightKeys(const Typing& typing, platform::ScreenDevice& screen);

// The line under the keyboard that tells how to type the character, in code page 437 and no
// longer than 78 columns: "f: índice izquierdo", "F: mayúsculas derecha con el meñique
// derecho, y f con el índice izquierdo", "á: tilde con el meñique derecho, luego a con el
// meñique izquierdo". Empty for a character that the layout has no key for.
std::string fingerLine(Layout layout, char character);

// On the game's own keyboard picture, already on the screen, marks the dead acute key right of
// P with its accent, as the Latin American layout has it; only that key's face changes.
void showLatinAmericanLegends(platform::ScreenDevice& screen);

}  // namespace course
