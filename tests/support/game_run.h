#pragma once
// The whole game on the headless machine, for tests, benchmarks and fuzz targets.

#include "backends/headless/headless_platform.h"
#include "backends/headless/replay.h"

namespace test_support {

// Runs the game from its title on the machine and gives its exit status.
int runGame(platform::headless::HeadlessPlatform& machine);

// Replays the script against the whole game.
platform::headless::ReplayResult replayGame(const platform::headless::Script& script,
                                            const platform::headless::ReplayOptions& options = {});

}  // namespace test_support
