#pragma once
// The drawing of the Spanish PC keyboard on the exercise screen.

#include "game/game_state.h"

namespace keyboard {

using game::GameState;
using platform::Platform;

void drawKeyboardPicture(GameState& state, Platform& platform);

}  // namespace keyboard
