/*
 * Checks the score table from both sides: the bytes left in res.dat and the cells and pixels
 * shown. Most tests go through showTable, which offers one score and name to showHighScores on a
 * scripted machine and returns the picture taken before the closing key. The file lives in a
 * memory store, where failures can be staged and replacements counted, or in a temporary folder
 * for the disk tests. Since the store belongs to the test, successive calls on it see what earlier
 * ones wrote. An offered score of 0 is the way to look at the table without entering anything.
 */
#include "results/high_scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "backends/posix/disk_files.h"
#include "support/comma_locale.h"
#include "support/memory_file_store.h"
#include "support/replay_support.h"
#include "support/shot_text.h"

namespace records_test {

using test_support::inkColours;
using test_support::MemoryFileStore;
using test_support::ScriptedPlatform;
using test_support::textAt;
namespace {

using platform::ScreenMode;

constexpr char kFileName[] = "res.dat";
// The shot must come before the key, because the key clears the table and ends the call.
constexpr char kShowTable[] = "wait 0.05\nshot table.png\nkey a\n";

// The usual starting file: five entries in descending order, each a bare number, a comma, a quoted
// name and CR LF. The fifth score, 1000, is the one a new entry has to beat.
constexpr char kStored[] =
    "9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n3000,\"DANI\"\r\n1000,\"EVA\"\r\n";
// The last entry is also the lowest, 10, so a score of 20 enters and a score of 5 does not. That
// separates the sorting done at a rewrite from merely showing the file.
constexpr char kOutOfOrder[] = "100,\"A\"\r\n300,\"B\"\r\n200,\"C\"\r\n50,\"D\"\r\n10,\"E\"\r\n";
// The line that a rewrite produces for a place with no entry. A rewritten file has five lines, so
// the cases add as many of these as are needed.
constexpr char kEmpty[] = "0,\"\"\r\n";

// One line of the table as shown: the score through "#####" and the name.
struct ShownEntry {
    // Includes the leading blanks, since scores are right-aligned in five cells: 500 is "  500". A
    // number too long for them is shown whole after a "%", as in "%123456".
    const char* score;
    const char* name;
};
using ShownTable = std::array<ShownEntry, 5>;

constexpr ShownTable kStoredShown = {
    {{" 9000", "ANA"}, {" 7000", "BEA"}, {" 5000", "CARLOS"}, {" 3000", "DANI"}, {" 1000", "EVA"}}};
// An empty place still shows its score of 0; only the name is blank.
constexpr ShownTable kNothingShown = {
    {{"    0", ""}, {"    0", ""}, {"    0", ""}, {"    0", ""}, {"    0", ""}}};

// Runs the table for the offered entry and returns what it showed.
platform::headless::Shot showTable(platform::FileStore& store, float score,
                                   const std::string& name) {
    // The store is passed by reference and outlives this machine, so a test can call showTable
    // twice to write an entry and then read it back.
    ScriptedPlatform machine(kShowTable, store);
    // A FatalError thrown here passes straight through to the caller. The checks below are then
    // skipped, which is what the tests of failing files rely on.
    results::showHighScores(score, name, machine.platform());
    EXPECT_EQ(machine.screen().mode(), ScreenMode::Mode13);
    const auto& pixels = machine.screen().pixels();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; }))
        << "the key must leave the screen cleared";
    // The ASSERT macros return without a value and so cannot be used in a function that returns a
    // Shot. The failure is recorded by hand, and an empty shot stands in so that front() is not
    // called on an empty list.
    if (machine.shots().size() != 1) {
        ADD_FAILURE() << "the table was not shown";
        return {};
    }
    return machine.shots().front();
}

// Compares the heading and the five lines, text and ink colour. It returns nothing so that
// ASSERT_EQ can be used; a wrong mode ends this function but not the test that called it.
void expectShown(const platform::headless::Shot& table, const ShownTable& expected) {
    ASSERT_EQ(table.mode, ScreenMode::Mode13);
    EXPECT_EQ(textAt(table, 1, 11, 19), "MAESTROS DEL TECLEO");
    EXPECT_EQ(inkColours(table, 1, 11, 19), std::set<int>{10});
    for (int k = 1; k <= 5; ++k) {
        // Entries stand on every second row: entry 1 on row 8, entry 5 on row 16.
        const int row = 2 * k + 6;
        const ShownEntry& entry = expected[static_cast<std::size_t>(k - 1)];
        SCOPED_TRACE("entry " + std::to_string(k));
        const std::string score = entry.score;
        const std::string name = entry.name;
        // The number is printed with a blank on each side, so the digit itself is in column 11,
        // where its colour is checked next.
        EXPECT_EQ(textAt(table, row, 10, 3), " " + std::to_string(k) + " ");
        EXPECT_EQ(inkColours(table, row, 11), std::set<int>{9});
        // The width follows the expected text: " 9000" covers columns 15 to 19, and "%123456"
        // reaches column 21, still short of the name at 23.
        EXPECT_EQ(textAt(table, row, 15, score.size()), score);
        EXPECT_EQ(inkColours(table, row, 15, score.size()), std::set<int>{2});
        // Padding to 18 cells proves that nothing is left over after the name, up to column 40.
        // Expected names must not be longer than 18, as the subtraction is unsigned and would wrap
        // round.
        EXPECT_EQ(textAt(table, row, 23, 18), name + std::string(18 - name.size(), ' '));
        // A blank name leaves no ink whose colour could be compared.
        if (!name.empty()) {
            EXPECT_EQ(inkColours(table, row, 23, name.size()), std::set<int>{2});
        }
    }
}

// One run of the table: the file before, the entry offered, the file after and the lines shown.
// The two optionals keep an absent file apart from an empty one, and an untouched file apart from
// one rewritten with the same bytes.
struct TableCase {
    const char* what;
    std::optional<std::string> stored;  // nothing: there is no file
    float score;
    const char* name;
    std::optional<std::string> written;  // nothing: the file is not written
    ShownTable shown;
};

// Makes GoogleTest name the case in its messages rather than dump the bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.what;
}

class HighScoreTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(HighScoreTableTest, OffersTheEntryRewritesTheFileAndShowsTheTable) {
    const TableCase& c = GetParam();
    MemoryFileStore store;
    // Without this assignment the store has no such file at all, which is different from storing
    // an empty string.
    if (c.stored) {
        store.files[kFileName] = *c.stored;
    }
    const platform::headless::Shot table = showTable(store, c.score, c.name);
    if (c.written) {
        // One replacement means that the new table was written in a single step, not entry by
        // entry.
        EXPECT_EQ(store.replacements, 1);
        EXPECT_EQ(store.files[kFileName], *c.written);
    } else {
        EXPECT_EQ(store.replacements, 0);
        // Showing must not create the file either. The test uses count because the [] operator
        // would itself insert the missing name.
        EXPECT_EQ(store.files.count(kFileName), c.stored ? 1u : 0u);
    }
    expectShown(table, c.shown);
}

// An entry must beat the fifth score: 1000 against 1000 stays out and writes nothing, whereas 6000
// enters and pushes EVA off the end. Equal scores keep the earlier entry first, so LUIS with 5000
// goes below CARLOS. Reading is lenient: a score that is not wholly a number counts as 0 ("12x" is
// not 12), a line cut after its score has an empty name, byte 26 ends the file, and a name without
// quotes loses its trailing blanks. An expected file is given only where the entry gets in.
INSTANTIATE_TEST_SUITE_P(
    Entries, HighScoreTableTest,
    testing::Values(
        TableCase{"enters_in_the_middle",
                  kStored,
                  6000,
                  "LUIS",
                  "9000,\"ANA\"\r\n7000,\"BEA\"\r\n6000,\"LUIS\"\r\n5000,\"CARLOS\"\r\n"
                  "3000,\"DANI\"\r\n",
                  {{{" 9000", "ANA"},
                    {" 7000", "BEA"},
                    {" 6000", "LUIS"},
                    {" 5000", "CARLOS"},
                    {" 3000", "DANI"}}}},
        TableCase{"equal_to_the_fifth_does_not_enter", kStored, 1000, "LUIS", std::nullopt,
                  kStoredShown},
        TableCase{"equal_score_lands_below",
                  kStored,
                  5000,
                  "LUIS",
                  "9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n5000,\"LUIS\"\r\n"
                  "3000,\"DANI\"\r\n",
                  {{{" 9000", "ANA"},
                    {" 7000", "BEA"},
                    {" 5000", "CARLOS"},
                    {" 5000", "LUIS"},
                    {" 3000", "DANI"}}}},
        TableCase{"higher_than_all_comes_first",
                  kStored,
                  9001,
                  "LUIS",
                  "9001,\"LUIS\"\r\n9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n"
                  "3000,\"DANI\"\r\n",
                  {{{" 9001", "LUIS"},
                    {" 9000", "ANA"},
                    {" 7000", "BEA"},
                    {" 5000", "CARLOS"},
                    {" 3000", "DANI"}}}},
        TableCase{
            "out_of_order_file_sorted_at_the_rewrite",
            kOutOfOrder,
            20,
            "LUIS",
            "300,\"B\"\r\n200,\"C\"\r\n100,\"A\"\r\n50,\"D\"\r\n20,\"LUIS\"\r\n",
            {{{"  300", "B"}, {"  200", "C"}, {"  100", "A"}, {"   50", "D"}, {"   20", "LUIS"}}}},
        TableCase{
            "out_of_order_file_shown_in_file_order",
            kOutOfOrder,
            5,
            "LUIS",
            std::nullopt,
            {{{"  100", "A"}, {"  300", "B"}, {"  200", "C"}, {"   50", "D"}, {"   10", "E"}}}},
        TableCase{"score_zero_only_shows", kStored, 0, "", std::nullopt, kStoredShown},
        TableCase{
            "empty_name_written_as_two_quotes",
            kStored,
            6000,
            "",
            "9000,\"ANA\"\r\n7000,\"BEA\"\r\n6000,\"\"\r\n5000,\"CARLOS\"\r\n3000,\"DANI\"\r\n",
            {{{" 9000", "ANA"},
              {" 7000", "BEA"},
              {" 6000", ""},
              {" 5000", "CARLOS"},
              {" 3000", "DANI"}}}},
        TableCase{
            "empty_name_read_back_empty",
            "9000,\"\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n3000,\"DANI\"\r\n1000,\"EVA\"\r\n",
            0,
            "",
            std::nullopt,
            {{{" 9000", ""},
              {" 7000", "BEA"},
              {" 5000", "CARLOS"},
              {" 3000", "DANI"},
              {" 1000", "EVA"}}}},
        TableCase{"six_digits_overflow_the_picture",
                  kStored,
                  123456,
                  "ROCIO",
                  "123456,\"ROCIO\"\r\n9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n"
                  "3000,\"DANI\"\r\n",
                  {{{"%123456", "ROCIO"},
                    {" 9000", "ANA"},
                    {" 7000", "BEA"},
                    {" 5000", "CARLOS"},
                    {" 3000", "DANI"}}}},
        TableCase{"longest_name",
                  kStored,
                  2000,
                  "ABCDEFGHIJK",
                  "9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n3000,\"DANI\"\r\n"
                  "2000,\"ABCDEFGHIJK\"\r\n",
                  {{{" 9000", "ANA"},
                    {" 7000", "BEA"},
                    {" 5000", "CARLOS"},
                    {" 3000", "DANI"},
                    {" 2000", "ABCDEFGHIJK"}}}},
        // A missing or damaged file must never stop the program: what is missing is score 0
        // and an empty name.
        TableCase{"no_file_shows_an_empty_table", std::nullopt, 0, "", std::nullopt, kNothingShown},
        TableCase{"no_file_and_a_score_creates_it",
                  std::nullopt,
                  10532,
                  "ANA",
                  std::string("10532,\"ANA\"\r\n") + kEmpty + kEmpty + kEmpty + kEmpty,
                  {{{"10532", "ANA"}, {"    0", ""}, {"    0", ""}, {"    0", ""}, {"    0", ""}}}},
        TableCase{"three_lines",
                  "9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n",
                  0,
                  "",
                  std::nullopt,
                  {{{" 9000", "ANA"},
                    {" 7000", "BEA"},
                    {" 5000", "CARLOS"},
                    {"    0", ""},
                    {"    0", ""}}}},
        TableCase{
            "three_lines_and_a_score",
            "9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n",
            500,
            "LUIS",
            std::string("9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n500,\"LUIS\"\r\n") +
                kEmpty,
            {{{" 9000", "ANA"},
              {" 7000", "BEA"},
              {" 5000", "CARLOS"},
              {"  500", "LUIS"},
              {"    0", ""}}}},
        TableCase{
            "entry_cut_after_its_score",
            "9000,\"ANA\"\r\n7000",
            100,
            "X",
            std::string("9000,\"ANA\"\r\n7000,\"\"\r\n100,\"X\"\r\n") + kEmpty + kEmpty,
            {{{" 9000", "ANA"}, {" 7000", ""}, {"  100", "X"}, {"    0", ""}, {"    0", ""}}}},
        TableCase{
            "entry_cut_inside_its_name",
            "9000,\"ANA\"\r\n7000,\"BE",
            0,
            "",
            std::nullopt,
            {{{" 9000", "ANA"}, {" 7000", "BE"}, {"    0", ""}, {"    0", ""}, {"    0", ""}}}},
        TableCase{"empty_file", "", 0, "", std::nullopt, kNothingShown},
        TableCase{"scores_that_are_not_numbers_are_zero",
                  "abc,\"ANA\"\r\n12x,\"BEA\"\r\n-,\"C\"\r\n1e999,\"D\"\r\nnan,\"E\"\r\n",
                  1,
                  "LUIS",
                  "1,\"LUIS\"\r\n0,\"ANA\"\r\n0,\"BEA\"\r\n0,\"C\"\r\n0,\"D\"\r\n",
                  {{{"    1", "LUIS"},
                    {"    0", "ANA"},
                    {"    0", "BEA"},
                    {"    0", "C"},
                    {"    0", "D"}}}},
        TableCase{
            "byte_26_ends_the_file_early",
            std::string("9000,\"ANA\"\r\n\x1A") + "7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n",
            10,
            "X",
            std::string("9000,\"ANA\"\r\n10,\"X\"\r\n") + kEmpty + kEmpty + kEmpty,
            {{{" 9000", "ANA"}, {"   10", "X"}, {"    0", ""}, {"    0", ""}, {"    0", ""}}}},
        TableCase{"commas_inside_quotes_stay_in_the_name",
                  "9000,\"GARCIA, ANA\"\r\n7000,\"BEA\"\r\n5000,\"C, D,E\"\r\n3000,\"DANI\"\r\n"
                  "1000,\"EVA\"\r\n",
                  6000,
                  "LUIS",
                  "9000,\"GARCIA, ANA\"\r\n7000,\"BEA\"\r\n6000,\"LUIS\"\r\n5000,\"C, D,E\"\r\n"
                  "3000,\"DANI\"\r\n",
                  {{{" 9000", "GARCIA, ANA"},
                    {" 7000", "BEA"},
                    {" 6000", "LUIS"},
                    {" 5000", "C, D,E"},
                    {" 3000", "DANI"}}}},
        TableCase{"names_without_quotes_get_them_at_the_rewrite",
                  "9000,ANA\r\n7000,BEA  \r\n5000,CARLOS\r\n3000,DANI\r\n1000,EVA\r\n",
                  1500,
                  "LUIS",
                  "9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n3000,\"DANI\"\r\n"
                  "1500,\"LUIS\"\r\n",
                  {{{" 9000", "ANA"},
                    {" 7000", "BEA"},
                    {" 5000", "CARLOS"},
                    {" 3000", "DANI"},
                    {" 1500", "LUIS"}}}},
        TableCase{"entries_after_the_fifth_disappear_at_the_rewrite",
                  std::string(kStored) + "500,\"FELIX\"\r\n",
                  2000,
                  "LUIS",
                  "9000,\"ANA\"\r\n7000,\"BEA\"\r\n5000,\"CARLOS\"\r\n3000,\"DANI\"\r\n"
                  "2000,\"LUIS\"\r\n",
                  {{{" 9000", "ANA"},
                    {" 7000", "BEA"},
                    {" 5000", "CARLOS"},
                    {" 3000", "DANI"},
                    {" 2000", "LUIS"}}}}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.what); });

// The grid in colour 1: the frame, the row dividers and the two column dividers, and nothing
// else of the grid inside the cells.
TEST(HighScoreGridTest, DrawsFrameAndDividersInBlue) {
    // The score of 0 leaves the stored table as it is, so the picture depends on kStored alone.
    MemoryFileStore store;
    store.files[kFileName] = kStored;
    const platform::headless::Shot table = showTable(store, 0, "");
    // The first six points are the corners and the ends of the name divider at x 170; the rest lie
    // on the edges, the row dividers and the other two verticals. The row dividers are 16 pixels
    // apart: y 67, 83, 99 and 115.
    const std::pair<int, int> kOnTheGrid[] = {
        {65, 50},  {275, 50},  {65, 133}, {275, 133}, {170, 50}, {170, 133},
        {65, 90},  {275, 90},  {180, 67}, {180, 83},  {180, 99}, {180, 115},
        {100, 60}, {100, 125}, {165, 60}, {165, 125}, {70, 67},  {270, 115}};
    for (const auto& [x, y] : kOnTheGrid) {
        EXPECT_EQ(table.pixel(x, y), 1) << x << ", " << y;
    }
    // These catch lines that run too far: one pixel left of the frame, one right of it, and one
    // below the divider that ends at y 133. The point at 70, 75 is inside a cell, between the
    // dividers at 67 and 83.
    const std::pair<int, int> kOffTheGrid[] = {
        {64, 50}, {276, 90}, {70, 75}, {101, 140}, {170, 134}};
    for (const auto& [x, y] : kOffTheGrid) {
        EXPECT_EQ(table.pixel(x, y), 0) << x << ", " << y;
    }
}

// Nothing a file can hold stops the program, and a score that enters still reaches the file.
TEST(HighScoreFileTest, NoContentsStopTheProgram) {
    // The explicit length of 4 is needed because a string built from the literal alone would stop
    // at its first zero byte and be empty. The list goes on through stray quotes, commas and line
    // ends to a number far beyond a float, a very long name, and negative, tiny or signed scores.
    const std::string kContents[] = {
        std::string("\0\0\0\0", 4),
        "\"\"\"\"\"\"\"",
        ",,,,,,,,,,,,",
        "\r\r\r\r\n\n\n\r",
        "\x1A",
        "9000,\"ANA\r\n7000,\"BEA\r\n",
        "   \r\n  \r\n",
        std::string(100000, '9') + ",\"X\"\r\n",
        "9000,\"" + std::string(5000, 'N') + "\"\r\n",
        "-1e30,\"\x01\x02\xFF\"\r\n1e-30\r\n-0\r\n+5\r\n.\r\n",
    };
    for (const std::string& contents : kContents) {
        // PrintToString escapes control bytes so that the trace stays legible, and the cut at 40
        // keeps the 100000 nines out of it.
        SCOPED_TRACE(testing::PrintToString(contents.substr(0, 40)));
        MemoryFileStore store;
        store.files[kFileName] = contents;
        // A million must come first for each of these contents. That includes the row of nines,
        // which has to count as no valid score, or it would stand above TOP.
        showTable(store, 1000000, "TOP");
        const std::string& written = store.files[kFileName];
        // The 15 characters are exactly the first line: seven digits, the comma, five for the
        // quoted name and two for the line end.
        EXPECT_EQ(written.substr(0, 15), "1000000,\"TOP\"\r\n");
        // What was written reads back: the new entry shows first.
        const platform::headless::Shot again = showTable(store, 0, "");
        // Seven digits after the "%" fill columns 15 to 22, so the score ends right against the
        // name in column 23 without covering it.
        EXPECT_EQ(textAt(again, 8, 15, 8), "%1000000");
        EXPECT_EQ(textAt(again, 8, 23, 3), "TOP");
    }
}

TEST(HighScoreFileTest, FailedRewriteStopsWithTheSystemsMessageAndKeepsTheOldFile) {
    MemoryFileStore store;
    store.files[kFileName] = kStored;
    // The score of 6000 qualifies, so the run gets as far as the rewrite, and it is there that the
    // store reports this message.
    store.replaceFailure = "No space left on device";
    try {
        showTable(store, 6000, "LUIS");
        // Reached only if nothing was thrown. Without it the test would pass when the failure went
        // unnoticed.
        FAIL() << "a failed rewrite must end the program";
    } catch (const platform::FatalError& error) {
        // Only the system's text is looked for, so the wording around it can change without
        // breaking the test.
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos)
            << error.what();
    }
    // A rewrite that fails must leave the old table whole, with neither LUIS in it nor a part of
    // it missing.
    EXPECT_EQ(store.files[kFileName], kStored);
}

TEST(HighScoreFileTest, UnreadableFileStopsTheProgramAndIsNeverWritten) {
    MemoryFileStore store;
    store.files[kFileName] = kStored;
    // A file that exists but cannot be read is not treated like a missing one. If it were, the
    // table would start empty and the 6000 would replace five good entries.
    store.readFailure = "Permission denied";
    try {
        showTable(store, 6000, "LUIS");
        FAIL() << "an unreadable file must end the program";
    } catch (const platform::FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos)
            << error.what();
    }
    // Checked after the exception has been caught, to show that the stop came before any write.
    EXPECT_EQ(store.replacements, 0);
}

// The file is the same for every copy of the game, whatever the system's language: a decimal
// comma would split a score into two items.
TEST(HighScoreFileTest, NumbersAreTheSameInEveryLocale) {
    // A named object, so that it lives until the end of the test; a temporary would be destroyed
    // before the table is shown.
    const test_support::CommaLocale spanish;
    ASSERT_TRUE(spanish.installed())
        << test_support::kSpanishLocale << " is not installed (scripts/setup test generates it)";
    // Proves that the comma is really in force, because std::to_string follows the C locale.
    // Otherwise the test could pass without having tried anything.
    ASSERT_NE(std::to_string(0.5).find(','), std::string::npos);
    MemoryFileStore store;
    // The score 2500.5 is the one that matters: it must be read with its fraction and written
    // again with a point. Offering 12000 forces the rewrite and drops the fifth entry, D.
    store.files[kFileName] =
        "9000,\"ANA\"\r\n2500.5,\"MEDIO\"\r\n2000,\"BEA\"\r\n1500,\"C\"\r\n1000,\"D\"\r\n";
    showTable(store, 12000, "LUIS");
    EXPECT_EQ(store.files[kFileName],
              "12000,\"LUIS\"\r\n9000,\"ANA\"\r\n2500.5,\"MEDIO\"\r\n2000,\"BEA\"\r\n"
              "1500,\"C\"\r\n");
}

// Repeats the essential cases with real files. The folder is declared before the store because
// members are built in that order and the store needs its path.
class HighScoreDiskTest : public testing::Test {
  protected:
    test_support::TempFolder folder_;
    platform::DiskFileStore store_{folder_.path()};
};

TEST_F(HighScoreDiskTest, FolderOfThatNameStopsTheProgramAndStays) {
    // A folder in the file's place can be neither read nor replaced as a file, so the game has to
    // stop, and the folder must survive.
    std::filesystem::create_directory(folder_.path() / kFileName);
    EXPECT_THROW(showTable(store_, 6000, "LUIS"), platform::FatalError);
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / kFileName));
}

TEST_F(HighScoreDiskTest, ScoreCreatesTheMissingFileAndLaterEntriesFollowIt) {
    showTable(store_, 2500, "ROSA");
    // The same score again: ROSA is already in the file, so PEPE must land below her. The last
    // call only shows the table and must change nothing.
    showTable(store_, 2500, "PEPE");
    showTable(store_, 0, "");
    // Comparing the whole folder, not just one file, also shows that the writes left no other file
    // behind.
    EXPECT_EQ(folder_.files(), (std::map<std::string, std::string>{
                                   {kFileName, std::string("2500,\"ROSA\"\r\n2500,\"PEPE\"\r\n") +
                                                   kEmpty + kEmpty + kEmpty}}));
}

// The file shipped with the game is in the exact format: five entries in descending order,
// byte for byte as the file service writes them, with names the name entry could have given.
TEST_F(HighScoreDiskTest, ShippedFileIsInTheExactFormat) {
    const std::string shipped = test_support::shippedFile(kFileName);
    // Stops here if the file is empty, since the comparisons below would then say nothing about
    // its format.
    ASSERT_FALSE(shipped.empty());
    folder_.write(kFileName, shipped);
    const platform::headless::Shot table = showTable(store_, 0, "");
    EXPECT_EQ(folder_.read(kFileName), shipped) << "only showing the table must not write";

    // The second half rebuilds the file from what the screen shows: each score and name is read
    // off the picture and written through the file service into an empty store. Equal bytes at the
    // end mean the shipped file has the service's own format.
    MemoryFileStore rewritten;
    platform::FileService files(rewritten);
    files.openForOutput(kFileName);
    // Starts at the largest float so that the first score passes the descending check.
    float previous = std::numeric_limits<float>::max();
    for (int row = 8; row <= 16; row += 2) {
        // Takes the five cells of the score; std::stof skips the leading blanks. A score of six
        // digits would begin with "%" and make it throw, so the shipped scores have to fit the
        // five cells.
        const float score = std::stof(textAt(table, row, 15, 5));
        std::string name = textAt(table, row, 23, 18);
        // Removes the padding. For a name of blanks only, the search gives npos, and adding 1
        // wraps to 0, so the whole string is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        EXPECT_GT(score, 0);
        // Equal neighbours are allowed, as ties are in the table.
        EXPECT_LE(score, previous);
        // Eleven letters is also the length of the longest name tried in the table cases.
        EXPECT_LE(name.size(), 11u);
        EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ "), std::string::npos);
        files.writeNumberAndString(score, name);
        previous = score;
    }
    files.close();
    // Any difference in spacing, quotes, line ends or number format shows up here, even where the
    // table on the screen would look the same.
    EXPECT_EQ(shipped, rewritten.files[kFileName]);
}

}  // namespace
}  // namespace records_test
