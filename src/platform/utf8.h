#pragma once
// UTF-8, the encoding of typed text from the window system, of replay scripts, of the spoken
// texts and of the files a person reads; and its conversions to and from the code page 437 bytes
// of the screen.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The code points of UTF-8 text, or nothing when the bytes are not well-formed UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::u32string> decodeUtf8(std::string_view text);

// One code point added as UTF-8 (all that code page 437 shows lie below U+10000).
void appendUtf8(std::string& out, char32_t codePoint);

// Code page 437 bytes as the UTF-8 of the characters that they show.
std::string utf8OfCp437(std::string_view cp437);

// UTF-8 text as code page 437 bytes, or nothing when it is not well-formed or holds a character
// that code page 437 does not show.
std::optional<std::string> cp437OfUtf8(std::string_view utf8);

}  // namespace platform
