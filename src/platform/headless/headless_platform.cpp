/*
 * Runs a program, or the game's main flow, on a platform driven by a script, and returns the exit
 * status.
 */
#include "platform/headless/headless_platform.h"

#include "game/main_flow.h"

namespace headless {

// machine_ and clock_ take script_, because the parameter has already been moved from.
HeadlessPlatform::HeadlessPlatform(Script script, platform::FileStore& store)
    : script_(std::move(script)),
      machine_(script_, screen_),
      clock_(machine_, script_.startSecondsSinceMidnight),
      files_(store) {
    machine_.attachKeyBuffer(input_.buffer());
}

int HeadlessPlatform::run(const std::function<void()>& program) {
    return platform::runProgram(platform_, program);
}

int HeadlessPlatform::runGame() {
    return run([this] { game::runMainFlow(platform_); });
}

}  // namespace headless
