/*
 * Joins the devices to one replay machine, which is given the input device's buffer because its
 * tone waits deliver keys without being passed one.
 */
#include "backends/headless/headless_platform.h"

namespace platform::headless {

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

}  // namespace platform::headless
