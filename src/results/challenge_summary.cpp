#include "results/challenge_summary.h"

#include <cmath>

#include "base/waits.h"
#include "results/statistics.h"

namespace results {

using game::GameState;
using platform::Platform;

using platform::LineEnd;

void showChallengeSummary(GameState& state, Platform& platform) {
    auto& screen = platform.screen;
    // The statistics of the last phrase stay up until this key.
    game::waitKeyClearScreen(platform);
    screen.clearScreen();
    // No colour is set: the title takes the white that the statistics screen left.
    screen.locate(1, 30);
    screen.print("CALIFICACION GLOBAL", LineEnd::NewLine);
    // The statistics box, 15 pixels taller to hold the score's row.
    screen.box(160, 170, 485, 295, 4, platform::BoxStyle::Outline);
    // The totals hold the averages over the 32 phrases by now. Only the time keeps its
    // decimal; the other averages are shown rounded down.
    printStatisticsLines(state, state.totalElapsed, std::floor(state.totalKeysPerMinute),
                         std::floor(state.totalCorrectPerMinute),
                         std::floor(state.totalEffectiveness), platform);
    screen.setColour(9);
    screen.locate(17, 23);
    screen.print("Puntuacion:", LineEnd::Stay);
    screen.printNumber(state.score, LineEnd::NewLine);
    game::waitKeyClearScreen(platform);
}

}  // namespace results
