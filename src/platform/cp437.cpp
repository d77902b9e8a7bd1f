/*
 * Filters unicodeToCp437's answer for typed characters.
 */
#include "platform/cp437.h"

namespace platform {

std::optional<std::uint8_t> typedCharacterToCp437(char32_t codePoint) {
    const std::optional<std::uint8_t> code = unicodeToCp437(codePoint);
    // An empty lookup skips this test and is returned as it is.
    if (code && (*code < 0x20 || *code == 0x7F)) {
        return std::nullopt;
    }
    return code;
}

}  // namespace platform
