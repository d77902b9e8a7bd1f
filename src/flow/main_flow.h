#pragma once
// The program's single thread of control, from the title box to the end.

#include "base/game_observer.h"
#include "base/game_state.h"

namespace game {

// Runs the game from the title until it ends; ends by throwing platform::ProgramExit. The
// observer, when there is one, is told of each state and sees every key the game polls.
void runMainFlow(platform::Platform& platform, GameObserver* observer = nullptr);

// The title box: mode 13, the box, the two lines in capitals, the blue fills, a key.
void showTitle(GameState& state, platform::Platform& platform);

}  // namespace game
