#pragma once
// A round of the course: a few lines typed one after the other, each kept in the history as it
// is finished, and a screen of the round's figures at its end.

#include <optional>
#include <string>
#include <vector>

#include "course/course_context.h"
#include "platform/calendar.h"
#include "progress/history_file.h"

namespace course {

struct Round {
    std::string exercise;  // the history's name for it (UTF-8): "LECCIÓN 3", "PRÁCTICA"
    std::string title;     // code page 437, over each line: "Lección 3: La r y la u"
    std::vector<std::string> lines;
    int firstNumber = 1;  // the history's number of the first line
};

struct RoundFigures {
    bool left = false;  // Esc: the round was not finished
    double correctPerMinute = 0;
    double effectiveness = 0;
    std::vector<std::pair<double, double>> lines;  // each line's correct per minute and per cent
};

struct Keeping {
    progress::HistoryFile& history;
    platform::Calendar& calendar;
};

RoundFigures runRound(const CourseContext& context, const Round& round, Keeping keeping);

// The figures' screen. `verdict` lines (code page 437) follow the figures; any key but Esc goes
// on. Gives false for Esc.
bool showRoundFigures(const CourseContext& context, const std::string& title,
                      const RoundFigures& figures, const std::vector<std::string>& verdict);

}  // namespace course
