// The history through the headless twin: the record each way a phrase can end, written byte for
// byte as the player's statistics showed it, and a whole EL RETO with its summary.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../e2e/challenge_script.h"
#include "../results/records_machine.h"
#include "progress/csv.h"
#include "progress/history_file.h"
#include "progress/history_record.h"
#include "progress_script.h"

namespace progress_test {
namespace {

using progress::kHistoryName;

// Splits the file at CR LF and leaves the line ends out. Bytes after the last CR LF are not
// returned as a line; they fail the check below, so a record cut short cannot pass unseen.
std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> found;
    std::size_t start = 0;
    for (std::size_t end = file.find("\r\n"); end != std::string::npos;
         end = file.find("\r\n", start)) {
        found.push_back(file.substr(start, end - start));
        start = end + 2;
    }
    // After the last line end start is one past it, which is the file's size when nothing follows.
    // An empty file passes too, with no lines.
    EXPECT_EQ(start, file.size()) << "every line ends with CR LF";
    return found;
}

// The figure after a statistics line's label, as the statistics screen shows it.
std::string figureOnRow(const platform::headless::Shot& shot, int row, std::string_view label) {
    // Rows are numbered from 1 on the screen and from 0 in the shot. The label must stand on the
    // row, since the search for it is not checked.
    std::string text = shot.rows.at(static_cast<std::size_t>(row - 1));
    text = text.substr(text.find(label) + label.size());
    text.erase(0, text.find_first_not_of(' '));
    // The figure ends at the first blank or percent sign, so "95%" and "95 " both give "95".
    text.erase(text.find_first_of(" %"));
    return text;
}

// Puts code page 437 text into the form the file holds: first UTF-8, then quotes where the field
// needs them.
std::string field(std::string_view cp437) {
    return progress::csvField(progress::utf8OfCp437(cp437));
}

// The fifteen columns in file order, without the CR LF, because lines() has taken it off.
const std::string kHeader =
    "Fecha,Ejercicio,Frase,Segundos,Pulsaciones,Correctas,Pulsaciones por minuto,"
    "Correctas por minuto,Efectividad,Rival por minuto,Ganador,Final,Teclas esperadas,"
    "Teclas pulsadas,Puntuacion";

TEST(HistoryRecords, ASimplePhraseWithTwoWrongKeysIsOneRecordAsItsStatisticsShowedIt) {
    const std::string phrase = phraseAfter(kToSimplePrompt);
    ASSERT_GT(phrase.size(), 4U);
    // A "q" before the first character (no phrase starts with one) and a wrong fourth one.
    const char wrong = phrase[3] == 'z' ? 'x' : 'z';
    std::string script = std::string(kToSimplePrompt) + "key space\nkey q\n";
    const double firstKey = scriptSeconds(script);
    script += typing(phrase.substr(0, 3)) + "key " + std::string(1, wrong) + "\n" +
              typing(phrase.substr(3));
    const double lastKey = scriptSeconds(script);
    script += "wait 0.3\n" + waitToHalfSecond(script + "wait 0.3\n");
    script += "key space\n";
    const double statisticsKey = scriptSeconds(script);
    script += "wait 0.2\nshot statistics.png\nkey n\n";

    records_test::MemoryFileStore store;
    test_support::ProgressGame game(script, store);
    ASSERT_EQ(game.run(), 0);
    const platform::headless::Shot& statistics = game.shots().at(0);
    const std::vector<std::string> file = lines(store.files[kHistoryName]);
    ASSERT_EQ(file.size(), 2U);
    EXPECT_EQ(file[0], kHeader);

    // Timing starts at the first counted key and ends at the last one.
    const long hundredths = std::lround((lastKey - firstKey) * 100);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%ld.%02ld", hundredths / 100, hundredths % 100);
    const std::string shownSeconds = seconds;
    const std::string expected =
        twinDateAt(statisticsKey) + ",FRASE SIMPLE," + std::to_string(phraseIndexOf(phrase)) + "," +
        shownSeconds + "," + std::to_string(phrase.size() + 2) + "," +
        std::to_string(phrase.size()) + "," +
        figureOnRow(statistics, 14, "Pulsaciones por minuto:") + "," +
        figureOnRow(statistics, 15, "Pulsaciones correctas por minuto:") + "," +
        figureOnRow(statistics, 16, "Efectividad:") + ",,,completada," +
        field(std::string(1, phrase[0]) + phrase[3]) + "," + field(std::string("q") + wrong) + ",";
    EXPECT_EQ(file[1], expected);
}

}  // namespace
}  // namespace progress_test
