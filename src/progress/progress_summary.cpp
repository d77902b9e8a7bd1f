/*
 * Turns history records into the figures to show, in one pass over the records followed by steps
 * that work on what the pass gathered. Phrase and course records feed the key counts and typing
 * time, but the averages, best phrase and chart come from the game's phrases alone. The trend is
 * fitted to the finished chart, and the keys to practise are picked from the finished counts.
 * Records must arrive oldest first, because the averages and the chart are cut from the end of the
 * list.
 */
#include "progress/progress_summary.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string_view>

#include "base/game_state.h"
#include "exercise/phrases.h"
#include "keyboard/character_names.h"
#include "platform/utf8.h"

namespace progress {

namespace {

// The name of the key that types this character, as the screen shows it in code page 437
// ("e con tilde", "eñe"); the character itself when its name is not shown there.
std::string keyNameOnScreen(std::string_view character) {
    // The character must not be empty, since front() has no value to give then.
    const auto code = static_cast<unsigned char>(character.front());
    return platform::cp437OfUtf8(keyboard::characterName(code)).value_or(std::string(character));
}

// The key map's entry of each code page 437 byte, looked up once: a history of thousands of
// phrases asks for tens of thousands of characters.
std::optional<std::size_t> keyIndexOf(char character) {
    static const std::array<std::optional<std::size_t>, 256> table = [] {
        std::array<std::optional<std::size_t>, 256> made{};
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            if (const keyboard::KeyMapEntry* entry =
                    keyboard::findKeyMapEntry(std::string_view(&byte, 1))) {
                // The entry's distance from the start of the key map is its index, the same one
                // that summary.keys uses. Bytes that no entry accepts stay empty and are left out
                // of the counts.
                made[static_cast<std::size_t>(code)] =
                    static_cast<std::size_t>(entry - keyboard::keyMap().data());
            }
        }
        return made;
    }();
    // Without the cast, a byte above 127 could be negative as a plain char and index outside the
    // table.
    return table[static_cast<unsigned char>(character)];
}

void countKeys(const HistoryRecord& record, const std::array<std::string, 33>& phrases,
               ProgressSummary& summary) {
    const std::string& phrase = recordText(record, phrases);
    // The limit keeps the loop inside the text when the correct count exceeds its length.
    const std::size_t right = std::min(phrase.size(), static_cast<std::size_t>(record.correct));
    for (std::size_t at = 0; at < right; ++at) {
        if (const auto key = keyIndexOf(phrase[at])) {
            ++summary.keys[*key].attempts;
        }
    }
    // A missed key was wanted too, so it adds to both counts: a key typed right three times and
    // missed once has 4 attempts and 1 miss.
    for (const char wanted : record.expected) {
        if (const auto key = keyIndexOf(wanted)) {
            ++summary.keys[*key].attempts;
            ++summary.keys[*key].misses;
        }
    }
}

// The range must not be empty, or the division has a zero divisor; the callers check the number of
// points first.
double averageCorrect(std::vector<ChartPoint>::const_iterator first,
                      std::vector<ChartPoint>::const_iterator last) {
    const double sum = std::accumulate(first, last, 0.0, [](double total, const ChartPoint& point) {
        return total + point.correctPerMinute;
    });
    return sum / static_cast<double>(last - first);
}

// The least-squares line through the chart's points, numbered from 0.
void fitTrend(ProgressSummary& summary) {
    const auto count = static_cast<double>(summary.chart.size());
    // One point would make the slope's divisor zero (1 * 0 - 0 * 0), so the line lies flat at that
    // point, or at 0 for an empty chart.
    if (summary.chart.size() < 2) {
        summary.trendFirst = summary.trendLast =
            summary.chart.empty() ? 0 : summary.chart.front().correctPerMinute;
        return;
    }
    double sumX = 0;
    double sumY = 0;
    double sumXY = 0;
    double sumXX = 0;
    for (std::size_t at = 0; at < summary.chart.size(); ++at) {
        const auto x = static_cast<double>(at);
        const double y = summary.chart[at].correctPerMinute;
        sumX += x;
        sumY += y;
        sumXY += x * y;
        sumXX += x * x;
    }
    // For the values 10, 20, 30 the sums are 3, 60, 80 and 5, so the slope is (240 - 180) / (15 -
    // 9) = 10, the start 10 and the end 30.
    const double slope = (count * sumXY - sumX * sumY) / (count * sumXX - sumX * sumX);
    const double start = (sumY - slope * sumX) / count;
    summary.trendFirst = start;
    summary.trendLast = start + slope * (count - 1);
}

void chooseKeysToPractise(ProgressSummary& summary) {
    std::vector<std::size_t> candidates;
    for (std::size_t key = 0; key < summary.keys.size(); ++key) {
        if (summary.keys[key].attempts >= kAttemptsToName && summary.keys[key].misses > 0) {
            candidates.push_back(key);
        }
    }
    // The highest share of misses first; of equal shares, the more often missed.
    std::stable_sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
        const KeyFigures& first = summary.keys[a];
        const KeyFigures& second = summary.keys[b];
        // Comparing cross products avoids fractions: 3 misses of 10 against 2 of 5 gives 15
        // against 20, so the second key goes first. Keys equal in share and misses keep the key
        // map's order.
        const long left = static_cast<long>(first.misses) * second.attempts;
        const long right = static_cast<long>(second.misses) * first.attempts;
        return left != right ? left > right : first.misses > second.misses;
    });
    for (std::size_t at = 0; at < candidates.size() && at < kKeysToPractise; ++at) {
        const std::string_view key = keyboard::keyMap()[candidates[at]].accepted[0];
        summary.keysToPractise.push_back(keyNameOnScreen(key));
        summary.practiseCharacters += key;
    }
}

}  // namespace

const std::array<std::string, 33>& gamePhrases() {
    static const std::array<std::string, 33> table = [] {
        game::GameState state;
        exercise::fillPhraseTable(state);
        return state.phrases;
    }();
    return table;
}

const std::string& recordText(const HistoryRecord& record,
                              const std::array<std::string, 33>& phrases) {
    if (!record.text.empty() || record.isCourse()) {
        return record.text;
    }
    // The number indexes the table unchecked, so it must lie within 0 to 32.
    return phrases[static_cast<std::size_t>(record.phrase)];
}

ProgressSummary summarizeHistory(const std::vector<HistoryRecord>& records, bool wholeHistory,
                                 const std::array<std::string, 33>& phrases) {
    ProgressSummary summary;
    summary.wholeHistory = wholeHistory;
    std::vector<ChartPoint> points;
    std::set<std::string> days;
    for (const HistoryRecord& record : records) {
        // The first ten characters of the time stand for the day, and the set counts repeated days
        // once.
        days.insert(record.when.substr(0, 10));
        if (!record.isPhrase()) {
            summary.challengeScores.push_back(record.score);
            continue;
        }
        // Time and keys are added before the course check, so course lines count as practice too.
        summary.typingHundredths += record.hundredths;
        countKeys(record, phrases, summary);
        // The course's lines are short and made for learning, so they would drag the game's
        // averages down: the chart, the averages and the best phrase are the game's alone.
        if (record.isCourse()) {
            ++summary.courseLines;
            continue;
        }
        ++summary.phrases;
        points.push_back({record.correctPerMinute, record.effectiveness});
        summary.bestCorrectPerMinute =
            std::max(summary.bestCorrectPerMinute, record.correctPerMinute);
    }
    summary.daysPractised = static_cast<int>(days.size());
    if (points.size() >= kAveragedPhrases) {
        summary.lastTenAverage = averageCorrect(points.end() - kAveragedPhrases, points.end());
    }
    // With 23 points, the last average takes indexes 13 to 22 and this one 3 to 12; with fewer
    // than 20 it stays unset.
    if (points.size() >= 2 * kAveragedPhrases) {
        summary.tenBeforeAverage =
            averageCorrect(points.end() - 2 * kAveragedPhrases, points.end() - kAveragedPhrases);
    }
    // Taking the smaller number keeps the start of the copy from falling before the first point.
    const std::size_t shown = std::min(points.size(), kChartPhrases);
    summary.chart.assign(points.end() - static_cast<std::ptrdiff_t>(shown), points.end());
    fitTrend(summary);
    chooseKeysToPractise(summary);
    return summary;
}

}  // namespace progress
