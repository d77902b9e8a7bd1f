#pragma once
// The whole game on the headless machine with the history and the screen "TU PROGRESO" beside
// it, as the replay tool wires them: records in the given store, dated by the script's clock.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "backends/headless/script_calendar.h"
#include "platform/files.h"
#include "progress/progress_observer.h"

namespace test_support {

class ProgressGame {
  public:
    // The store must outlive the game.
    ProgressGame(std::string_view scriptText, platform::FileStore& store);

    // Runs the game until it ends, giving its exit status, or until the shot numbered
    // stopAfterShots (from 1) has been taken, giving nothing.
    std::optional<int> run(std::size_t stopAfterShots = 0);

    const std::vector<platform::headless::Shot>& shots() const {
        return machine_.machine().shots();
    }
    // What the history said, each time, when it could not be written.
    const std::vector<std::string>& notKept() const { return notKept_; }

  private:
    platform::headless::HeadlessPlatform machine_;
    platform::headless::ScriptCalendar calendar_;
    std::vector<std::string> notKept_;
    progress::ProgressObserver progress_;
};

}  // namespace test_support
