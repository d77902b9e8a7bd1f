#pragma once
// What the tests of the real game in a real window share: programs started beside the test
// (which die with it and never hold the test runner's output), an X server of their own
// (Xvfb), the game in a folder of its own on that display, and fixtures that type into its
// window with xdotool and read its screen back through the game's own F12 screenshots.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/replay.h"
#include "support/child_program.h"
#include "support/replay_support.h"
#include "support/window_image.h"

namespace desktop {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: the machine that runs the tests may be busy with other work.
inline constexpr auto kScreenTimeout = 30s;
inline constexpr auto kStartTimeout = 30s;

// Checks every 100 ms until done() holds; false when the time ran out first.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// An X server with no screen of its own, on a display number it picks itself, started with
// Xvfb's own arguments added ("-extension", "MIT-SHM" turns off shared memory).
class XServer {
  public:
    explicit XServer(const std::vector<std::string>& extraArguments = {});
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server did not start.
    const std::string& display() const { return display_; }

    // Runs an X client's command line on this display; gives its standard output, or nullopt
    // when it failed.
    std::optional<std::string> run(const std::string& commandLine) const;

  private:
    std::optional<test_support::ChildProgram> program_;
    std::string display_;
};

// A command line to start the game: the program (looked up on PATH when it has no slash), its
// arguments, and changes to its environment, applied in order so that a later one wins.
struct GameCommand {
    std::vector<std::string> arguments{GAME_BINARY};
    std::vector<test_support::EnvironmentChange> environment;
};

// The game, started in its folder on the display (none when it is empty), its standard error
// kept in a file. SDL's silent sound driver stands in for a sound card unless the command's
// environment says otherwise.
class GameProcess {
  public:
    GameProcess(const std::filesystem::path& folder, const std::string& display,
                const GameCommand& command = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return program_->pid(); }
    std::string standardError() const;
    // The exit status once the game has ended by itself within the time; -1 for a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        return program_->waitForExit(timeout);
    }

  private:
    std::filesystem::path errorFile_;
    std::optional<test_support::ChildProgram> program_;
};

// The shots that the headless machine, which runs the same game code, takes in the script, up
// to the `count`th: the screens the window must show.
std::vector<platform::headless::Shot> headlessShots(const std::string& script, int count);

// A test of a screenshot: it is this shot of the headless machine, pixel for pixel.
std::function<bool(const test_support::PalettePicture&)> looksLike(
    const platform::headless::Shot& shot);

// The top two text rows of the exercise screen, 640 x 32 pixels: the arrow in row 1 over
// `arrowColumn` and the phrase in row 2, with its character number `typed` (from 1; 0 for
// none) in the colour of the character typed last.
std::vector<std::uint8_t> phraseRows(const std::string& phrase, int typed, int arrowColumn);
// The same rows of a screenshot of the exercise screen; empty for any other picture.
std::vector<std::uint8_t> topRows(const test_support::PalettePicture& picture);
// Only the columns of the phrase in them: what "EL RETO" shows beside it stays out.
std::vector<std::uint8_t> leftColumns(const std::vector<std::uint8_t>& rows, std::size_t columns);

// The game's window on a server, played through keys and seen through screenshots, which land
// in the game's current folder.
class GameWindow {
  public:
    GameWindow(const XServer& server, const std::filesystem::path& folder)
        : server_(server), folder_(folder) {}

    // Starts the game and waits for its window, which then has the focus; false, after a
    // failure of the test, when no window appeared.
    bool start(const GameCommand& command = {});
    GameProcess& game() { return *game_; }
    // The X id of the window.
    const std::string& window() const { return window_; }
    // Waits until the game rests in a wait for a key, past the drain of the keys typed ahead
    // that begins each wait, so that a key pressed next is read; false, after a failure of the
    // test, when it never did.
    bool waitUntilResting();
    // Presses the keys (xdotool key names, each after a blank) 60 ms apart, or `delay` apart.
    void press(const std::string& keys, std::chrono::milliseconds delay = 60ms);
    // The screen as the game's F12 saves it, once the game says where.
    test_support::PalettePicture screenshot();
    // Takes screenshots until one passes the test; the last one taken.
    test_support::PalettePicture waitForScreen(
        const std::function<bool(const test_support::PalettePicture&)>& is, const char* what);
    // Waits until the window, read back from the X server, holds exactly the screen that F12
    // saves, scaled to the window's size, and that screen passes the test; fails the test when
    // it never does. The window's size then.
    std::pair<int, int> expectWindowShowsScreen(
        const std::function<bool(const test_support::PalettePicture&)>& is, const char* what);

  private:
    const XServer& server_;
    std::filesystem::path folder_;
    std::optional<GameProcess> game_;
    std::string window_;
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;

    XServer server_;
};

// The game in its window on the test's X server, with a Spanish keyboard layout and the
// shipped "res.dat" in its folder.
class WindowGameTest : public WindowTest {
  protected:
    void SetUp() override;

    void startGame(const std::vector<test_support::EnvironmentChange>& environment = {}) {
        ASSERT_TRUE(window_.start({.environment = environment}));
    }
    void press(const std::string& keys, std::chrono::milliseconds delay = 60ms) {
        window_.press(keys, delay);
    }
    void waitUntilResting() { EXPECT_TRUE(window_.waitUntilResting()); }
    test_support::PalettePicture screenshot() { return window_.screenshot(); }
    test_support::PalettePicture waitForScreen(
        const std::function<bool(const test_support::PalettePicture&)>& is, const char* what) {
        return window_.waitForScreen(is, what);
    }
    std::pair<int, int> expectWindowShowsScreen(
        const std::function<bool(const test_support::PalettePicture&)>& is, const char* what) {
        return window_.expectWindowShowsScreen(is, what);
    }
    GameProcess& game() { return window_.game(); }

    test_support::TempFolder folder_;
    GameWindow window_{server_, folder_.path()};
};

}  // namespace desktop
