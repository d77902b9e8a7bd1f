/*
 * Takes the learner through a round and then reports it. runRound hands each line to typeLine,
 * completes the record that comes back, appends it to the history and adds its figures to a
 * RoundFigures. showRoundFigures draws such figures, speaks a shorter form of them and waits for a
 * key. The averages hold for a whole round only, so a caller checks `left` before relying on them.
 */
#include "course/rounds.h"

#include <cmath>

#include "course/course_screen.h"
#include "course/line_typing.h"
#include "course/spoken.h"
#include "platform/cp437_text.h"
#include "platform/utf8.h"

namespace course {

using platform::operator""_cp437;
using platform::SpeechKind;

namespace {

// The texts with accents, as the screen's code page has them, named here rather than written
// inside the longer expressions that join them: clang 14 fails on the literal there.
constexpr std::string_view kLine = "Línea "_cp437;

// Rounds to the nearest whole number, halves away from zero: 72.5 gives "73".
std::string whole(double value) {
    return std::to_string(std::llround(value));
}

std::string figuresText(double correctPerMinute, double effectiveness) {
    return whole(correctPerMinute) + " correctas por minuto, " + whole(effectiveness) +
           "% de efectividad";
}

}  // namespace

// When typeLine gives no record, the round ends with `left` set; the lines finished before that
// stay in the history and in `figures.lines`.
RoundFigures runRound(const CourseContext& context, const Round& round, Keeping keeping) {
    RoundFigures figures;
    const int lines = static_cast<int>(round.lines.size());
    for (int at = 0; at < lines; ++at) {
        const std::string& text = round.lines[static_cast<std::size_t>(at)];
        std::optional<progress::HistoryRecord> typed =
            typeLine(context, {round.title, at + 1, lines}, text);
        if (!typed) {
            figures.left = true;
            return figures;
        }
        typed->when = platform::isoDateTime(keeping.calendar.now());
        typed->exercise = round.exercise;
        // Numbering goes on from the round's first number: with firstNumber 5, the third line is
        // kept as 7.
        typed->phrase = round.firstNumber + at;
        keeping.history.append(*typed);
        figures.lines.emplace_back(typed->correctPerMinute, typed->effectiveness);
        // Each line adds its share of the average: 100 and 140 over two lines give 50 + 70 = 120.
        // A round without lines never gets here, so nothing is divided by zero.
        figures.correctPerMinute += typed->correctPerMinute / lines;
        figures.effectiveness += typed->effectiveness / lines;
    }
    return figures;
}

bool showRoundFigures(const CourseContext& context, const std::string& title,
                      const RoundFigures& figures, const std::vector<std::string>& verdict) {
    platform::ScreenDevice& screen = context.platform.screen;
    screen.setMode(platform::ScreenMode::Mode12);
    printRow(screen, kTitleRow, kTitleColour, title);
    std::string spoken = platform::utf8OfCp437(title) + ".";
    int row = kTitleRow + 2;
    for (std::size_t at = 0; at < figures.lines.size(); ++at) {
        const std::string line = std::string(kLine) + std::to_string(at + 1) + ": " +
                                 figuresText(figures.lines[at].first, figures.lines[at].second);
        printRow(screen, row++, kTextColour, line);
    }
    ++row;
    const std::string average =
        "Media: " + figuresText(figures.correctPerMinute, figures.effectiveness);
    printRow(screen, row++, kHighlightColour, average);
    // The voice gets the average but not the figures of each line, which are only printed.
    spoken += " " + platform::utf8OfCp437(average) + ".";
    ++row;
    for (const std::string& line : verdict) {
        printRow(screen, row++, kTitleColour, line);
        spoken += " " + platform::utf8OfCp437(line);
    }
    printRow(screen, kLeaveRow, kLeaveColour, kBackToProgressText);
    context.say(spoken + " " + std::string(kBackToProgressText), SpeechKind::NewPicture);
    return !leavesCourse(context.nextKey());
}

}  // namespace course
