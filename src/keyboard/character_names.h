#pragma once
// The Spanish names of the characters that a phrase or a key may hold, as a teacher spells them
// out: the one list that the voice says and the screens beside the game show.

#include <string>

namespace keyboard {

// The name of one code page 437 character, in UTF-8: "a con tilde", "eñe", "coma", "espacio",
// "ce mayúscula", "abre interrogación"; the character itself when it has no name of its own.
std::string characterName(unsigned char code);

}  // namespace keyboard
