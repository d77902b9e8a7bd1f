#pragma once
// The figures of a phrase, its score, and the statistics screen.

#include "base/game_state.h"

namespace results {

void computePhraseStatistics(game::GameState& state);
void showPhraseStatistics(game::GameState& state, platform::Platform& platform);
void printStatisticsLines(game::GameState& state, double time, float keysPerMinute,
                          float correctPerMinute, float effectiveness,
                          platform::Platform& platform);

}  // namespace results
