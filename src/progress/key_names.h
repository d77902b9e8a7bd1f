#pragma once
// The keys of the drawn keyboard named in Spanish words, as the screen of the learner's progress
// names the keys to practise.

#include <string>
#include <string_view>

namespace progress {

// The name of the key that types this code page 437 character, in code page 437 ("e" with an
// accent is "e con tilde", "ñ" is "eñe"); the character itself when it has no name here.
std::string keyNameInWords(std::string_view character);

}  // namespace progress
