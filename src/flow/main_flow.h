#pragma once
// The program's single thread of control, from the title box to the end.

#include "base/game_state.h"

namespace game {

// The states of the main flow, in the order the program meets them.
enum class FlowState {
    Title,
    MenuCycle,
    Dispatch,
    CombatCheck,
    ExerciseStart,
    PhraseRun,
    Statistics,
    AfterStatistics,
    ChallengeNext,
    ContinuePrompt,
    MixNext,
    ChallengeEnd,
    ProgramEnd,
};

// Runs the game from the title until it ends; ends by throwing platform::ProgramExit.
void runMainFlow(platform::Platform& platform);

// The title box: mode 13, the box, the two lines in capitals, the blue fills, a key.
void showTitle(GameState& state, platform::Platform& platform);

}  // namespace game
