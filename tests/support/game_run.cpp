/*
 * Both functions hand runMainFlow to the headless code: runGame on a machine that the caller
 * keeps, replayGame through runReplay, which supplies the platform to its callback.
 */
#include "support/game_run.h"

#include "flow/main_flow.h"

namespace test_support {

int runGame(platform::headless::HeadlessPlatform& machine) {
    return machine.run([&machine] { game::runMainFlow(machine.platform()); });
}

platform::headless::ReplayResult replayGame(const platform::headless::Script& script,
                                            const platform::headless::ReplayOptions& options) {
    return platform::headless::runReplay(
        script, [](platform::Platform& platform) { game::runMainFlow(platform); }, options);
}

}  // namespace test_support
