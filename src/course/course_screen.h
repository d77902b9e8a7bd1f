#pragma once
// Where the course's screens put their lines, so that each stands in the same place on all of
// them: the 80 x 30 text rows of the game's 640 x 480 picture.

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace course {

inline constexpr int kTitleRow = 2;
inline constexpr int kTitleColour = 14;
inline constexpr int kTextColour = 7;
inline constexpr int kHighlightColour = 15;
// Under the drawn keyboard: how to type the next key.
inline constexpr int kFingerRow = 18;
inline constexpr int kFingerColour = 15;
inline constexpr int kLeaveRow = 30;
inline constexpr int kLeaveColour = 8;
inline constexpr std::string_view kLeaveText = "Esc o F2: salir del curso";
// The last row of a screen that a key closes, back to TU PROGRESO.
inline constexpr std::string_view kBackToProgressText =
    "Pulsa una tecla para volver a TU PROGRESO; Esc o F2: salir del curso";
// The columns from 3 to 80.
inline constexpr std::size_t kRowWidth = 78;

// The text from column 3, the rest of the row cleared, so that a shorter text leaves nothing of
// a longer one; never past the row's end.
void printRow(platform::ScreenDevice& screen, int row, int colour, std::string_view text);
// The text from the column given, as it is.
void printAt(platform::ScreenDevice& screen, int row, int column, int colour,
             std::string_view text);

}  // namespace course
