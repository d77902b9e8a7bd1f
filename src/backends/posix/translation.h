#pragma once
// The texts that the program writes outside the game's screens, its help and its one-line
// messages, in the system's language, from the catalogue installed with the program. Only these
// texts change: the game's screens and the rest of the process, the system's own reasons for an
// error included, keep the language they have.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The catalogue's name: share/locale/LANGUAGE/LC_MESSAGES/mecanografia.mo.
inline constexpr char kTextDomain[] = "mecanografia";

// Takes the language from the environment (LC_ALL, LC_MESSAGES, LANG, and LANGUAGE for a list
// of languages) and the catalogues from this folder. Where the language is not one of the
// system's, or has no catalogue, the texts stay in English.
void useSystemLanguage(const std::filesystem::path& catalogues);

// Marks a text for the catalogue where it is kept to be translated later, as a table's English
// text is: it goes through translated() where it is written.
constexpr const char* toTranslate(const char* english) {
    return english;
}

// The text in the system's language, in UTF-8; the English text itself when it has no
// translation or useSystemLanguage was not called.
const char* translated(const char* english);

// The same, with each "%s" replaced by the next of the values, in order.
std::string translated(const char* english, std::initializer_list<std::string_view> values);

}  // namespace platform
