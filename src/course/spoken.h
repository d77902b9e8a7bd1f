#pragma once
// What the voice says of the course's screens, in UTF-8: the course's texts in words, with the
// characters named as a teacher spells them out.

#include <string>

#include "course/layout.h"
#include "course/line_typing.h"

namespace course {

// "efe: índice izquierdo", the finger guide's line with the character named.
std::string spokenHowToType(Layout layout, char character);
// "Lección 3: La r y la u, línea 2 de 4. casa de sal"
std::string spokenLine(const LineHeading& heading, const std::string& text);

}  // namespace course
