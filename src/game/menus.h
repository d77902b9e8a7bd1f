#pragma once
// The main menu, the difficulty menu of the combat, and the arrow marker they share.

#include "game/game_state.h"

namespace game {

void runMainMenu(GameState& state, Platform& platform);
void runDifficultyMenu(GameState& state, Platform& platform);
void drawMenuMarker(const float& y, const float& combatFlag, Platform& platform);

}  // namespace game
