#pragma once
// One line of the course typed over the finger guide: the line with its arrow as the exercises
// show a phrase, the next key lit on the keyboard and its finger named under it, a wrong key
// answered with the right key and its finger. There is no time limit: the time runs from the
// first key to the last, and a slow beginner is never cut off.

#include <optional>
#include <string>

#include "course/course_context.h"
#include "progress/history_record.h"

namespace course {

struct LineHeading {
    std::string title;  // code page 437, above the keyboard: "Lección 3: La r y la u"
    int number = 1;     // the line's place in its round, and the round's lines
    int lines = 1;
};

// `text` holds only characters that the layout types. Gives the line's record, its text, figures
// and wrong keys filled in, the rest for the round to say; nothing when the course was left.
std::optional<progress::HistoryRecord> typeLine(const CourseContext& context,
                                                const LineHeading& heading,
                                                const std::string& text);

}  // namespace course
