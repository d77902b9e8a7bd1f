#pragma once
// "CALIFICACION GLOBAL": the averages and the score of a whole challenge.

#include "base/game_state.h"

namespace results {

void showChallengeSummary(game::GameState& state, platform::Platform& platform);

}  // namespace results
