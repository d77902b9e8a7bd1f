/*
 * Plays the end of a challenge on a scripted machine and compares the closing screen with the
 * texts expected for three sets of averages. Each case fills a GameState and lets
 * showChallengeSummary run through a script of two keys and two shots. The first shot must still
 * hold the statistics drawn beforehand, the second the summary. Because the script drives the
 * call, the order of its waits, shots and keys decides what each picture contains.
 */
#include "results/challenge_summary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/memory_file_store.h"
#include "support/shot_text.h"

namespace records_test {

using test_support::inkColours;
using test_support::MemoryFileStore;
using test_support::ScriptedPlatform;
using test_support::textAt;
namespace {

using platform::LineEnd;
using platform::ScreenMode;

// Pairs the figures put into the game state with the exact text each must produce. The columns
// vary by case because the time does not start at one fixed place: 39 for 9.97, but 40 for 23.46.
struct SummaryCase {
    const char* what;
    double totalElapsed;
    float totalKeysPerMinute;
    float totalCorrectPerMinute;
    float totalEffectiveness;
    float score;
    int timeColumn;  // where the picture "##.#" starts
    const char* timeText;
    int secondsColumn;  // where "segundos" starts
    const char* keysText;
    const char* correctText;
    const char* effectivenessText;  // the figure and the "%" after its blank
    const char* scoreText;
};

// GoogleTest finds this by argument-dependent lookup and prints the description in failure
// messages instead of the struct's raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* out) {
    *out << c.what;
}

class ChallengeSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(ChallengeSummaryTest, ShowsTheAveragesRoundedDownAndTheScore) {
    const SummaryCase& c = GetParam();
    MemoryFileStore store;
    // The first shot comes before any key, so it catches the old screen. "a" brings up the summary
    // for the second shot, and "b" ends it.
    ScriptedPlatform machine(
        "wait 0.05\nshot before.png\nkey a\nwait 0.05\nshot summary.png\nkey b\n", store);
    auto& screen = machine.screen();
    // The statistics screen of the last phrase, as it leaves the screen: mode 12, white text.
    screen.setMode(ScreenMode::Mode12);
    screen.locate(13, 23);
    screen.print("Tiempo empleado:", LineEnd::NewLine);
    screen.setColour(15);

    game::GameState state;
    state.totalElapsed = c.totalElapsed;
    state.totalKeysPerMinute = c.totalKeysPerMinute;
    state.totalCorrectPerMinute = c.totalCorrectPerMinute;
    state.totalEffectiveness = c.totalEffectiveness;
    state.score = c.score;
    results::showChallengeSummary(state, machine.platform());

    ASSERT_EQ(machine.shots().size(), 2u);
    // Until the first key the last statistics stay up.
    EXPECT_EQ(textAt(machine.shots()[0], 13, 23, 16), "Tiempo empleado:");

    const platform::headless::Shot& summary = machine.shots()[1];
    EXPECT_EQ(summary.mode, ScreenMode::Mode12);
    EXPECT_EQ(textAt(summary, 1, 1, 80),
              std::string(29, ' ') + "CALIFICACION GLOBAL" + std::string(32, ' '));
    EXPECT_EQ(inkColours(summary, 1, 30, 19), std::set<int>{15});

    EXPECT_EQ(textAt(summary, 13, c.timeColumn, 4), c.timeText);
    EXPECT_EQ(textAt(summary, 13, c.secondsColumn, 8), "segundos");
    // The lengths 23, 33 and 12 in these three checks are those of the labels, so label and figure
    // are compared as one run of cells, including the blanks around the number.
    EXPECT_EQ(textAt(summary, 14, 23, 23 + std::string(c.keysText).size()),
              std::string("Pulsaciones por minuto:") + c.keysText);
    EXPECT_EQ(textAt(summary, 15, 23, 33 + std::string(c.correctText).size()),
              std::string("Pulsaciones correctas por minuto:") + c.correctText);
    EXPECT_EQ(textAt(summary, 16, 23, 12 + std::string(c.effectivenessText).size()),
              std::string("Efectividad:") + c.effectivenessText);

    const std::string scoreLine = std::string("Puntuacion:") + c.scoreText;
    EXPECT_EQ(textAt(summary, 17, 23, scoreLine.size()), scoreLine);
    EXPECT_EQ(inkColours(summary, 17, 23, scoreLine.size()), std::set<int>{9});

    // The statistics box with its bottom edge moved down from y 280 to 295.
    for (const auto& [x, y] : {std::pair{160, 170},
                               {485, 170},
                               {160, 295},
                               {485, 295},
                               {300, 295},
                               {160, 285},
                               {485, 285}}) {
        EXPECT_EQ(summary.pixel(x, y), 4) << x << ", " << y;
    }
    // The old bottom edge at y 280 must be gone, or the box would show a line across its middle.
    EXPECT_EQ(summary.pixel(300, 280), 0);

    // The second key clears the screen and leaves it in mode 12.
    EXPECT_EQ(screen.mode(), ScreenMode::Mode12);
    EXPECT_TRUE(std::all_of(screen.pixels().begin(), screen.pixels().end(),
                            [](std::uint8_t pixel) { return pixel == 0; }));
}

// The time is rounded to a tenth, so 9.97 gives 10.0, while the averages are cut: 187.97 gives 187
// and 99.97 gives 99.
INSTANTIATE_TEST_SUITE_P(
    Averages, ChallengeSummaryTest,
    testing::Values(SummaryCase{"just under ten seconds", 9.97, 187.97f, 150.5f, 99.97f, 4321, 39,
                                "10.0", 44, " 187 ", " 150 ", " 99 %", " 4321 "},
                    SummaryCase{"a perfect challenge", 23.46, 200, 180.99f, 100, 26345, 40, "23.5",
                                45, " 200 ", " 180 ", " 100 %", " 26345 "},
                    SummaryCase{"nothing right", 5.04, 60.5f, 0, 0, 0, 39, " 5.0", 44, " 60 ",
                                " 0 ", " 0 %", " 0 "}),
    [](const testing::TestParamInfo<SummaryCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameterised test's name,
        // so the description's blanks are replaced.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace records_test
