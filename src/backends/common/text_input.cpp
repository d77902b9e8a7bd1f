/*
 * Decodes the whole text before mapping anything, so one malformed sequence yields no keys at all,
 * while a character without a code is skipped alone and the rest are kept.
 */
#include "backends/common/text_input.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform {

std::string cp437KeysOfText(std::string_view utf8) {
    std::string keys;
    const std::optional<std::u32string> codePoints = decodeUtf8(utf8);
    if (!codePoints) {
        return keys;
    }
    for (const char32_t codePoint : *codePoints) {
        if (const std::optional<std::uint8_t> code = typedCharacterToCp437(codePoint)) {
            keys.push_back(static_cast<char>(*code));
        }
    }
    return keys;
}

}  // namespace platform
