/*
 * Turns a history record into one CSV line and back again. historyLine lays the fields out in the
 * order of kColumns, and parseHistoryLine picks them out by fixed index, so the column table, the
 * field list and those indices have to change together. Writing does not check figures; reading
 * tests the form and range of the ones it takes and gives nothing when one fails, so a caller gets
 * a whole record or none. Text is code page 437 in memory and UTF-8 in the line, and is converted
 * in these two functions.
 */
#include "progress/history_record.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/exercises.h"
#include "platform/decimal_text.h"
#include "platform/utf8.h"
#include "progress/csv.h"

namespace progress {

namespace {

// The place in this table is the field's index in a line: "Fecha" is field 0 and "Texto" field 15.
// Its size also sets how many fields parseHistoryLine accepts, so a new column changes which older
// lines can still be read.
constexpr std::array<std::string_view, 16> kColumns = {
    "Fecha",
    "Ejercicio",
    "Frase",
    "Segundos",
    "Pulsaciones",
    "Correctas",
    "Pulsaciones por minuto",
    "Correctas por minuto",
    "Efectividad",
    "Rival por minuto",
    "Ganador",
    "Final",
    "Teclas esperadas",
    "Teclas pulsadas",
    "Puntuacion",
    "Texto",
};

struct EndingName {
    Ending ending;
    std::string_view name;
};
// Searched in both directions, by ending when writing and by name when reading, so the names must
// stay distinct. Changing a name makes lines already written with the old one unreadable.
constexpr EndingName kEndings[] = {
    {Ending::Completed, "completada"},
    {Ending::PlayerWon, "ganada"},
    {Ending::RivalWon, "perdida"},
    {Ending::TimedOut, "tiempo agotado"},
    {Ending::ChallengeSummary, "reto terminado"},
};

// The highest figures a record may hold: a phrase is cut at 99 s, so even a summary's averages
// stay far below these.
constexpr double kMostSeconds = 86400;
constexpr double kMostPerMinute = 100000;
constexpr int kMostKeystrokes = 100000;
constexpr std::int64_t kMostScore = 100000000;

// A number with at most two decimals, as short as it can be written.
std::string numberText(double value) {
    // With two decimals there is always a point to stop the loop below, so zeros before it
    // survive: 12.50 becomes "12.5", and 100.00 becomes "100." and then "100", not "1".
    std::string shown = platform::fixedText(value, 2);
    while (shown.back() == '0') {
        shown.pop_back();
    }
    if (shown.back() == '.') {
        shown.pop_back();
    }
    return shown;
}

// The seconds always to the hundredth, as the time is measured.
std::string secondsText(std::int64_t hundredths) {
    char text[32];
    // The remainder is padded to two digits, since 1205 hundredths must read "12.05" and not
    // "12.5".
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return text;
}

// A plain decimal number as the file holds them: digits, a point and more digits, a sign in
// front; never the other forms that the C library reads (blanks, exponents, hexadecimal).
std::optional<double> numberOf(std::string_view text, double least, double most) {
    // The offset of the first digit, past a minus sign if there is one. In "-3.5" the digits start
    // at 1 and the point is at 2, which leaves "3" and "5" to be checked.
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    const std::size_t point = text.find('.');
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Both sides of a point need at least one digit, so ".5" and "5." are refused, and so is
    // "1.2.3", whose second part still holds a point.
    const bool plain =
        point == std::string_view::npos
            ? allDigits(text.substr(digits))
            : allDigits(text.substr(digits, point - digits)) && allDigits(text.substr(point + 1));
    if (!plain || text.size() > 20) {
        return std::nullopt;
    }
    const std::optional<double> value = platform::decimalValue(text);
    // The range is tested as a negated "inside", so that a value for which both comparisons are
    // false would be refused too.
    if (!value || !(*value >= least && *value <= most)) {
        return std::nullopt;
    }
    return value;
}

// Accepts a whole value however it is written: "12" and "12.0" both give 12, "12.5" gives nothing.
// The cast relies on the caller's bounds lying within the range of int, as the limits used in this
// file do.
std::optional<int> wholeOf(std::string_view text, double least, double most) {
    const std::optional<double> value = numberOf(text, least, most);
    if (!value || *value != std::floor(*value)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// "YYYY-MM-DDThh:mm:ss+hh:mm", its digits where digits go.
bool isDateTime(std::string_view text) {
    // Only the shape is compared, not whether the month or hour exists. Each 0 stands for any
    // digit and every other character for itself, except the offset's sign at index 19, which may
    // also be a minus.
    constexpr std::string_view kPattern = "0000-00-00T00:00:00+00:00";
    if (text.size() != kPattern.size()) {
        return false;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool digitWanted = kPattern[at] == '0';
        const bool digit = text[at] >= '0' && text[at] <= '9';
        if (digitWanted != digit ||
            (!digitWanted && text[at] != kPattern[at] && !(at == 19 && text[at] == '-'))) {
            return false;
        }
    }
    return true;
}

bool isLessonExercise(std::string_view exercise) {
    if (!exercise.starts_with(kLessonExercisePrefix)) {
        return false;
    }
    const std::string_view number = exercise.substr(kLessonExercisePrefix.size());
    // One or two digits without a leading zero, so lessons 1 to 99: "LECCIÓN 3" passes, "LECCIÓN
    // 03" and "LECCIÓN 100" do not. Each lesson thus has a single spelling in the file.
    return number.size() >= 1 && number.size() <= 2 && number.front() != '0' &&
           number.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool isCourseExercise(std::string_view exercise) {
    return exercise == kPracticeExercise || exercise == kOwnTextExercise ||
           isLessonExercise(exercise);
}

std::string historyHeader() {
    std::string line;
    for (const std::string_view column : kColumns) {
        line += column;
        line += ',';
    }
    // The loop leaves a comma after the last column too; overwriting it with the carriage return
    // ends the line without opening an empty seventeenth field.
    line.back() = '\r';
    return line + "\n";
}

std::string historyLine(const HistoryRecord& record) {
    // A summary leaves the phrase number and key counts blank, and a phrase leaves the score
    // blank. parseHistoryLine skips those fields in the same cases, so a blank is never read as a
    // number.
    const bool summary = !record.isPhrase();
    const bool combat = record.exercise == game::kNefaCombate;
    std::string_view ending;
    for (const EndingName& name : kEndings) {
        if (name.ending == record.ending) {
            ending = name.name;
        }
    }
    // Follows from the ending alone, for whoever opens the file as a table. parseHistoryLine does
    // not read this column back.
    const std::string winner = record.ending == Ending::PlayerWon  ? "jugador"
                               : record.ending == Ending::RivalWon ? "rival"
                                                                   : "";
    const std::vector<std::string> fields = {
        record.when,
        record.exercise,
        summary ? "" : std::to_string(record.phrase),
        secondsText(record.hundredths),
        summary ? "" : std::to_string(record.keystrokes),
        summary ? "" : std::to_string(record.correct),
        numberText(record.keysPerMinute),
        numberText(record.correctPerMinute),
        numberText(record.effectiveness),
        combat ? std::to_string(record.rivalPerMinute) : "",
        winner,
        std::string(ending),
        platform::utf8OfCp437(record.expected),
        platform::utf8OfCp437(record.typed),
        summary ? std::to_string(record.score) : "",
        platform::utf8OfCp437(record.text),
    };
    std::string line;
    for (const std::string& field : fields) {
        // A phrase may itself contain commas, so every field goes through csvField before the
        // separating comma is added.
        line += csvField(field);
        line += ',';
    }
    line.back() = '\r';
    return line + "\n";
}

std::optional<HistoryRecord> parseHistoryLine(std::string_view line) {
    const std::optional<std::vector<std::string>> fields = splitCsvLine(line);
    // Either all 16 columns or the 15 that precede the text; any other count is no record. The
    // check comes first because the indices up to 14 are used below without further tests.
    if (!fields || fields->size() < kColumns.size() - 1 || fields->size() > kColumns.size()) {
        return std::nullopt;
    }
    const std::vector<std::string>& field = *fields;
    const bool hasText = fields->size() == kColumns.size();
    HistoryRecord record;
    record.when = field[0];
    record.exercise = field[1];
    bool known = record.isCourse();
    for (const std::string_view exercise : game::kExerciseNames) {
        known = known || record.exercise == exercise;
    }
    std::optional<Ending> ending;
    for (const EndingName& name : kEndings) {
        if (field[11] == name.name) {
            ending = name.ending;
        }
    }
    if (!isDateTime(record.when) || !known || !ending) {
        return std::nullopt;
    }
    record.ending = *ending;
    const std::optional<double> seconds = numberOf(field[3], 0, kMostSeconds);
    const std::optional<double> keysPerMinute = numberOf(field[6], 0, kMostPerMinute);
    const std::optional<double> correctPerMinute = numberOf(field[7], 0, kMostPerMinute);
    const std::optional<double> effectiveness = numberOf(field[8], 0, 100);
    const std::optional<std::string> expected = platform::cp437OfUtf8(field[12]);
    const std::optional<std::string> typed = platform::cp437OfUtf8(field[13]);
    const std::optional<std::string> text =
        hasText ? platform::cp437OfUtf8(field[15]) : std::optional<std::string>("");
    // The wrong keys are paired by position, so expected and typed must have equal lengths once
    // converted. In UTF-8 the lengths could differ, as an accented letter takes more than one byte
    // there.
    if (!seconds || !keysPerMinute || !correctPerMinute || !effectiveness || !expected || !typed ||
        expected->size() != typed->size() || !text) {
        return std::nullopt;
    }
    record.text = *text;
    // Rounded, not cut, because a decimal fraction is seldom exact in binary: 1.15 * 100 comes out
    // just under 115, and a plain cast would lose a hundredth.
    record.hundredths = std::llround(*seconds * 100);
    record.keysPerMinute = *keysPerMinute;
    record.correctPerMinute = *correctPerMinute;
    record.effectiveness = *effectiveness;
    record.expected = *expected;
    record.typed = *typed;
    // A summary returns from this branch with its phrase number and key counts still at 0. Only EL
    // RETO has one, so the same ending under another exercise is refused.
    if (!record.isPhrase()) {
        const std::optional<double> score = numberOf(field[14], 0, kMostScore);
        if (!score || record.exercise != "EL RETO") {
            return std::nullopt;
        }
        record.score = std::llround(*score);
        return record;
    }
    const std::optional<int> phrase =
        wholeOf(field[2], 1, record.isCourse() ? kMostCourseLines : 32);
    const std::optional<int> keystrokes = wholeOf(field[4], 0, kMostKeystrokes);
    const std::optional<int> correct = wholeOf(field[5], 0, kMostKeystrokes);
    // Correct keys are part of the keystrokes, so 40 correct out of 38 is refused.
    if (!phrase || !keystrokes || !correct || *correct > *keystrokes) {
        return std::nullopt;
    }
    // A course line's keys are counted against its text, which it must therefore have.
    if (record.isCourse() &&
        (record.text.empty() || static_cast<std::size_t>(*correct) > record.text.size())) {
        return std::nullopt;
    }
    record.phrase = *phrase;
    record.keystrokes = *keystrokes;
    record.correct = *correct;
    // The rival's speed is required here and ignored for the other exercises, where rivalPerMinute
    // keeps its 0.
    if (record.exercise == game::kNefaCombate) {
        const std::optional<int> rival = wholeOf(field[9], 0, kMostPerMinute);
        if (!rival) {
            return std::nullopt;
        }
        record.rivalPerMinute = *rival;
    }
    return record;
}

}  // namespace progress
