#pragma once
// The entry of the player's name before a challenge.

#include <string>

#include "game/game_state.h"

namespace results {

using platform::Platform;

void askPlayerName(std::string& name, Platform& platform);

}  // namespace results
