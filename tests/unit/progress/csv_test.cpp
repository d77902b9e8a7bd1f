// The history's lines as RFC 4180 writes them: commas, quotes and accented letters among the
// wrong keys quoted and read back as they were.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/cp437_text.h"
#include "platform/utf8.h"
#include "progress/csv.h"
#include "progress/history_record.h"

namespace progress_test {
namespace {

using platform::operator""_cp437;

// One raw value with the exact bytes it must take in a line; the test checks the pair in both
// directions.
struct FieldCase {
    std::string text;
    std::string written;
};

TEST(HistoryCsv, FieldsAreQuotedOnlyWhenTheyMustBeAndReadBackWhole) {
    // A comma or a quote in the text forces quotes around the whole field, and each quote inside
    // is doubled. So a lone quote becomes four: the opening one, the doubled pair and the closing
    // one. Empty text stays empty, with no quotes.
    const std::vector<FieldCase> cases = {
        {"plain", "plain"},
        {"", ""},
        {",", "\",\""},
        {"\"", "\"\"\"\""},
        {"a, \"b\"", "\"a, \"\"b\"\"\""},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(progress::csvField(c.text), c.written);
        // The field stands both first and last, so its closing quote is met once before a comma
        // and once at the end of the line. For the comma case the line is ",",x,"," and must split
        // into three fields, not five.
        const auto fields = progress::splitCsvLine(c.written + ",x," + c.written);
        ASSERT_TRUE(fields) << c.written;
        EXPECT_EQ(*fields, (std::vector<std::string>{c.text, "x", c.text}));
    }
    // A quote left open refuses the whole line instead of giving back the fields read so far.
    EXPECT_FALSE(progress::splitCsvLine("\"never closed,x"));
}

TEST(HistoryCsv, ARecordOfAnyWrongKeysReadsBackAsItWasWritten) {
    progress::HistoryRecord record;
    record.when = "2026-03-01T09:30:00-05:00";
    record.exercise = "NEFA COMBATE";
    record.phrase = 2;
    // Time is held as whole hundredths, so 1234 is written as 12.34 and comes back without
    // rounding.
    record.hundredths = 1234;
    record.keystrokes = 40;
    record.correct = 35;
    record.keysPerMinute = 194;
    record.correctPerMinute = 170;
    record.effectiveness = 87;
    record.rivalPerMinute = 180;
    record.ending = progress::Ending::PlayerWon;
    // The record holds its keys as CP437, one byte a character, while the line is UTF-8: the
    // single byte for ñ comes out as C3 B1 below.
    record.expected = std::string(",ñ á"_cp437);
    record.typed = std::string(".\"a,"_cp437);
    const std::string line = progress::historyLine(record);
    // The line ends with two empty fields, the score and the text, because the record sets
    // neither. The single ending PlayerWon fills two columns, "jugador" and "ganada".
    EXPECT_EQ(line,
              "2026-03-01T09:30:00-05:00,NEFA COMBATE,2,12.34,40,35,194,170,87,180,jugador,"
              "ganada,\",\xC3\xB1 \xC3\xA1\",\".\"\"a,\",,\r\n");
    // The parser takes a line without its CR LF, so the last two bytes are cut off first.
    const auto back = progress::parseHistoryLine(line.substr(0, line.size() - 2));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->expected, record.expected);
    EXPECT_EQ(back->typed, record.typed);
    EXPECT_EQ(back->hundredths, 1234);
    EXPECT_EQ(back->rivalPerMinute, 180);
    EXPECT_EQ(back->ending, progress::Ending::PlayerWon);
}

}  // namespace
}  // namespace progress_test

namespace {

// The course's lines and the lines of files older than the text's column: which read, and what
// they hold.
TEST(HistoryCsv, ReadsTheCoursesLinesWithTheirTextAndOlderLinesWithout) {
    const std::string start = "2026-03-01T09:30:00+01:00,";
    // With the date, the exercise and the phrase number in front, these figures bring a line to 15
    // fields, the last being the empty score. A further ",la casa" is the 16th, the text.
    const std::string figures = ",12.00,10,9,50,45,90,,,completada,a,s,";
    struct Case {
        const char* name;
        std::string line;
        bool reads;
        std::string text;  // UTF-8
    };
    // The figures claim 9 correct keys. A lesson's text must be at least that long: "sé la sal"
    // has exactly 9 characters and reads, "sal" has 3 and is refused. The game's own phrase is not
    // held to this, as "la casa" reads with 7.
    const std::vector<Case> cases = {
        {"an older line", start + "FRASE SIMPLE,1" + figures, true, ""},
        {"a game's line with its text", start + "FRASE SIMPLE,1" + figures + ",la casa", true,
         "la casa"},
        {"a lesson", start + "LECCIÓN 3,2" + figures + ",sé la sal", true, "sé la sal"},
        {"a practice", start + "PRÁCTICA,4" + figures + ",el ñu sale", true, "el ñu sale"},
        {"an own text's far line", start + "TEXTO PROPIO,5000" + figures + ",mi texto ya", true,
         "mi texto ya"},
        {"a lesson without its text", start + "LECCIÓN 3,2" + figures + ",", false, ""},
        {"a lesson of an older file", start + "LECCIÓN 3,2" + figures, false, ""},
        {"more typed right than the text", start + "LECCIÓN 3,2" + figures + ",sal", false, ""},
        {"lesson 0", start + "LECCIÓN 0,2" + figures + ",la casa", false, ""},
        {"lesson 100", start + "LECCIÓN 100,2" + figures + ",la casa", false, ""},
        {"lesson of no number", start + "LECCIÓN x,2" + figures + ",la casa", false, ""},
        {"a game's phrase past 32", start + "FRASE SIMPLE,33" + figures + ",la casa", false, ""},
        {"a field too many", start + "FRASE SIMPLE,1" + figures + ",la casa,", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<progress::HistoryRecord> record = progress::parseHistoryLine(c.line);
        ASSERT_EQ(record.has_value(), c.reads);
        if (record) {
            EXPECT_EQ(platform::utf8OfCp437(record->text), c.text);
            // Among the lines that read, the ones without "FRASE" are a lesson, a practice and an
            // own text, and all three count as course records.
            EXPECT_EQ(record->isCourse(), c.line.find("FRASE") == std::string::npos);
        }
    }
}

}  // namespace
