#include "course/spoken.h"

#include "course/finger_guide.h"
#include "keyboard/character_names.h"
#include "platform/utf8.h"

namespace course {

std::string spokenHowToType(Layout layout, char character) {
    const std::string line = platform::utf8OfCp437(fingerLine(layout, character));
    const std::string name = keyboard::characterName(static_cast<unsigned char>(character));
    // The guide's line starts with the character and a colon; the voice names it instead.
    const std::size_t colon = line.find(": ");
    return colon == std::string::npos ? name + ": " + line : name + line.substr(colon);
}

std::string spokenLine(const LineHeading& heading, const std::string& text) {
    return platform::utf8OfCp437(heading.title) + ", línea " + std::to_string(heading.number) +
           " de " + std::to_string(heading.lines) + ". " + platform::utf8OfCp437(text);
}

}  // namespace course
