#pragma once
// One line of the course typed over the finger guide: the line with its arrow as the exercises
// show a phrase, the next key lit on the keyboard and its finger named under it, a wrong key
// answered with the right key and its finger. There is no time limit: the time runs from the
// first key to the last, and a slow beginner is never cut off.

#include <string>

#include "course/course_context.h"

namespace course {

struct LineHeading {
    std::string title;  // code page 437, above the keyboard: "Lección 3: La r y la u"
    int number = 1;     // the line's place in its round, and the round's lines
    int lines = 1;
};

struct TypedLine {
    bool left = false;  // Esc was pressed: the line was not finished
    std::int64_t hundredths = 0;
    int keystrokes = 0;
    int correct = 0;
    double keysPerMinute = 0;
    double correctPerMinute = 0;
    double effectiveness = 0;
    std::string expected;  // each wrong key's wanted character, in order
    std::string typed;     // and the one typed instead
};

// `text` holds only characters that the layout types.
TypedLine typeLine(const CourseContext& context, const LineHeading& heading,
                   const std::string& text);

}  // namespace course
