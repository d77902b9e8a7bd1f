/*
 * Prepares the game's code page 437 text for speech, as UTF-8 with tidy blanks and fewer capitals.
 */
#include "voice/spoken_text.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace voice {

std::string readableText(std::string_view cp437) {
    std::string out;
    bool blankPending = false;
    for (const char byte : cp437) {
        const auto code = static_cast<unsigned char>(byte);
        if (code <= ' ' || code == 0xFF) {
            // A run of blanks becomes one, written only before a following character, so none
            // leads or trails.
            blankPending = !out.empty();
            continue;
        }
        if (blankPending) {
            out += ' ';
            blankPending = false;
        }
        platform::appendUtf8(out, platform::cp437ToUnicode(code));
    }
    return out;
}

std::string sentenceCase(std::string_view text) {
    std::string out(text);
    // Starting at 1 keeps the first letter; accented capitals stay as they are.
    for (std::size_t index = 1; index < out.size(); ++index) {
        if (out[index] >= 'A' && out[index] <= 'Z') {
            out[index] = static_cast<char>(out[index] - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace voice
