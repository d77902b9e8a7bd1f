#pragma once
// The run of one phrase: ready prompt, timing, the 99-second limit, completion and the rival.

#include "base/game_state.h"

namespace exercise {

enum class PhraseOutcome { completed, timedOut };

PhraseOutcome runPhrase(game::GameState& state, platform::Platform& platform);

}  // namespace exercise
