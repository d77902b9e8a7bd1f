#pragma once
// The run of one phrase: ready prompt, timing, the 99-second limit, completion and the rival.

#include "game/game_state.h"

namespace exercise {

using game::GameState;
using platform::Platform;

enum class PhraseOutcome { completed, timedOut };

PhraseOutcome runPhrase(GameState& state, Platform& platform);

}  // namespace exercise
