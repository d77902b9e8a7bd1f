#pragma once
// The figures of a phrase, its score, and the statistics screen.

#include "game/game_state.h"

namespace results {

using game::GameState;
using platform::Platform;

void computePhraseStatistics(GameState& state);
void showPhraseStatistics(GameState& state, Platform& platform);
void printStatisticsLines(GameState& state, double time, float keysPerMinute,
                          float correctPerMinute, float effectiveness, Platform& platform);

}  // namespace results
