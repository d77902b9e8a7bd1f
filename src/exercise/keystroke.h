#pragma once
// What happens to each key the phrase loop reads.

#include <string>

#include "game/game_state.h"

namespace exercise {

using game::GameState;
using platform::Platform;

void handleKeystroke(GameState& state, const std::string& key, Platform& platform);
void advanceCursor(GameState& state, Platform& platform);

}  // namespace exercise
