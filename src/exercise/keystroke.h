#pragma once
// What happens to each key the phrase loop reads.

#include <string>

#include "base/game_state.h"

namespace exercise {

void handleKeystroke(game::GameState& state, const std::string& key, platform::Platform& platform);

}  // namespace exercise
