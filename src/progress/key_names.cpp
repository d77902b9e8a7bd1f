/*
 * Turns the character a key types into the Spanish word for that key, by a linear search of a
 * constant table. Table and argument are both code page 437, so an accented letter is one byte and
 * the comparison is byte for byte.
 */
#include "progress/key_names.h"

#include "platform/cp437_text.h"

namespace progress {

namespace {

using platform::operator""_cp437;

struct KeyName {
    std::string_view character;
    std::string_view name;
};

// Letters by the names of their letters, as a teacher says them.
constexpr KeyName kKeyNames[] = {
    {"a", "a"},
    {"b", "be"},
    {"c", "ce"},
    {"d", "de"},
    {"e", "e"},
    {"f", "efe"},
    {"g", "ge"},
    {"h", "hache"},
    {"i", "i"},
    {"j", "jota"},
    {"k", "ka"},
    {"l", "ele"},
    {"m", "eme"},
    {"n", "ene"},
    {"ñ"_cp437, "eñe"_cp437},
    {"o", "o"},
    {"p", "pe"},
    {"q", "cu"},
    {"r", "erre"},
    {"s", "ese"},
    {"t", "te"},
    {"u", "u"},
    {"v", "uve"},
    {"w", "uve doble"},
    {"x", "equis"},
    {"y", "i griega"},
    {"z", "zeta"},
    {"á"_cp437, "a con tilde"},
    {"é"_cp437, "e con tilde"},
    {"í"_cp437, "i con tilde"},
    {"ó"_cp437, "o con tilde"},
    {"ú"_cp437, "u con tilde"},
    {",", "coma"},
    {".", "punto"},
    {" ", "espacio"},
};

}  // namespace

std::string keyNameInWords(std::string_view character) {
    for (const KeyName& key : kKeyNames) {
        if (key.character == character) {
            return std::string(key.name);
        }
    }
    // Capitals and digits are not in the table, so "A" comes back as "A" rather than as an empty
    // string.
    return std::string(character);
}

}  // namespace progress
