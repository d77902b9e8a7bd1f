#pragma once
// The drawing of the Spanish keyboard on the exercise screen.

#include "base/game_state.h"

namespace keyboard {

void drawKeyboardPicture(game::GameState& state, platform::ScreenDevice& screen);

}  // namespace keyboard
