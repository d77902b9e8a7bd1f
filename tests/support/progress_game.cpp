#include "support/progress_game.h"

#include "backends/headless/replay.h"
#include "flow/main_flow.h"

namespace test_support {

// Members are built in the header's order: machine_ first, since the others use its platform, and
// notKept_ before progress_, whose callback fills it.
ProgressGame::ProgressGame(std::string_view scriptText, platform::FileStore& store)
    : machine_(platform::headless::parseScript(scriptText), store),
      calendar_(machine_.platform().clock),
      progress_(machine_.platform(), store, calendar_,
                [this](const std::string& why) { notKept_.push_back(why); }) {}

std::optional<int> ProgressGame::run(std::size_t stopAfterShots) {
    // Set before the run; the shot that reaches it ends the game by an exception, caught below.
    machine_.machine().stopAfterShots(stopAfterShots);
    try {
        return machine_.run([this] { game::runMainFlow(machine_.platform(), &progress_); });
    } catch (const platform::headless::StoppedAtShot&) {
        return std::nullopt;
    }
}

}  // namespace test_support
