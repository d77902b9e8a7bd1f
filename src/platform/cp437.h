#pragma once
// Code page 437, the character set of the PC's screen and keyboard.

#include <cstdint>
#include <optional>

namespace platform {

// The Unicode code point that code page 437 shows for a byte (0 is shown blank).
char32_t cp437ToUnicode(std::uint8_t code);

// The code page 437 byte of a typed character, or nothing when the character has no printable
// form there. Control codes and DEL are never produced: a typed symbol must not turn into Enter.
std::optional<std::uint8_t> typedCharacterToCp437(char32_t codePoint);

}  // namespace platform
