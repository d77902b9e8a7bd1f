#pragma once
// Where the phrase stands on the exercise screen, shared by the phrase run and the keystrokes.

#include <string_view>

namespace exercise {

inline constexpr int kArrowRow = 1;   // the arrow over the next character to type
inline constexpr int kPhraseRow = 2;  // the phrase itself, from column 1
inline constexpr int kPhraseColour = 9;
inline constexpr int kTypedColour = 14;  // the character typed right last
// The down arrow, code 25 of the code page.
inline constexpr std::string_view kArrow = "\x19";

}  // namespace exercise
