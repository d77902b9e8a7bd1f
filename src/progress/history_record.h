#pragma once
// One line of the history file progreso.csv: a phrase as it ended, a line of the course, or the
// summary of a finished EL RETO with its score. The file is UTF-8; the wrong keys and the text
// are kept here in code page 437, one byte each, as the game compares them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace progress {

enum class Ending {
    Completed,         // typed to the end (FRASE SIMPLE, FRASE MIX, EL RETO)
    PlayerWon,         // NEFA COMBATE, before the rival
    RivalWon,          // NEFA COMBATE, after the rival
    TimedOut,          // cut by the time limit
    ChallengeSummary,  // not a phrase: the averages and the score of a whole EL RETO
};

// The exercises of the course's lines, as the file names them (UTF-8): a lesson by its number
// ("LECCIÓN 3"), a practice of the weakest keys, and a line of the learner's own text.
inline constexpr std::string_view kLessonExercisePrefix = "LECCIÓN ";
inline constexpr std::string_view kPracticeExercise = "PRÁCTICA";
inline constexpr std::string_view kOwnTextExercise = "TEXTO PROPIO";
// The most lines that one of them numbers.
inline constexpr int kMostCourseLines = 100000;

bool isCourseExercise(std::string_view exercise);

struct HistoryRecord {
    std::string when;      // ISO 8601 with its offset
    std::string exercise;  // one of the game's four, or one of the course's
    int phrase = 0;        // 1 to 32, a course line's number; 0 in a summary
    std::int64_t hundredths = 0;
    int keystrokes = 0;
    int correct = 0;
    double keysPerMinute = 0;
    double correctPerMinute = 0;
    double effectiveness = 0;
    int rivalPerMinute = 0;  // NEFA COMBATE only, else 0
    Ending ending = Ending::Completed;
    std::string expected;    // each wrong key's expected character, in order
    std::string typed;       // and the one typed instead, at the same place
    std::int64_t score = 0;  // a summary's Puntuacion
    // What was to be typed; empty in a summary, and in the lines of files older than the column.
    std::string text;

    bool isPhrase() const { return ending != Ending::ChallengeSummary; }
    bool isCourse() const { return isCourseExercise(exercise); }
};

// The first line of the file, line end included.
std::string historyHeader();
// One record as a line of the file, line end included.
std::string historyLine(const HistoryRecord& record);
// A line without its line end; nothing for a line that is no record, or whose figures cannot
// be (a phrase number past 32, an effectiveness past 100, a negative time...). A line of the
// files written before the text's column, one field short, is read with an empty text.
std::optional<HistoryRecord> parseHistoryLine(std::string_view line);

}  // namespace progress
