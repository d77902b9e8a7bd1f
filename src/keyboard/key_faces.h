#pragma once
// The colours of the drawn keyboard's faces and labels, and the recolouring of one face, which
// the screens beside the game use to colour the keys of the picture.

#include "platform/screen.h"

namespace keyboard {

inline constexpr int kKeyFaceColour = 7;
// The labels and the separators between the keys.
inline constexpr int kKeyLabelColour = 8;

// Paints every pixel of the rectangle (edges included) but the labels' in the colour, the
// holes inside the labels' letters too. A rectangle inside one key's separators thus takes the
// colour while its label stays, and painting it back gives the face as it was.
void paintKeyFace(platform::ScreenDevice& screen, int left, int top, int right, int bottom,
                  int colour);

}  // namespace keyboard
