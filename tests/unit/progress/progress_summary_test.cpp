// The screen "TU PROGRESO" against a small history whose figures are known: the chart's points,
// the averages, the trend, the days and time, the scores, and the colour of each key's face.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/phrases.h"
#include "platform/cp437_text.h"
#include "progress/csv.h"
#include "progress/progress_screen.h"
#include "progress/progress_summary.h"

namespace progress_test {
namespace {

using platform::operator""_cp437;
using progress::HistoryRecord;

constexpr int kPhrases = 25;

// Phrase 1, "Soy el gran pichote.", typed whole 25 times over three days, 4 more correct keys a
// minute each time, 5 s each; "y" missed in the first five, "g" once; and two challenges.
std::vector<HistoryRecord> knownHistory() {
    std::vector<HistoryRecord> records;
    for (int at = 0; at < kPhrases; ++at) {
        HistoryRecord record;
        record.when = "2026-01-0" + std::to_string(1 + at / 10) + "T10:00:00+01:00";
        record.exercise = "FRASE SIMPLE";
        record.phrase = 1;
        record.hundredths = 500;
        record.keystrokes = 20;
        record.correct = 20;
        record.correctPerMinute = 100 + 4 * at;
        record.effectiveness = 90;
        if (at < 5) {
            record.expected = "y";
            record.typed = "u";
        } else if (at == 5) {
            record.expected = "g";
            record.typed = "h";
        }
        records.push_back(record);
    }
    for (const std::int64_t score : {30000, 35000}) {
        HistoryRecord summary;
        summary.when = "2026-01-03T11:00:00+01:00";
        summary.exercise = "EL RETO";
        summary.ending = progress::Ending::ChallengeSummary;
        summary.score = score;
        records.push_back(summary);
    }
    return records;
}

std::array<std::string, 33> phraseTable() {
    game::GameState state;
    exercise::fillPhraseTable(state);
    return state.phrases;
}

TEST(ProgressSummary, TheFiguresOfAKnownHistory) {
    const progress::ProgressSummary summary =
        progress::summarizeHistory(knownHistory(), true, phraseTable());
    EXPECT_EQ(summary.phrases, 25U);
    ASSERT_EQ(summary.chart.size(), 25U);
    EXPECT_EQ(summary.chart.front().correctPerMinute, 100);
    EXPECT_EQ(summary.chart.back().correctPerMinute, 196);
    EXPECT_EQ(summary.chart.back().effectiveness, 90);
    // The points lie on a straight line, which is their trend.
    EXPECT_NEAR(summary.trendFirst, 100, 1e-9);
    EXPECT_NEAR(summary.trendLast, 196, 1e-9);
    EXPECT_EQ(summary.lastTenAverage, 178);    // phrases 16 to 25
    EXPECT_EQ(summary.tenBeforeAverage, 138);  // phrases 6 to 15
    EXPECT_EQ(summary.bestCorrectPerMinute, 196);
    EXPECT_EQ(summary.challengeScores, (std::vector<std::int64_t>{30000, 35000}));
    EXPECT_EQ(summary.daysPractised, 3);
    EXPECT_EQ(summary.typingHundredths, 25 * 500);
    EXPECT_EQ(summary.keysToPractise, (std::vector<std::string>{"i griega", "ge"}));
}

TEST(ProgressSummary, TheChartKeepsTheLastFiftyPhrases) {
    std::vector<HistoryRecord> records;
    for (int at = 0; at < 70; ++at) {
        HistoryRecord record = knownHistory().front();
        record.correctPerMinute = at;
        records.push_back(record);
    }
    const progress::ProgressSummary summary =
        progress::summarizeHistory(records, false, phraseTable());
    ASSERT_EQ(summary.chart.size(), progress::kChartPhrases);
    EXPECT_EQ(summary.chart.front().correctPerMinute, 20);
    EXPECT_EQ(summary.bestCorrectPerMinute, 69);
    EXPECT_FALSE(summary.wholeHistory);
}

// A point inside a key's face, clear of its label.
int faceColour(const platform::ScreenDevice& screen, int cornerX, int cornerY) {
    return screen.pixel(cornerX + 3, cornerY - 3);
}

TEST(ProgressScreen, TheKnownHistoryDrawn) {
    platform::ScreenDevice screen;
    progress::drawProgressScreen(progress::summarizeHistory(knownHistory(), true, phraseTable()),
                                 screen);
    EXPECT_EQ(screen.mode(), platform::ScreenMode::Mode12);
    EXPECT_EQ(screen.rowText(1).substr(34, 11), "TU PROGRESO");
    const std::string_view averages =
        "Las últimas 10 frases: 178 correctas por minuto (las 10 anteriores: 138)"_cp437;
    EXPECT_EQ(screen.rowText(3).substr(2, averages.size()), averages);
    const std::string practice = "Teclas para practicar: i griega, ge";
    EXPECT_EQ(screen.rowText(6).substr(2, practice.size() + 1), practice + " ");
    // "y": 5 misses in 30 (red); "g": 1 in 26 (yellow); "o": none in 50 (green); "q": never
    // wanted (grey); "s", wanted 25 times as "S", none missed (green).
    EXPECT_EQ(faceColour(screen, 282, 167), 4);
    EXPECT_EQ(faceColour(screen, 261, 199), 14);
    EXPECT_EQ(faceColour(screen, 378, 167), 10);
    EXPECT_EQ(faceColour(screen, 122, 167), 7);
    EXPECT_EQ(faceColour(screen, 165, 199), 10);
    // The chart, scaled to 200 a minute over the 148 pixels inside its frame: the first point
    // at 100 halfway up, the last at 196 near the top, the effectiveness at 90% of the height.
    EXPECT_EQ(screen.pixel(21, 456 - 74), 10);
    EXPECT_EQ(screen.pixel(21 + 24 * 8, 456 - 145), 10);
    EXPECT_EQ(screen.pixel(21, 456 - 133), 11);
}

TEST(ProgressScreen, AnEmptyHistorySaysSoOverTheKeyboardAsTheExercisesDrawIt) {
    platform::ScreenDevice screen;
    progress::drawProgressScreen(progress::summarizeHistory({}, true, phraseTable()), screen);
    const std::string_view line =
        "Aún no hay ninguna frase en tu historia: escribe alguna y vuelve aquí."_cp437;
    EXPECT_EQ(screen.rowText(3).substr(2, line.size()), line);
    for (const keyboard::KeyMapEntry& entry : keyboard::keyMap()) {
        if (entry.shape == keyboard::KeyShape::Square) {
            EXPECT_EQ(faceColour(screen, entry.cornerX, entry.cornerY), 7);
        }
    }
    EXPECT_EQ(screen.rowText(4), std::string(80, ' '));
}

}  // namespace
}  // namespace progress_test
