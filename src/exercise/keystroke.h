#pragma once
// What happens to each key the phrase loop reads.

#include <string>

#include "base/game_state.h"

namespace exercise {

// How long a right key's click lasts, in ticks, and the music string of a wrong key's beep.
inline constexpr double kClickTicks = 0.5;
inline constexpr const char* kWrongKeyMusic = "mba64";

void handleKeystroke(game::GameState& state, const std::string& key, platform::Platform& platform);

}  // namespace exercise
