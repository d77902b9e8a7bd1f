#pragma once
// The entry of the player's name before a challenge.

#include <string>

#include "base/game_state.h"

namespace results {

void askPlayerName(std::string& name, platform::Platform& platform);

}  // namespace results
