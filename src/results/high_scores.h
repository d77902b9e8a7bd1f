#pragma once
// "MAESTROS DEL TECLEO": the five best challenge scores, kept in "res.dat".

#include <string>

#include "base/game_state.h"

namespace results {

void showHighScores(const float& score, const std::string& name, platform::Platform& platform);

}  // namespace results
