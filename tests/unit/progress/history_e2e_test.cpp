// The history through the headless twin: the record each way a phrase can end, written byte for
// byte as the player's statistics showed it, and a whole EL RETO with its summary.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "progress/csv.h"
#include "progress/history_file.h"
#include "progress/history_record.h"
#include "progress_script.h"
#include "support/challenge_script.h"
#include "support/memory_file_store.h"
#include "support/shot_text.h"

namespace progress_test {
namespace {

using progress::kHistoryName;

// Splits at each CR LF and leaves the pair out of the result. Whatever follows the last pair is
// not returned but fails the check: for "a", CR LF, "b" the start stops at 3 while the size is 4.
// An empty file gives no lines and passes.
std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> found;
    std::size_t start = 0;
    for (std::size_t end = file.find("\r\n"); end != std::string::npos;
         end = file.find("\r\n", start)) {
        found.push_back(file.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, file.size()) << "every line ends with CR LF";
    return found;
}

// The figure after a statistics line's label, as the statistics screen shows it.
std::string figureOnRow(const platform::headless::Shot& shot, int row, std::string_view label) {
    // Rows are counted from 1 as on the screen, but stored from 0. The row must hold the label,
    // and a space or a percent sign must follow the figure.
    std::string text = shot.rows.at(static_cast<std::size_t>(row - 1));
    text = text.substr(text.find(label) + label.size());
    // The padding has to go first, or the cut at the next space would leave nothing: "  95 %"
    // becomes "95 %" and then "95".
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_first_of(" %"));
    return text;
}

// Turns CP437 text from the game into the bytes the file should hold: UTF-8 first, then quoted if
// it needs to be.
std::string field(std::string_view cp437) {
    return progress::csvField(platform::utf8OfCp437(cp437));
}

const std::string kHeader =
    "Fecha,Ejercicio,Frase,Segundos,Pulsaciones,Correctas,Pulsaciones por minuto,"
    "Correctas por minuto,Efectividad,Rival por minuto,Ganador,Final,Teclas esperadas,"
    "Teclas pulsadas,Puntuacion,Texto";

TEST(HistoryRecords, ASimplePhraseWithTwoWrongKeysIsOneRecordAsItsStatisticsShowedIt) {
    const std::string phrase = phraseAfter(kToSimplePrompt);
    // The script below types a wrong key in place of phrase[3] and then goes on from there, so the
    // phrase needs that character.
    ASSERT_GT(phrase.size(), 4U);
    // A "q" before the first character (no phrase starts with one) and a wrong fourth one.
    const char wrong = phrase[3] == 'z' ? 'x' : 'z';
    std::string script = std::string(kToSimplePrompt) + "key space\nkey q\n";
    // Measured with the script ending at the q, because a wrong key starts the timing just as a
    // right one does.
    const double firstKey = scriptSeconds(script);
    // A wrong key does not move the phrase on, so typing resumes at phrase[3] itself. That makes
    // two keystrokes more than the phrase has characters, with every character still typed right.
    script += typing(phrase.substr(0, 3)) + "key " + std::string(1, wrong) + "\n" +
              typing(phrase.substr(3));
    const double lastKey = scriptSeconds(script);
    // The second wait is worked out from the script with the first 0.3 already added, so the two
    // must stay the same.
    script += "wait 0.3\n" + waitToHalfSecond(script + "wait 0.3\n");
    script += "key space\n";
    // The record carries the date of this key, which leaves the phrase for its statistics, and not
    // that of the last key typed.
    const double statisticsKey = scriptSeconds(script);
    script += "wait 0.2\nshot statistics.png\nkey n\n";

    test_support::MemoryFileStore store;
    test_support::ProgressGame game(script, store);
    ASSERT_EQ(game.run(), 0);
    const platform::headless::Shot& statistics = game.shots().at(0);
    const std::vector<std::string> file = lines(store.files[kHistoryName]);
    ASSERT_EQ(file.size(), 2U);
    EXPECT_EQ(file[0], kHeader);

    // Timing starts at the first counted key and ends at the last one.
    const long hundredths = std::lround((lastKey - firstKey) * 100);
    // The two digits after the point keep their zero: 405 hundredths print as 4.05, not 4.5.
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%ld.%02ld", hundredths / 100, hundredths % 100);
    const std::string shownSeconds = seconds;
    // The rates are read off the screen rather than worked out again, so file and statistics must
    // agree. The two key columns match place by place: q was typed for phrase[0] and the other
    // wrong key for phrase[3]. Rival, winner and score stay empty.
    const std::string expected = twinDateAt(statisticsKey) + ",FRASE SIMPLE," +
                                 std::to_string(phraseIndexOf(phrase)) + "," + shownSeconds + "," +
                                 std::to_string(phrase.size() + 2) + "," +
                                 std::to_string(phrase.size()) + "," +
                                 figureOnRow(statistics, 14, "Pulsaciones por minuto:") + "," +
                                 figureOnRow(statistics, 15, "Pulsaciones correctas por minuto:") +
                                 "," + figureOnRow(statistics, 16, "Efectividad:") +
                                 ",,,completada," + field(std::string(1, phrase[0]) + phrase[3]) +
                                 "," + field(std::string("q") + wrong) + ",," + field(phrase);
    EXPECT_EQ(file[1], expected);
}

TEST(HistoryRecords, APhraseCutByTheTimeLimitIsOneRecordUpToTheCut) {
    const std::string phrase = phraseAfter(kToSimplePrompt);
    // One wrong key starts the timing; nothing more is typed until the limit cuts the phrase.
    const std::string script = std::string(kToSimplePrompt) +
                               "key space\nkey q\nwait 100\nkey space\nwait 0.5\n" +
                               "key down\nkey down\nkey down\nkey down\nkey down\nkey enter\n";
    test_support::MemoryFileStore store;
    test_support::ProgressGame game(script, store);
    ASSERT_EQ(game.run(), 0);
    const std::vector<std::string> file = lines(store.files[kHistoryName]);
    ASSERT_EQ(file.size(), 2U);
    const std::optional<std::vector<std::string>> fields = progress::splitCsvLine(file[1]);
    ASSERT_TRUE(fields);
    // Cut at the first reading of the clock past 99 s; one key in that time makes 0 a minute.
    const std::vector<std::string> expected = {(*fields)[0],
                                               "FRASE SIMPLE",
                                               std::to_string(phraseIndexOf(phrase)),
                                               "99.01",
                                               "1",
                                               "0",
                                               "0",
                                               "0",
                                               "0",
                                               "",
                                               "",
                                               "tiempo agotado",
                                               platform::utf8OfCp437(phrase.substr(0, 1)),
                                               "q",
                                               "",
                                               platform::utf8OfCp437(phrase)};
    EXPECT_EQ(*fields, expected);
    // The date was copied from the line into the expected fields, so this is its only real check.
    // The last digit of the seconds is left open: anything from 12:01:40 to 12:01:49 passes.
    EXPECT_TRUE((*fields)[0].starts_with("2026-01-05T12:01:4")) << (*fields)[0];
}

TEST(HistoryRecords, ARaceTheRivalWinsSaysSoWithTheRivalsRate) {
    const std::string phrase = phraseAfter(kToFastCombatPrompt);
    // One key a second against a rival of six a second.
    std::string script = std::string(kToFastCombatPrompt) + "key space\ngap 1\n" + typing(phrase) +
                         "gap 0.1\nwait 0.5\nkey space\nwait 0.5\n" +
                         "key space\nwait 0.5\nshot statistics.png\nkey n\n";
    test_support::MemoryFileStore store;
    test_support::ProgressGame game(script, store);
    ASSERT_EQ(game.run(), 0);
    const platform::headless::Shot& statistics = game.shots().at(0);
    const std::vector<std::string> file = lines(store.files[kHistoryName]);
    ASSERT_EQ(file.size(), 2U);
    const std::optional<std::vector<std::string>> fields = progress::splitCsvLine(file[1]);
    ASSERT_TRUE(fields);
    const std::string length = std::to_string(phrase.size());
    // Fields 0 and 3 are copied from the line itself and so always match; the seconds are checked
    // on their own below. The rival's six keys a second make 360 a minute. With no wrong key,
    // effectiveness is 100 and both key columns are empty.
    const std::vector<std::string> expected = {
        (*fields)[0],
        "NEFA COMBATE",
        std::to_string(phraseIndexOf(phrase)),
        (*fields)[3],
        length,
        length,
        figureOnRow(statistics, 14, "Pulsaciones por minuto:"),
        figureOnRow(statistics, 15, "Pulsaciones correctas por minuto:"),
        "100",
        "360",
        "rival",
        "perdida",
        "",
        "",
        "",
        platform::utf8OfCp437(phrase)};
    // A phrase of n keys has n - 1 gaps of one second between its first key and its last, so 30
    // characters would take 29.00.
    EXPECT_EQ(*fields, expected);
    // Typed a key a second from the first key to the last.
    EXPECT_EQ((*fields)[3], std::to_string(phrase.size() - 1) + ".00");
}

TEST(HistoryRecords, AWholeChallengeIsThirtyTwoRecordsAndItsSummaryWithTheScore) {
    challenge_script::ChallengeTyping typing;
    typing.wrongKeyPhrase = 7;
    typing.shots = false;
    test_support::MemoryFileStore store;
    test_support::ProgressGame game(challenge_script::challengeScript(typing), store);
    ASSERT_EQ(game.run(), 0);
    const std::vector<std::string> file = lines(store.files[kHistoryName]);
    // The header, one record for each of the 32 phrases, and the summary after them.
    ASSERT_EQ(file.size(), 1U + 32U + 1U);
    for (int number = 1; number <= 32; ++number) {
        const std::optional<progress::HistoryRecord> record =
            progress::parseHistoryLine(file[static_cast<std::size_t>(number)]);
        ASSERT_TRUE(record) << file[static_cast<std::size_t>(number)];
        EXPECT_EQ(record->exercise, "EL RETO");
        EXPECT_EQ(record->phrase, number);
        EXPECT_EQ(record->ending, progress::Ending::Completed);
        // Only phrase 7 was given a wrong key, so a "q" anywhere else would mean that keys leak
        // from one phrase's record into another's.
        EXPECT_EQ(record->typed, number == 7 ? "q" : "");
    }
    const std::optional<progress::HistoryRecord> summary = progress::parseHistoryLine(file[33]);
    ASSERT_TRUE(summary) << file[33];
    EXPECT_EQ(summary->ending, progress::Ending::ChallengeSummary);
    // The score the table took: its first entry, as the table was empty.
    const std::string& table = store.files["res.dat"];
    // A table line starts with the score and a comma, so the text before the first comma is the
    // best score, here the only one entered by a player.
    EXPECT_EQ(std::to_string(summary->score), table.substr(0, table.find(',')));
    // After the ending come the two key columns, both empty, then the score and an empty text,
    // which is why the line ends with a comma.
    EXPECT_TRUE(file[33].ends_with(",reto terminado,,," + std::to_string(summary->score) + ","));
}

}  // namespace
}  // namespace progress_test
