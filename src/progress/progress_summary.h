#pragma once
// The figures of the screen "TU PROGRESO", worked out from the newest records of the history:
// what the chart shows, the averages, the best phrase, the challenge scores, the days and time
// of practice, and how often each key of the drawn keyboard was missed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/key_map.h"
#include "progress/history_record.h"

namespace progress {

// The phrases that the chart shows, and that each average takes.
inline constexpr std::size_t kChartPhrases = 50;
inline constexpr std::size_t kAveragedPhrases = 10;
// A key is coloured by its misses once it was wanted this many times; before, it stays grey.
inline constexpr int kEnoughAttempts = 20;
// A key is named for practice once it was wanted this many times and missed at least once.
inline constexpr int kAttemptsToName = 5;
inline constexpr std::size_t kKeysToPractise = 5;

struct ChartPoint {
    double correctPerMinute = 0;
    double effectiveness = 0;
};

struct KeyFigures {
    int attempts = 0;  // the times the key was wanted: typed right, or missed
    int misses = 0;
};

struct ProgressSummary {
    std::size_t phrases = 0;        // the game's phrase records read
    std::size_t courseLines = 0;    // the course's line records read
    bool wholeHistory = true;       // every record of the file was read
    std::vector<ChartPoint> chart;  // the last phrases, oldest first
    // The straight line nearest the chart's correct keys per minute, at its first and last point.
    double trendFirst = 0;
    double trendLast = 0;
    std::optional<double> lastTenAverage;    // correct keys per minute
    std::optional<double> tenBeforeAverage;  // of the ten phrases before those
    double bestCorrectPerMinute = 0;
    std::vector<std::int64_t> challengeScores;  // in the order played
    int daysPractised = 0;
    std::int64_t typingHundredths = 0;
    // By the index of the key map's entry.
    std::array<KeyFigures, std::tuple_size_v<keyboard::KeyMap>> keys{};
    // The names in words of the keys missed most often, the worst first, in code page 437.
    std::vector<std::string> keysToPractise;
    // The characters of those keys, in the same order.
    std::string practiseCharacters;
};

// The game's table of phrases, numbered 1 to 32, made once.
const std::array<std::string, 33>& gamePhrases();

// What the record's phrase or line held: its own text, or for a game's record written before
// the file kept texts, the game's phrase of its number.
const std::string& recordText(const HistoryRecord& record,
                              const std::array<std::string, 33>& phrases);

// `phrases` is the game's table of phrases, numbered 1 to 32. The characters of each record's
// text up to its correct count were typed right.
ProgressSummary summarizeHistory(const std::vector<HistoryRecord>& records, bool wholeHistory,
                                 const std::array<std::string, 33>& phrases);

}  // namespace progress
