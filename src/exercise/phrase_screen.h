#pragma once
// Where the phrase stands on the exercise screen, shared by the phrase run and the keystrokes.

#include <string_view>

#include "platform/cp437_text.h"

namespace exercise {

using platform::operator""_cp437;

inline constexpr int kArrowRow = 1;   // the arrow over the next character to type
inline constexpr int kPhraseRow = 2;  // the phrase itself, from column 1
inline constexpr int kPhraseColour = 9;
inline constexpr int kTypedColour = 14;  // the character typed right last
// The down arrow, code 25.
inline constexpr std::string_view kArrow = "↓"_cp437;

}  // namespace exercise
