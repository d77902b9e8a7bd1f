#pragma once
// The 32 phrases and the choice of the next one.

#include "game/game_state.h"

namespace exercise {

using game::GameState;
using platform::Platform;

void fillPhraseTable(GameState& state);
void choosePhrase(GameState& state, Platform& platform);

}  // namespace exercise
