/*
 * Turns code page 437 text into UTF-8 words for speech. Whole strings are converted byte by byte
 * with their blanks tidied, while single characters are looked up by name and fall back on that
 * same conversion. The functions share only constant tables, so they can be called in any order.
 */
#include "voice/spoken_text.h"

#include <array>

#include "platform/cp437.h"

namespace voice {

namespace {

// Writes one to three bytes, enough for code points up to U+FFFF. For ñ, U+00F1, the top bits give
// 0xC3 and the low six give 0xB1.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The names of the letters a to z, as Spanish spells them.
constexpr std::array<const char*, 26> kLetterNames = {
    "a",    "be", "ce",  "de",  "e",         "efe",   "ge",       "hache", "i",
    "jota", "ka", "ele", "eme", "ene",       "o",     "pe",       "cu",    "erre",
    "ese",  "te", "u",   "uve", "uve doble", "equis", "i griega", "zeta"};

// Indexed by distance from '0', so the order matters: '7' gives "siete".
constexpr std::array<const char*, 10> kDigitNames = {"cero",  "uno",  "dos",   "tres", "cuatro",
                                                     "cinco", "seis", "siete", "ocho", "nueve"};

struct NamedCharacter {
    unsigned char code;
    const char* name;
};

// The other characters a phrase may hold, by their code page 437 codes.
constexpr NamedCharacter kNamedCharacters[] = {
    {' ', "espacio"},
    {',', "coma"},
    {'.', "punto"},
    {';', "punto y coma"},
    {':', "dos puntos"},
    {'-', "guion"},
    {'\'', "apóstrofo"},
    {'"', "comillas"},
    {'(', "abre paréntesis"},
    {')', "cierra paréntesis"},
    {'?', "cierra interrogación"},
    {'!', "cierra exclamación"},
    {0xA8, "abre interrogación"},
    {0xAD, "abre exclamación"},
    {0xA0, "a con tilde"},
    {0x82, "e con tilde"},
    {0xA1, "i con tilde"},
    {0xA2, "o con tilde"},
    {0xA3, "u con tilde"},
    {0x81, "u con diéresis"},
    {0xA4, "eñe"},
    {0xA5, "eñe mayúscula"},
    {0x90, "e con tilde mayúscula"},
};

}  // namespace

std::string readableText(std::string_view cp437) {
    std::string out;
    bool blankPending = false;
    for (const char byte : cp437) {
        // Where char is signed, codes from 0x80 up would be negative and pass for blanks without
        // this cast.
        const auto code = static_cast<unsigned char>(byte);
        if (code <= ' ' || code == 0xFF) {
            // A blank is only noted here and written before the next visible character, so leading
            // and trailing ones vanish: "  AB  C " becomes "AB C". A symbol below the blank also
            // separates words.
            blankPending = !out.empty();
            continue;
        }
        if (blankPending) {
            out += ' ';
            blankPending = false;
        }
        appendUtf8(out, platform::cp437ToUnicode(code));
    }
    return out;
}

std::string characterName(unsigned char code) {
    if (code >= 'a' && code <= 'z') {
        return kLetterNames[code - 'a'];
    }
    if (code >= 'A' && code <= 'Z') {
        return std::string(kLetterNames[code - 'A']) + " mayúscula";
    }
    if (code >= '0' && code <= '9') {
        return kDigitNames[code - '0'];
    }
    for (const NamedCharacter& named : kNamedCharacters) {
        if (named.code == code) {
            return named.name;
        }
    }
    // A code without a name is said as its own character; a control code or 0xFF gives an empty
    // string.
    return readableText(std::string_view(reinterpret_cast<const char*>(&code), 1));
}

// Starts at index 1 to keep the first byte. Bytes of multi-byte UTF-8 characters lie outside A to
// Z, so they pass unchanged.
std::string sentenceCase(std::string_view text) {
    std::string out(text);
    for (std::size_t index = 1; index < out.size(); ++index) {
        if (out[index] >= 'A' && out[index] <= 'Z') {
            out[index] = static_cast<char>(out[index] - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace voice
