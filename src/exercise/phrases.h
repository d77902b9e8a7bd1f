#pragma once
// The 32 phrases and the choice of the next one.

#include "base/game_state.h"

namespace exercise {

void fillPhraseTable(game::GameState& state);
void choosePhrase(game::GameState& state, platform::Platform& platform);

}  // namespace exercise
