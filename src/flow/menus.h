#pragma once
// The main menu, the difficulty menu of the combat, and the arrow marker they share.

#include "base/game_state.h"

namespace game {

// The main menu's lines, each by the y at which the marker points at it.
inline constexpr float kLineFraseSimple = 56;
inline constexpr float kLineFraseMix = 72;
inline constexpr float kLineElReto = 88;
inline constexpr float kLineNefaCombate = 104;
inline constexpr float kLinePuntuaciones = 120;
inline constexpr float kLineSalir = 136;
// The difficulty menu's first and last lines, and the step of the marker in both menus.
inline constexpr float kDifficultyFirstY = 80;
inline constexpr float kDifficultyLastY = 112;
inline constexpr float kLineStep = 16;

void runMainMenu(GameState& state, platform::Platform& platform);
void runDifficultyMenu(GameState& state, platform::Platform& platform);
void drawMenuMarker(const float& y, const float& combatFlag, platform::Platform& platform);

}  // namespace game
