// The hook that the additions beside the game watch it through: the states of the main flow in
// order, every key the game polls, and a key kept from the game that the game never sees.

#include "base/game_observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "backends/headless/replay.h"
#include "backends/posix/disk_files.h"
#include "flow/main_flow.h"
#include "flow/menus.h"
#include "platform/key_buffer.h"

namespace game {
namespace {

const std::string kF2 = platform::extendedKey(platform::scan::kF2);

class Recorder final : public GameObserver {
  public:
    explicit Recorder(std::string keep = "") : keep_(std::move(keep)) {}

    void onFlowEntering(FlowState next, const GameState& state) override {
        states.push_back(next);
        menuLines.push_back(state.menuCursorY);
    }
    std::string keyTaken(std::string key) override {
        ++polls;
        if (!key.empty()) {
            keys.push_back(key);
        }
        return key == keep_ ? "" : key;
    }

    std::vector<FlowState> states;
    std::vector<float> menuLines;
    std::vector<std::string> keys;
    int polls = 0;

  private:
    std::string keep_;
};

TEST(GameObserver, SeesTheFlowAndTheKeysAndKeepsItsOwnKeyFromTheGame) {
    // Title, then at the menu F2 among the cursor keys, down to SALIR and Enter.
    const std::string script =
        "wait 0.5\nkey space\nwait 0.5\nkey f2\nkey down\nkey down\nkey down\nkey down\n"
        "key down\nkey f2\nkey enter\n";
    platform::DiskFileStore noFiles("/nonexistent");
    platform::headless::HeadlessPlatform machine(platform::headless::parseScript(script), noFiles);
    Recorder first(kF2);
    Recorder second;
    GameObservers observers({&first, &second});

    const int status = machine.run([&] { runMainFlow(machine.platform(), &observers); });

    EXPECT_EQ(status, 0);
    const std::vector<FlowState> expected = {FlowState::Title, FlowState::MenuCycle,
                                             FlowState::Dispatch, FlowState::ProgramEnd};
    EXPECT_EQ(first.states, expected);
    EXPECT_EQ(second.states, expected);
    // The state record is the game's own: at the dispatch the marker stands at SALIR.
    EXPECT_EQ(second.menuLines[3], kLineSalir);
    const std::string down = platform::extendedKey(platform::scan::kDown);
    EXPECT_EQ(first.keys,
              (std::vector<std::string>{" ", kF2, down, down, down, down, down, kF2, "\r"}));
    // The second observer, like the game, never got the kept key.
    EXPECT_EQ(second.keys, (std::vector<std::string>{" ", down, down, down, down, down, "\r"}));
    // Every poll reaches both, the one whose key was kept as a poll that found none.
    EXPECT_GT(first.polls, 1000);
    EXPECT_EQ(second.polls, first.polls);
    // The run over, the keyboard is no longer watched.
    machine.platform().input.poll();
    EXPECT_EQ(first.keys.size(), 9U);
}

}  // namespace
}  // namespace game
