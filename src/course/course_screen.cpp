/*
 * Places coloured text on the screen, whole rows going through the single-text routine.
 */
#include "course/course_screen.h"

namespace course {

void printAt(platform::ScreenDevice& screen, int row, int column, int colour,
             std::string_view text) {
    screen.setColour(colour);
    screen.locate(row, column);
    screen.print(text, platform::LineEnd::Stay);
}

void printRow(platform::ScreenDevice& screen, int row, int colour, std::string_view text) {
    // Bytes count as columns: 80 are cut to 78, and 5 gain 73 spaces.
    std::string padded(text.substr(0, kRowWidth));
    padded.resize(kRowWidth, ' ');
    printAt(screen, row, 3, colour, padded);
}

}  // namespace course
