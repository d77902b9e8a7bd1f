#pragma once
// The course's lessons, one progression for both layouts: the home row first, then one or two
// new keys a lesson, the capitals, the accents, the signs and the digits. Each lesson's keys are
// the same characters on either layout; how they are typed follows the layout chosen.

#include <span>
#include <string>
#include <string_view>

namespace course {

struct Lesson {
    std::string_view title;    // code page 437: "La fila central"
    std::string_view newKeys;  // code page 437 characters first asked for here
};

// The least that a lesson's lines must reach, on average, to pass it.
struct PassMark {
    int correctPerMinute = 0;
    int effectiveness = 0;  // per cent
};

// The lines of a lesson.
inline constexpr int kLessonLines = 4;

std::span<const Lesson> lessons();
int lessonCount();
// Lesson numbers run from 1.
const Lesson& lesson(int number);
// Every character that a lesson's lines may hold: its own new keys and all the earlier ones'.
std::string keysThrough(int number);
// Rises gently from the first lesson to the last.
PassMark passMarkOf(int number);

}  // namespace course
