#pragma once
// "CALIFICACION GLOBAL": the averages and the score of a whole challenge.

#include "game/game_state.h"

namespace results {

using game::GameState;
using platform::Platform;

void showChallengeSummary(GameState& state, Platform& platform);

}  // namespace results
