#pragma once
// "MAESTROS DEL TECLEO": the five best challenge scores, kept in "res.dat".

#include <string>

#include "game/game_state.h"

namespace results {

using platform::Platform;

void showHighScores(const float& score, const std::string& name, Platform& platform);

}  // namespace results
