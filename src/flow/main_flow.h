#pragma once
// The program's single thread of control, from the title box to the end.

#include "base/game_observer.h"
#include "base/game_state.h"

namespace game {

// Runs the game from the title until it ends; ends by throwing platform::ProgramExit. The
// observer, when there is one, is told of what happens and sees every key the game polls.
void runMainFlow(platform::Platform& platform, GameObserver* observer = nullptr);

}  // namespace game
