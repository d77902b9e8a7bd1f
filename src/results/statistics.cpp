#include "results/statistics.h"

#include <cmath>

#include "platform/number_format.h"

namespace results {

using game::GameState;
using platform::Platform;

using platform::LineEnd;

namespace {

constexpr double kSecondsPerMinute = 60;
constexpr double kPerCent = 100;
constexpr float kFaultlessPhraseBonus = 500;
constexpr float kFaultlessChallengeBonus = 5000;
constexpr float kChallengePhrases = 32;
constexpr int kLinesColumn = 23;

// Keys per minute, rounded down, computed from the time's whole hundredths: dividing by the
// binary form of a time such as 12.48 s would put a result that is exactly whole (26 keys in
// 12.48 s make 125 a minute) a hair below it, and the floor would show one less. A phrase
// finished within one reading of the clock has no measurable time; it shows 0.
float perMinute(float count, platform::ElapsedTime time) {
    if (time.hundredths() == 0) {
        return 0;
    }
    return static_cast<float>(
        std::floor(kSecondsPerMinute * 100 * count / static_cast<double>(time.hundredths())));
}

}  // namespace

void computePhraseStatistics(GameState& state) {
    const auto elapsed = platform::ElapsedTime::between(state.startTime, state.endTime);
    state.elapsed = elapsed.seconds();
    state.keysPerMinute = perMinute(state.keystrokes, elapsed);
    state.correctPerMinute = perMinute(state.cursorPos, elapsed);
    state.effectiveness =
        static_cast<float>(std::floor(kPerCent * state.cursorPos / state.keystrokes));
    state.score += state.correctPerMinute;
    if (state.effectiveness == 100) {
        state.score += kFaultlessPhraseBonus;
    }
    // In the challenge the totals are plain sums until the last phrase turns them into averages.
    // The time's sum is kept in whole hundredths, so that its average is that of the exact sum.
    state.averageDivisor = state.phraseIndex == kChallengePhrases ? kChallengePhrases : 1;
    state.totalElapsed =
        (platform::ElapsedTime::fromSeconds(state.totalElapsed) + elapsed).seconds() /
        state.averageDivisor;
    state.totalKeysPerMinute =
        (state.totalKeysPerMinute + state.keysPerMinute) / state.averageDivisor;
    state.totalCorrectPerMinute =
        (state.totalCorrectPerMinute + state.correctPerMinute) / state.averageDivisor;
    state.totalEffectiveness =
        (state.totalEffectiveness + state.effectiveness) / state.averageDivisor;
    if (state.totalEffectiveness == 100 && state.phraseIndex == kChallengePhrases) {
        state.score += kFaultlessChallengeBonus;
    }
}

void showPhraseStatistics(GameState& state, Platform& platform) {
    platform.screen.clearScreen();
    platform.screen.box(160, 170, 485, 280, 4, platform::BoxStyle::Outline);
    printStatisticsLines(state, state.elapsed, state.keysPerMinute, state.correctPerMinute,
                         state.effectiveness, platform);
}

void printStatisticsLines(GameState& state, double time, float keysPerMinute,
                          float correctPerMinute, float effectiveness, Platform& platform) {
    platform::ScreenDevice& screen = platform.screen;
    screen.setColour(14);
    state.secondsText = platform::numberToText(std::floor(time));
    // Below 10 seconds the picture starts one column further left, so that its blank takes the
    // place of the missing tens digit.
    const int shift = state.secondsText.size() == 2 ? 1 : 2;
    screen.locate(13, kLinesColumn);
    screen.print("Tiempo empleado:", LineEnd::NewLine);
    screen.locate(13, 38 + shift);
    screen.printUsing("##.#", time, LineEnd::NewLine);
    screen.locate(13, static_cast<int>(state.secondsText.size()) + 42);
    screen.print("segundos", LineEnd::NewLine);

    screen.setColour(2);
    screen.locate(14, kLinesColumn);
    screen.print("Pulsaciones por minuto:", LineEnd::Stay);
    screen.printNumber(keysPerMinute, LineEnd::NewLine);

    screen.setColour(4);
    screen.locate(15, kLinesColumn);
    screen.print("Pulsaciones correctas por minuto:", LineEnd::Stay);
    screen.printNumber(correctPerMinute, LineEnd::NewLine);

    screen.setColour(15);
    screen.locate(16, kLinesColumn);
    screen.print("Efectividad:", LineEnd::Stay);
    screen.printNumber(effectiveness, LineEnd::Stay);
    screen.print("%", LineEnd::NewLine);
}

}  // namespace results
