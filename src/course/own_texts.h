#pragma once
// The learner's or the teacher's own text, practised line by line like the course's: a UTF-8
// file (textos.txt in the data folder, or the one named at the start). Its lines are cut at
// word boundaries to fit the screen, and the characters that no key of the layout types are
// left out; which they were is said once.

#include <string>
#include <string_view>
#include <vector>

#include "course/layout.h"

namespace course {

inline constexpr char kOwnTextsName[] = "textos.txt";

struct OwnTexts {
    std::vector<std::string> lines;  // code page 437, each at most the course's columns
    std::string leftOut;             // the characters left out, each once, in UTF-8
    bool notText = false;            // the bytes are no UTF-8 text
};

OwnTexts readOwnTexts(std::string_view utf8, Layout layout);

// The characters left out as the screen can show them, in code page 437: each as itself where
// the code page has it, else by its number ("U+20AC"), with a space between them.
std::string leftOutOnScreen(const OwnTexts& texts);

}  // namespace course
