#pragma once
// The real game in a real window for the tests: an X server of its own (Xvfb), the game started
// on it as a child process, keys typed through xdotool, and the screen read back through the
// game's own F12 screenshots.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../e2e/replay_support.h"
#include "platform/headless/machine.h"

namespace desktop {

using namespace std::chrono_literals;

// Generous: the machine that runs the tests may be busy with other work.
inline constexpr auto kScreenTimeout = 30s;
inline constexpr auto kStartTimeout = 30s;

bool onPath(const std::string& tool);

// Polls until done() holds; false when the time ran out first.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// The screens that the headless machine shows at the first `count` shots of the script, which
// runs in an empty folder: what the window must show at the same keys.
std::vector<headless::Shot> headlessScreens(const std::string& script, int count);

// A test of a screenshot: it is this shot of the headless machine, pixel for pixel.
std::function<bool(const e2e::PalettePicture&)> looksLike(const headless::Shot& shot);

// An X server with no screen of its own, on a display number it picks itself.
class XServer {
  public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server did not start.
    const std::string& display() const { return display_; }

    // Runs an X client's command line on this display; gives its standard output, or nullopt
    // when it failed.
    std::optional<std::string> run(const std::string& commandLine) const;

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// A command line to start the game: the program (looked up on PATH when it has no slash), its
// arguments, and variables set in its environment (an empty value unsets one).
struct GameCommand {
    std::vector<std::string> arguments{GAME_BINARY};
    std::map<std::string, std::string> environment;
};

// The game, started in its folder on the display (none when it is empty), its standard error
// kept in a file beside the folder. It runs as a window test wants it: this display only, SDL's
// silent sound driver, a UTF-8 locale, and Ctrl+C delivered.
class GameProcess {
  public:
    GameProcess(const std::filesystem::path& folder, const std::string& display,
                const GameCommand& command = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    std::string standardError() const;
    // The exit status once the game has ended by itself within the time; -1 for a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

  private:
    std::filesystem::path errorFile_;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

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
    // Types xdotool's key names, each after a blank, such as " space" or " Down Return".
    void press(const std::string& keys);
    // The screen as the game's F12 saves it, once the game says where.
    e2e::PalettePicture screenshot();
    // Takes screenshots until one passes the test; the last one taken.
    e2e::PalettePicture waitForScreen(const std::function<bool(const e2e::PalettePicture&)>& is,
                                      const char* what);

  private:
    const XServer& server_;
    std::filesystem::path folder_;
    std::optional<GameProcess> game_;
    std::string window_;
};

}  // namespace desktop
