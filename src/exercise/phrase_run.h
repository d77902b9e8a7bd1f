#pragma once
// The run of one phrase: ready prompt, timing, the 99-second limit, completion and the rival.

#include "base/game_observer.h"
#include "base/game_state.h"
#include "platform/clock.h"

namespace exercise {

// The time since timing started after which the phrase is abandoned: 99 s. The clock never goes
// back (it passes 86400 at midnight), so the elapsed time stays right across midnight.
inline constexpr auto kTimeLimit = platform::ElapsedTime::fromHundredths(9900);

enum class PhraseOutcome { completed, timedOut };

// The observer is told of the typing step, of each keystroke and of how the phrase ended.
PhraseOutcome runPhrase(game::GameState& state, platform::Platform& platform,
                        game::GameObserver& observer);

}  // namespace exercise
