#pragma once
// The words the voice says for what the screen shows: its code page 437 text as UTF-8. The
// names of the characters that a phrase asks for are keyboard/character_names.h's.

#include <string>
#include <string_view>

namespace voice {

// The screen's text as it reads: UTF-8, the symbols below the blank (such as the phrase's
// arrow) left out, runs of blanks made one, none at either end.
std::string readableText(std::string_view cp437);

// A menu line as said: "FRASE SIMPLE" becomes "Frase simple".
std::string sentenceCase(std::string_view text);

}  // namespace voice
