/*
 * Runs the game in a real window on a private X server and compares what it shows with pictures
 * drawn headlessly. The server comes up first, then the game is started on its display, its window
 * is found by process number, and keys are sent with xdotool. The game's standard error, kept in a
 * file, is the channel back: it names the screenshots the game saves. Since nothing signals when a
 * screen is ready, the checks poll through waitUntil until they succeed or time out.
 */
#include "support/desktop_session.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <thread>

#include "backends/headless/headless_platform.h"
#include "backends/posix/disk_files.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "support/game_run.h"
#include "support/read_file.h"

namespace desktop {

// The condition is tested before the clock, so it is tried at least once even with a timeout of
// zero. A slow condition can overrun the timeout, as the clock is read only between tries.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// With -displayfd the server picks a free display number itself and writes it to the pipe, whose
// write end it inherits through fork and exec. On failure display_ stays empty, which the fixtures
// check.
XServer::XServer(const std::vector<std::string>& extraArguments) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return;
    }
    std::vector<std::string> arguments = {"Xvfb",      "-displayfd", std::to_string(ready[1]),
                                          "-screen",   "0",          "1280x1024x24",
                                          "-nolisten", "tcp",        "-noreset"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    program_.emplace(test_support::ChildProgram::Options{.arguments = arguments,
                                                         .environment = {},
                                                         .folder = {},
                                                         .outputFile = {},
                                                         .errorFile = {}});
    ::close(ready[1]);
    // Xvfb writes the display's number once it accepts clients.
    std::string number;
    // The number is read a byte at a time up to the line end, so "99" and a newline give ":99".
    // Polling in slices of 100 ms lets the loop notice the deadline. The test has closed its own
    // write end, so a server that dies early makes read return 0 and ends the loop instead of
    // using up the timeout.
    pollfd readable{ready[0], POLLIN, 0};
    const auto deadline = Clock::now() + kStartTimeout;
    while (Clock::now() < deadline && ::poll(&readable, 1, 100) >= 0) {
        char c = 0;
        if ((readable.revents & (POLLIN | POLLHUP)) != 0) {
            if (::read(ready[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number.push_back(c);
        }
    }
    ::close(ready[0]);
    if (!number.empty()) {
        display_ = ":" + number;
    }
}

XServer::~XServer() {
    // Asked to end, the server removes its socket and its lock file.
    if (program_) {
        // stop() sends SIGTERM, which leaves the server time to tidy up; ChildProgram's destructor
        // alone would send SIGKILL.
        program_->stop();
    }
}

// The shell applies the DISPLAY prefix to one simple command only, so the command line should not
// chain several. Gives the standard output, or nullopt when the command cannot start or exits with
// anything but 0; an empty string is therefore a success without output.
std::optional<std::string> XServer::run(const std::string& commandLine) const {
    const std::string command = "DISPLAY=" + display_ + " " + commandLine + " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    return ::pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

// The error file lies beside the game's folder, not in it, so it does not appear among the files
// the game leaves: a folder "/tmp/run" gives "/tmp/run-stderr.txt".
GameProcess::GameProcess(const std::filesystem::path& folder, const std::string& display,
                         const GameCommand& command)
    : errorFile_(folder.parent_path() / (folder.filename().string() + "-stderr.txt")) {
    std::vector<test_support::EnvironmentChange> changes = {
        // Only this display, or none at all when it is empty.
        {"WAYLAND_DISPLAY", std::nullopt},
        {"SDL_VIDEODRIVER", std::nullopt},
        {"DISPLAY", display.empty() ? std::nullopt : std::optional(display)},
        // The machine may have no sound card; SDL's silent driver still runs the sound the
        // way a card would.
        {"SDL_AUDIODRIVER", "dummy"},
        // Dead keys are composed by the input method of a UTF-8 locale.
        {"LANG", "C.UTF-8"},
        {"LC_ALL", std::nullopt},
        {"ASAN_OPTIONS", "detect_leaks=0"},
    };
    // The child applies the changes in order, so the command's own variables come last and
    // override the ones above.
    changes.insert(changes.end(), command.environment.begin(), command.environment.end());
    program_.emplace(test_support::ChildProgram::Options{.arguments = command.arguments,
                                                         .environment = changes,
                                                         .folder = folder,
                                                         .outputFile = {},
                                                         .errorFile = errorFile_});
}

GameProcess::~GameProcess() {
    // The game is killed and reaped first, so it is no longer writing when its error file is
    // removed.
    program_.reset();
    std::filesystem::remove(errorFile_);
}

std::string GameProcess::standardError() const {
    return test_support::readFile(errorFile_);
}

// Runs the script in a temporary folder until `count` shots have been taken. The exception that
// then stops the game is the expected ending; a game that ends sooner gives fewer shots, so check
// the size before indexing.
std::vector<platform::headless::Shot> headlessShots(const std::string& script, int count) {
    const test_support::TempFolder folder;
    platform::DiskFileStore store(folder.path());
    platform::headless::HeadlessPlatform machine(platform::headless::parseScript(script), store);
    machine.machine().stopAfterShots(count);
    try {
        test_support::runGame(machine);
    } catch (const platform::headless::StoppedAtShot&) {
    }
    return machine.machine().takeShots();
}

// The function returned keeps a reference to the shot, not a copy, so the shot must outlive it.
std::function<bool(const test_support::PalettePicture&)> looksLike(
    const platform::headless::Shot& shot) {
    return [&shot](const test_support::PalettePicture& picture) {
        return picture.width == shot.width && picture.height == shot.height &&
               picture.pixels == shot.pixels;
    };
}

// Draws the expected top of a phrase screen: the arrow on text row 1 and the phrase on row 2 in
// colour 9, with one letter drawn again in colour 14. `typed` counts from 1, so 3 recolours only
// the third letter, taken from index 2, and 0 recolours none.
std::vector<std::uint8_t> phraseRows(const std::string& phrase, int typed, int arrowColumn) {
    platform::ScreenDevice screen;
    screen.setMode(platform::ScreenMode::Mode12);
    screen.setColour(9);
    screen.locate(1, arrowColumn);
    screen.print("\x19", platform::LineEnd::NewLine);
    screen.locate(2, 1);
    screen.print(phrase, platform::LineEnd::NewLine);
    if (typed > 0) {
        screen.setColour(14);
        screen.locate(2, typed);
        screen.print(phrase.substr(static_cast<std::size_t>(typed) - 1, 1),
                     platform::LineEnd::NewLine);
    }
    // Two text rows of 16 pixel rows each make 32 rows of 640 pixels, 20480 values, the same cut
    // that topRows takes.
    return {screen.pixels().begin(), screen.pixels().begin() + 640 * 32};
}

// A picture of another size, such as the empty one after a failed screenshot, gives no rows, so it
// compares unequal instead of being read past its end.
std::vector<std::uint8_t> topRows(const test_support::PalettePicture& picture) {
    if (picture.width != 640 || picture.height != 480) {
        return {};
    }
    return {picture.pixels.begin(), picture.pixels.begin() + 640 * 32};
}

// Columns are 8 pixels wide: 10 columns keep the first 80 values of each row of 640, so 32 rows
// give 2560. More than 80 columns are capped at the full row, and an incomplete last row is
// dropped.
std::vector<std::uint8_t> leftColumns(const std::vector<std::uint8_t>& rows, std::size_t columns) {
    std::vector<std::uint8_t> left;
    const std::size_t width = std::min<std::size_t>(columns * 8, 640);
    for (std::size_t start = 0; start + 640 <= rows.size(); start += 640) {
        left.insert(left.end(), rows.begin() + start, rows.begin() + start + width);
    }
    return left;
}

void WindowTest::SetUp() {
    if (!test_support::onPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    }
    ASSERT_FALSE(server_.display().empty()) << "Xvfb did not start";
}

void WindowGameTest::SetUp() {
    if (!test_support::onPath("xdotool") || !test_support::onPath("setxkbmap")) {
        GTEST_SKIP() << "xdotool or setxkbmap is not installed (scripts/setup installs them)";
    }
    WindowTest::SetUp();
    ASSERT_TRUE(server_.run("setxkbmap es")) << "cannot set the Spanish keyboard layout";
    folder_.write("res.dat", test_support::shippedFile("res.dat"));
}

// The search is repeated because the window appears some time after the process starts. While it
// finds nothing the name stays empty, and if it lists several windows the first line is taken.
bool GameWindow::start(const GameCommand& command) {
    game_.emplace(folder_, server_.display(), command);
    const bool appeared = waitUntil(
        [&] {
            const auto found = server_.run("xdotool search --pid " + std::to_string(game_->pid()));
            window_ = found ? found->substr(0, found->find('\n')) : "";
            return !window_.empty();
        },
        kStartTimeout);
    if (!appeared) {
        ADD_FAILURE() << "no window appeared; the game said: " << game_->standardError();
        return false;
    }
    // press() names no window, so its keys go to whichever one has the focus.
    EXPECT_TRUE(server_.run("xdotool windowfocus " + window_));
    return true;
}

namespace {

// The state of the game's main thread ('R' running, 'S' asleep...) and the times it has gone to
// sleep by itself; nullopt once the game has ended.
std::optional<std::pair<char, long>> mainThreadSleeps(pid_t pid) {
    // On Linux the main thread's number equals the process number, hence the pid twice in the
    // path.
    const std::filesystem::path task =
        "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
    std::optional<char> state;
    std::optional<long> sleeps;
    std::istringstream status(test_support::readFile(task / "status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("State:", 0) == 0 && line.size() > 7) {
            // For "State:", a tab and "S (sleeping)", the search starts just after the colon and
            // finds the 'S'.
            state = line[line.find_first_not_of(" \t", 6)];
        } else if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
            sleeps = std::stol(line.substr(line.find(':') + 1));
        }
    }
    if (!state || !sleeps) {
        return std::nullopt;
    }
    return std::pair(*state, *sleeps);
}

}  // namespace

bool GameWindow::waitUntilResting() {
    // A drain polls without ever sleeping, and a wait rests between its polls once the drain is
    // over: a main thread asleep through a tenth of a second, never waking in between, is
    // resting in its wait.
    const bool resting = waitUntil(
        [&] {
            const auto before = mainThreadSleeps(game_->pid());
            std::this_thread::sleep_for(100ms);
            const auto after = mainThreadSleeps(game_->pid());
            // The state alone is not enough: asleep at 120 switches and again at 121 means that
            // the thread woke in between, so the counts must match too.
            return before && after && before->first == 'S' && after->first == 'S' &&
                   before->second == after->second;
        },
        kScreenTimeout);
    if (!resting) {
        ADD_FAILURE() << "the game never rested in a wait; it said: " << game_->standardError();
    }
    return resting;
}

// The keys are appended straight after the delay, so the string must begin with a space, as " F12"
// does. A failed assertion returns only from this method; the caller carries on.
void GameWindow::press(const std::string& keys, std::chrono::milliseconds delay) {
    ASSERT_TRUE(server_.run("xdotool key --delay " + std::to_string(delay.count()) + keys)) << keys;
}

// Presses F12 and waits for the game to announce one more saved file than before. Counting the
// announcements keeps an earlier screenshot from being taken for the new one. On a timeout it
// records a failure and gives an empty picture.
test_support::PalettePicture GameWindow::screenshot() {
    const std::string marker = "screenshot saved as ";
    const auto count = [&] {
        const std::string said = game_->standardError();
        std::size_t n = 0;
        for (std::size_t at = said.find(marker); at != std::string::npos;
             at = said.find(marker, at + 1)) {
            ++n;
        }
        return n;
    };
    const std::size_t before = count();
    press(" F12");
    if (!waitUntil([&] { return count() > before; }, kScreenTimeout)) {
        ADD_FAILURE() << "no screenshot; the game said: " << game_->standardError();
        return {};
    }
    const std::string said = game_->standardError();
    // The last announcement is the newest, and the file's path runs from the marker to the end of
    // that line.
    const std::size_t at = said.rfind(marker) + marker.size();
    const std::filesystem::path file = said.substr(at, said.find('\n', at) - at);
    EXPECT_EQ(file.parent_path(), folder_) << "not in the current folder";
    return test_support::readPalettePng(file);
}

// Each try presses F12 and saves another file, so the game must be in a state where that key does
// no harm to the test. The last picture is returned even when none matched.
test_support::PalettePicture GameWindow::waitForScreen(
    const std::function<bool(const test_support::PalettePicture&)>& is, const char* what) {
    test_support::PalettePicture picture;
    const bool seen = waitUntil(
        [&] {
            picture = screenshot();
            return is(picture);
        },
        kScreenTimeout);
    EXPECT_TRUE(seen) << "never saw " << what;
    return picture;
}

// Checks that the window's real pixels are the game's own screen scaled to the window's present
// size. The screenshot and the window image are taken one after the other, so the screen may
// change between them; a mismatch is therefore tried again with a fresh pair. Gives the window's
// last seen width and height, or 0 and 0 if it could not be read.
std::pair<int, int> GameWindow::expectWindowShowsScreen(
    const std::function<bool(const test_support::PalettePicture&)>& is, const char* what) {
    std::optional<WindowImage> shown;
    WindowImage expected;
    const bool seen = waitUntil(
        [&] {
            const test_support::PalettePicture picture = screenshot();
            shown = readWindowImage(server_.display(), window_);
            if (!shown || !is(picture)) {
                return false;
            }
            expected = windowShowing(picture, shown->width, shown->height);
            return *shown == expected;
        },
        kScreenTimeout);
    // Pixels are counted only when both images have the same size, as the loop uses one index for
    // both.
    if (!seen && shown && shown->width == expected.width && shown->height == expected.height) {
        std::size_t wrong = 0;
        for (std::size_t at = 0; at < expected.pixels.size(); ++at) {
            wrong += shown->pixels[at] != expected.pixels[at];
        }
        ADD_FAILURE() << "the window never showed " << what << ": " << wrong << " of "
                      << expected.pixels.size() << " pixels differ at " << shown->width << " x "
                      << shown->height;
    } else if (!seen) {
        ADD_FAILURE() << "the window never showed " << what;
    }
    return shown ? std::pair(shown->width, shown->height) : std::pair(0, 0);
}

}  // namespace desktop
