/*
 * Recolours a rectangle pixel by pixel, reading each one back from the screen first so that the
 * label colour is left alone.
 */
#include "keyboard/key_faces.h"

namespace keyboard {

void paintKeyFace(platform::ScreenDevice& screen, int left, int top, int right, int bottom,
                  int colour) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (screen.pixel(x, y) != kKeyLabelColour) {
                screen.setPixel(x, y, colour);
            }
        }
    }
}

}  // namespace keyboard
