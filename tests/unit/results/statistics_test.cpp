// The figures of a phrase, the score and the running totals of "EL RETO", and the four lines
// of the statistics screen.

#include <gtest/gtest.h>

#include <string>

#include "results/statistics.h"
#include "support/exercise_machine.h"
#include "support/shot_text.h"

namespace results {
namespace {

using game::GameState;

struct FiguresCase {
    const char* name;
    float keystrokes;
    float cursorPos;
    double startTime;  // clock readings, in hundredths as the clock gives them
    double endTime;
    double elapsed;  // the time used, as the screen shows it
    float keysPerMinute;
    float correctPerMinute;
    float effectiveness;
    float scoreGain;
};

void PrintTo(const FiguresCase& test, std::ostream* out) {
    *out << test.name;
}

const FiguresCase kFigures[] = {
    {"TwentyRightOfTwentyFive", 25, 20, 43200.37, 43210.37, 10.00, 150, 120, 80, 120},
    // 60 x 33 / 14.3 = 138.46; the 500 for a phrase without a wrong key.
    {"AllRightIn14Point3Seconds", 33, 33, 43200.10, 43214.40, 14.30, 138, 138, 100, 638},
    {"EffectivenessIsRoundedDown", 30, 29, 43200.00, 43210.00, 10.00, 180, 174, 96, 174},
    // 60 x 26 / 12.48 is 125 exactly; the difference of the two readings in binary is a hair
    // above 12.48, which must show neither in the time nor make the figure 124.
    {"WholeFigureStaysWhole", 26, 26, 43200.00, 43212.48, 12.48, 125, 125, 100, 625},
    // Finished within one reading of the clock: no time to divide by, the figures show 0.
    {"NoMeasurableTime", 5, 5, 43200.50, 43200.50, 0, 0, 0, 100, 500},
};

class StatisticsFigures : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(StatisticsFigures, RoundedDown) {
    const FiguresCase& test = GetParam();
    GameState state;
    state.phraseIndex = 5;
    state.score = 1000;
    state.keystrokes = test.keystrokes;
    state.cursorPos = test.cursorPos;
    state.startTime = test.startTime;
    state.endTime = test.endTime;
    computePhraseStatistics(state);
    EXPECT_EQ(state.elapsed, test.elapsed);
    EXPECT_EQ(state.keysPerMinute, test.keysPerMinute);
    EXPECT_EQ(state.correctPerMinute, test.correctPerMinute);
    EXPECT_EQ(state.effectiveness, test.effectiveness);
    EXPECT_EQ(state.score, 1000 + test.scoreGain);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, StatisticsFigures, ::testing::ValuesIn(kFigures),
                         [](const auto& info) { return std::string(info.param.name); });

// One phrase of "EL RETO" with all keys right, or with one wrong key among 100.
void completeChallengePhrase(GameState& state, float number, double seconds, bool oneWrong) {
    state.phraseIndex = number;
    state.cursorPos = oneWrong ? 99 : 100;
    state.keystrokes = 100;
    state.startTime = 43200;
    state.endTime = 43200 + seconds;
    computePhraseStatistics(state);
}

TEST(StatisticsChallengeTotals, SumsUntilTheLastPhrase) {
    GameState state;
    completeChallengePhrase(state, 1, 10, false);
    completeChallengePhrase(state, 2, 12, false);
    completeChallengePhrase(state, 3, 14, false);
    EXPECT_DOUBLE_EQ(state.totalElapsed, 36);
    EXPECT_EQ(state.totalKeysPerMinute, 600 + 500 + 428);
    EXPECT_EQ(state.totalEffectiveness, 300);
    EXPECT_EQ(state.averageDivisor, 1);
}

// Phrases of 9.99 s and 10.01 s in turn average exactly 10 s, though the differences of their
// readings in binary add up to a hair less: the summary shows 10, with its picture placed for
// two whole digits, not 9.
TEST(StatisticsChallengeTotals, AverageTimeIsThatOfTheClocksHundredths) {
    GameState state;
    for (int number = 1; number <= 32; ++number) {
        state.phraseIndex = static_cast<float>(number);
        state.cursorPos = state.keystrokes = 100;
        state.startTime = 43200.37;
        state.endTime = number % 2 == 1 ? 43210.36 : 43210.38;
        computePhraseStatistics(state);
    }
    EXPECT_EQ(state.totalElapsed, 10);
}

// After phrase 32 the totals are averages, and a challenge without a single wrong key earns
// 5000 more; one phrase at 99 per cent loses it.
struct ChallengeEndCase {
    const char* name;
    bool onePhraseWithAWrongKey;
    float totalEffectiveness;
    float lastScoreGain;
};

void PrintTo(const ChallengeEndCase& test, std::ostream* out) {
    *out << test.name;
}

class StatisticsChallengeEnd : public ::testing::TestWithParam<ChallengeEndCase> {};

TEST_P(StatisticsChallengeEnd, AveragesAndBonus) {
    const ChallengeEndCase& test = GetParam();
    GameState state;
    for (int number = 1; number <= 31; ++number) {
        completeChallengePhrase(state, static_cast<float>(number), 20,
                                test.onePhraseWithAWrongKey && number == 7);
    }
    const float scoreBefore = state.score;
    completeChallengePhrase(state, 32, 20, false);
    EXPECT_EQ(state.averageDivisor, 32);
    EXPECT_DOUBLE_EQ(state.totalElapsed, 20);
    EXPECT_FLOAT_EQ(state.totalEffectiveness, test.totalEffectiveness);
    EXPECT_EQ(state.totalKeysPerMinute, 300);
    EXPECT_EQ(state.score - scoreBefore, test.lastScoreGain);
}

INSTANTIATE_TEST_SUITE_P(
    LastPhrase, StatisticsChallengeEnd,
    ::testing::Values(ChallengeEndCase{"NoWrongKey", false, 100, 300 + 500 + 5000},
                      ChallengeEndCase{"OneWrongKey", true, 3199.0F / 32, 300 + 500}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the lines fall: "Tiempo empleado:" fills columns 23 to 38, the time's picture starts at
// 39 below 10 seconds (its blank takes the tens' place) and at 40 from there, and "segundos"
// follows the whole seconds' text.
struct LinesCase {
    const char* name;
    double time;
    int timeColumn;
    std::string timeText;
    int secondsColumn;
    std::string secondsText;
};

void PrintTo(const LinesCase& test, std::ostream* out) {
    *out << test.name;
}

const LinesCase kLines[] = {
    {"TwelveAndAHalf", 12.5, 40, "12.5", 45, " 12"},
    {"BelowTen", 7.34, 39, " 7.3", 44, " 7"},
    {"RoundsUpToTenInTheShortPlace", 9.97, 39, "10.0", 44, " 9"},
    {"AboveOneHundred", 123.4, 40, "%123.4", 46, " 123"},
};

class StatisticsLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(StatisticsLines, ColumnsAndColours) {
    const LinesCase& test = GetParam();
    exercise_test::HeadlessGame game("");
    platform::ScreenDevice& screen = game.platform().screen;
    screen.setMode(platform::ScreenMode::Mode12);
    GameState state;
    printStatisticsLines(state, test.time, 150, 120, 80, game.platform());

    EXPECT_EQ(state.secondsText, test.secondsText);
    const auto textAt = [&](int row, int column, std::size_t length) {
        return screen.rowText(row).substr(static_cast<std::size_t>(column - 1), length);
    };
    EXPECT_EQ(textAt(13, 23, 16), "Tiempo empleado:");
    EXPECT_EQ(textAt(13, test.timeColumn, test.timeText.size()), test.timeText);
    EXPECT_EQ(textAt(13, test.secondsColumn, 8), "segundos");
    EXPECT_EQ(textAt(14, 23, 28), "Pulsaciones por minuto: 150 ");
    EXPECT_EQ(textAt(15, 23, 38), "Pulsaciones correctas por minuto: 120 ");
    EXPECT_EQ(textAt(16, 23, 17), "Efectividad: 80 %");
    const int colours[] = {14, 2, 4, 15};
    for (int row = 13; row <= 16; ++row) {
        EXPECT_EQ(screen.cell(row, 23).colour, colours[row - 13]) << "row " << row;
    }
    EXPECT_EQ(screen.colour(), 15);
}

INSTANTIATE_TEST_SUITE_P(Times, StatisticsLines, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace results
