#pragma once
// UTF-8, the encoding of typed text from the window system and of replay scripts.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The code points of UTF-8 text, or nothing when the bytes are not well-formed UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::u32string> decodeUtf8(std::string_view text);

}  // namespace platform
