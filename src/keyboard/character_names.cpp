/*
 * Finds a name by trying the three ASCII ranges first, where the code's distance from the range's
 * start is the array index, and then searching a short table in order. Capitals reuse the small
 * letters' names with a suffix.
 */
#include "keyboard/character_names.h"

#include <array>

#include "platform/utf8.h"

namespace keyboard {

namespace {

// The names of the letters a to z, as Spanish spells them.
constexpr std::array<const char*, 26> kLetterNames = {
    "a",    "be", "ce",  "de",  "e",         "efe",   "ge",       "hache", "i",
    "jota", "ka", "ele", "eme", "ene",       "o",     "pe",       "cu",    "erre",
    "ese",  "te", "u",   "uve", "uve doble", "equis", "i griega", "zeta"};

constexpr std::array<const char*, 10> kDigitNames = {"cero",  "uno",  "dos",   "tres", "cuatro",
                                                     "cinco", "seis", "siete", "ocho", "nueve"};

// The code is unsigned, like the parameter it is compared with, so that values from 0x80 up match;
// a signed char would hold 0xA4 as -92.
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

std::string characterName(unsigned char code) {
    if (code >= 'a' && code <= 'z') {
        return kLetterNames[code - 'a'];
    }
    if (code >= 'A' && code <= 'Z') {
        // 'C' is 2 after 'A', which gives "ce" and so "ce mayúscula". Accented capitals are
        // outside this range and need whole names in the table.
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
    // An unlisted character such as '%' ends here, converted so that every result is UTF-8.
    return platform::utf8OfCp437(std::string(1, static_cast<char>(code)));
}

}  // namespace keyboard
