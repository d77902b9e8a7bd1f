#pragma once
// The words the voice says for what the screen shows: its code page 437 text as UTF-8, and the
// name of each character a phrase asks for.

#include <string>
#include <string_view>

namespace voice {

// The screen's text as it reads: UTF-8, the symbols below the blank (such as the phrase's
// arrow) left out, runs of blanks made one, none at either end.
std::string readableText(std::string_view cp437);

// The Spanish name of one code page 437 character, as a teacher spells it out: "a con tilde",
// "eñe", "coma", "espacio", "ce mayúscula", "abre interrogación".
std::string characterName(unsigned char code);

// A menu line as said: "FRASE SIMPLE" becomes "Frase simple".
std::string sentenceCase(std::string_view text);

}  // namespace voice
