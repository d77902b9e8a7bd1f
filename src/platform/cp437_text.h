#pragma once
// The game's texts, written as the Spanish they are in UTF-8 source and turned into the code page
// 437 bytes of the screen while the program is compiled: "¿Está correcto?"_cp437 is the 15 bytes
// A8 45 73 74 A0 20 ... A text with a character that code page 437 cannot show does not compile.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/cp437.h"

namespace platform {

namespace cp437_text {

// Never defined and not constexpr: a call to either stops the compilation at the literal that
// holds the fault, naming it in the compiler's message.
void characterHasNoCodePage437Byte();
void textIsNotUtf8();

// The literals are read as UTF-8, the compilers' encoding of narrow strings unless told
// otherwise.
static_assert(std::string_view("\u00F1") == "\xC3\xB1", "narrow strings must be UTF-8");

// A UTF-8 string literal of N bytes with its closing zero, as a template argument.
template <std::size_t N>
struct Utf8Literal {
    // Not explicit: the literal's characters are converted to it.
    consteval Utf8Literal(const char (&text)[N]) {
        for (std::size_t at = 0; at < N; ++at) {
            bytes[at] = text[at];
        }
    }
    char bytes[N] = {};
};

// Code page 437 bytes, never more than the UTF-8 bytes they come from.
template <std::size_t N>
struct Cp437Bytes {
    char bytes[N] = {};
    std::size_t size = 0;
};

template <std::size_t N>
consteval Cp437Bytes<N> toCp437(const Utf8Literal<N>& utf8) {
    Cp437Bytes<N> result;
    std::size_t at = 0;
    while (at + 1 < N) {
        const auto lead = static_cast<std::uint8_t>(utf8.bytes[at]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || at + length >= N) {
            textIsNotUtf8();
        }
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t next = 1; next < length; ++next) {
            const auto continuation = static_cast<std::uint8_t>(utf8.bytes[at + next]);
            if ((continuation & 0xC0) != 0x80) {
                textIsNotUtf8();
            }
            codePoint = codePoint << 6 | (continuation & 0x3F);
        }
        // A longer form than the character needs is not UTF-8.
        if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000)) {
            textIsNotUtf8();
        }
        at += length;
        const std::optional<std::uint8_t> code = unicodeToCp437(codePoint);
        if (!code) {
            characterHasNoCodePage437Byte();
        }
        result.bytes[result.size++] = static_cast<char>(*code);
    }
    return result;
}

// One converted copy of each text, for the whole program.
template <Utf8Literal utf8>
inline constexpr auto kConverted = toCp437(utf8);

}  // namespace cp437_text

inline namespace literals {

template <cp437_text::Utf8Literal utf8>
consteval std::string_view operator""_cp437() {
    return {cp437_text::kConverted<utf8>.bytes, cp437_text::kConverted<utf8>.size};
}

}  // namespace literals

}  // namespace platform
