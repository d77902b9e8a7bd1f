#pragma once
// The waits that decide which key presses count, and the short pause after a change of mode.

#include <string>

#include "base/game_state.h"

namespace game {

// Returns after a fresh key press, then blanks the message strip of the exercise screen.
void waitKeyClearStrip(platform::Platform& platform);
// Returns after a fresh key press, then clears the whole screen.
void waitKeyClearScreen(platform::Platform& platform);
// Returns once more than 0.3 s have passed, every key pressed meanwhile consumed.
void pauseDiscardingKeys(double& start, double& now, std::string& key,
                         platform::Platform& platform);

}  // namespace game
