/*
 * Converts between UTF-8, code points and code page 437 bytes. Both directions between UTF-8 and
 * code page 437 go through code points, by way of decodeUtf8 or appendUtf8. Decoding is strict and
 * gives nothing on the first fault, while encoding does not check its input.
 */
#include "platform/utf8.h"

#include <cstdint>

#include "platform/cp437.h"

namespace platform {

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string codePoints;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    codePoints.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[index]);
        int followers = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;  // below this the sequence is an overlong form
        if (lead < 0x80) {
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            followers = 1;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            followers = 2;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            followers = 3;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            // A follower byte (0x80 to 0xBF) with no lead before it ends here, as do 0xF8 and
            // above.
            return std::nullopt;
        }
        // The lead itself counts among the bytes left, so a two-byte form needs more than one;
        // this keeps the reads below inside the text.
        if (text.size() - index <= static_cast<std::size_t>(followers)) {
            return std::nullopt;
        }
        for (int follower = 1; follower <= followers; ++follower) {
            const auto byte = static_cast<std::uint8_t>(text[index + follower]);
            if ((byte & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each follower adds six bits: C3 A9 starts as 3 and becomes 0xE9.
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        // C0 80 would give 0, below the 0x80 that two bytes must reach, and F4 90 80 80 would give
        // 0x110000, past the last code point.
        if (codePoint < smallest || surrogate || codePoint > 0x10FFFF) {
            return std::nullopt;
        }
        codePoints.push_back(codePoint);
        index += 1 + followers;
    }
    return codePoints;
}

// The caller must pass a valid code point, since surrogates are encoded like any other value. As
// an example, 0x20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string utf8OfCp437(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (const char code : cp437) {
        // Where char is signed, bytes from 0x80 up are negative; the cast brings them back to 128
        // to 255.
        appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(code)));
    }
    return out;
}

std::optional<std::string> cp437OfUtf8(std::string_view utf8) {
    const std::optional<std::u32string> codePoints = decodeUtf8(utf8);
    if (!codePoints) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(codePoints->size());
    for (const char32_t codePoint : *codePoints) {
        const std::optional<std::uint8_t> code = unicodeToCp437(codePoint);
        // One character without a code drops the whole result, so a caller never gets a shortened
        // text.
        if (!code) {
            return std::nullopt;
        }
        out += static_cast<char>(*code);
    }
    return out;
}

}  // namespace platform
