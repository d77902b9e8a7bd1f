#include "game/menus.h"

namespace game {

// Placeholder until the menus are built: the main menu chooses "SALIR" at the first key, the
// difficulty menu the slowest rival.
void runMainMenu(GameState& state, Platform& platform) {
    while (platform.input.poll().empty()) {
    }
    state.menuCursorY = 136;
}

void runDifficultyMenu(GameState& state, Platform&) { state.rivalDivisor = 1; }

void drawMenuMarker(const float&, const float&, Platform&) {}

}  // namespace game
