/*
 * Starts the game or a tool as a child process, gives it a private X display and compares what it
 * shows with pictures made without a window. A child's environment and working folder are set
 * between fork and exec, and its exit status is collected once and remembered. The window helpers
 * drive the game with xdotool and learn what it did from its standard error, which goes to a file
 * they read again and again. A display must be up before a game is started on it, and a window
 * found before keys or screenshots are asked for. Waiting is by polling up to a deadline, so a
 * slow machine delays a test but a hung game cannot block these waits for ever.
 */
#include "desktop_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/disk_files.h"
#include "platform/screen.h"
#include "support/game_run.h"

namespace desktop {

namespace {

// Standard output or standard error of a child to the file, or to nowhere.
void redirect(int descriptor, const std::filesystem::path& file) {
    // O_TRUNC empties a file left by an earlier run, so what is read back is this child's output
    // alone.
    const int target = file.empty() ? ::open("/dev/null", O_WRONLY)
                                    : ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (target >= 0) {
        ::dup2(target, descriptor);
        ::close(target);
    }
}

// In a child process: it dies with the test, and its output does not go where the test runner
// waits for the test's own, so a test that dies never leaves the runner waiting on it.
void detachFromTheTest(const std::filesystem::path& outputFile,
                       const std::filesystem::path& errorFile) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The files are opened before the child changes folder, so a relative path is taken from the
    // test's own folder, not from the child's.
    redirect(STDOUT_FILENO, outputFile);
    redirect(STDERR_FILENO, errorFile);
    // A test started in the background of a script may have inherited an ignored SIGINT.
    ::signal(SIGINT, SIG_DFL);
}

}  // namespace

bool onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (::access((folder + "/" + tool).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// The condition is tried before the clock is looked at, so it is checked at least once even with a
// timeout of 0, and once more after the last sleep has passed the deadline.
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

// A failed fork leaves pid_ at -1; running() is then false, kill() does nothing and waitForExit()
// returns an empty status at once.
ChildProgram::ChildProgram(const Options& options) {
    std::vector<char*> arguments;
    for (const std::string& argument : options.arguments) {
        // execvp takes pointers to non-const characters. They point into the options' own strings,
        // which live until the child has replaced itself.
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        detachFromTheTest(options.outputFile, options.errorFile);
        if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0) {
            // _Exit ends the child without running the exit handlers and static destructors that
            // it inherited from the test. 127 is the status a shell gives for a command it cannot
            // find.
            std::_Exit(127);
        }
        // The changes are applied in order, so a later one for the same name wins. They come
        // before execvp, which therefore looks the program up on the changed PATH.
        for (const auto& [name, value] : options.environment) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        ::execvp(arguments[0], arguments.data());
        std::_Exit(127);
    }
}

ChildProgram::~ChildProgram() {
    kill();
}

void ChildProgram::reap(int status) {
    // A child ended by a signal has no exit code and is recorded as -1, which no normal exit (0 to
    // 255) can give.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProgram::running() {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child lives and its pid once it has ended. After
    // that exitStatus_ is set and the pid is not waited for or signalled again, since the system
    // may give the number to another process.
    if (pid_ > 0 && !exitStatus_ && ::waitpid(pid_, &status, WNOHANG) == pid_) {
        reap(status);
    }
    return pid_ > 0 && !exitStatus_;
}

// An empty result means that the time ran out and the child still runs; -1 means that a signal
// ended it.
std::optional<int> ChildProgram::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (running() && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    return exitStatus_;
}

void ChildProgram::stop() {
    if (running()) {
        ::kill(pid_, SIGTERM);
        // A child that has not ended 5 seconds after SIGTERM is killed outright, and its status
        // becomes -1.
        if (!waitForExit(5s)) {
            kill();
        }
    }
}

void ChildProgram::kill() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        // SIGKILL cannot be ignored, so this wait has no time limit. It also removes the zombie
        // that the child would otherwise leave.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reap(status);
    }
}

// Xvfb picks a free display number itself and reports it through the pipe, so servers of tests
// running side by side do not clash. When the pipe, the fork or Xvfb fails, display_ stays empty,
// which WindowTest::SetUp checks.
XServer::XServer(const std::vector<std::string>& extraArguments) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        detachFromTheTest({}, {});
        ::close(ready[0]);
        // The write end of the pipe stays open across exec, so its number can be passed as an
        // argument. Without -noreset the server would reset when its last client leaves, and the
        // keyboard layout set by a short-lived setxkbmap would be lost.
        std::vector<std::string> words = {"Xvfb",      "-displayfd", std::to_string(ready[1]),
                                          "-screen",   "0",          "1280x1024x24",
                                          "-nolisten", "tcp",        "-noreset"};
        words.insert(words.end(), extraArguments.begin(), extraArguments.end());
        std::vector<char*> arguments;
        for (std::string& word : words) {
            arguments.push_back(word.data());
        }
        arguments.push_back(nullptr);
        ::execvp("Xvfb", arguments.data());
        std::_Exit(127);
    }
    ::close(ready[1]);
    // Xvfb writes the display's number once it accepts clients.
    std::string number;
    pollfd readable{ready[0], POLLIN, 0};
    const auto deadline = Clock::now() + kStartTimeout;
    // Each poll waits at most 100 ms, so the deadline is looked at even when Xvfb writes nothing.
    while (Clock::now() < deadline && ::poll(&readable, 1, 100) >= 0) {
        char c = 0;
        if ((readable.revents & (POLLIN | POLLHUP)) != 0) {
            // The number ends at its line end: "99\n" gives the display ":99". Since the parent
            // has closed its write end, an Xvfb that dies shows up here as the end of the file
            // instead of a wait for the whole timeout.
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
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

// The line goes through a shell, so its quoting rules apply. A command that succeeds without
// output gives an empty string, not nullopt, so callers can test the result for success alone.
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

GameProcess::GameProcess(const std::filesystem::path& folder, const std::string& display,
                         const GameCommand& command)
    : errorFile_(folder.parent_path() / (folder.filename().string() + "-stderr.txt")) {
    // The command's own changes are appended after these, so a test can override any of them.
    std::vector<EnvironmentChange> changes = {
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
    changes.insert(changes.end(), command.environment.begin(), command.environment.end());
    program_.emplace(ChildProgram::Options{.arguments = command.arguments,
                                           .environment = changes,
                                           .folder = folder,
                                           .outputFile = {},
                                           .errorFile = errorFile_});
}

GameProcess::~GameProcess() {
    // The game is ended first, so that it no longer writes to the file being removed.
    program_.reset();
    std::filesystem::remove(errorFile_);
}

std::string GameProcess::standardError() const {
    std::ifstream in(errorFile_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The exception thrown at the last wanted shot is the normal end of the run. A script that ends
// earlier may give fewer shots than count, so callers check the size.
std::vector<platform::headless::Shot> headlessShots(const std::string& script, int count) {
    const e2e::TempFolder folder;
    platform::DiskFileStore store(folder.path());
    platform::headless::HeadlessPlatform machine(platform::headless::parseScript(script), store);
    machine.machine().stopAfterShots(count);
    try {
        test_support::runGame(machine);
    } catch (const platform::headless::StoppedAtShot&) {
    }
    return machine.machine().takeShots();
}

// The shot is held by reference and must outlive the returned function: pass one kept in a
// variable, not a temporary.
std::function<bool(const e2e::PalettePicture&)> looksLike(const platform::headless::Shot& shot) {
    return [&shot](const e2e::PalettePicture& picture) {
        return picture.width == shot.width && picture.height == shot.height &&
               picture.pixels == shot.pixels;
    };
}

// Draws the two top text rows as the game should show them: the arrow in row 1, the phrase in row
// 2 in colour 9. With typed at 3, the character at index 2 is printed again at column 3 in colour
// 14; with 0 none is.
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
    // Two text rows of 16 pixel lines, 640 pixels wide, at one byte per pixel: 20480 bytes.
    return {screen.pixels().begin(), screen.pixels().begin() + 640 * 32};
}

std::vector<std::uint8_t> topRows(const e2e::PalettePicture& picture) {
    // A picture of another size gives no rows, so a comparison with phraseRows() fails instead of
    // reading past the end.
    if (picture.width != 640 || picture.height != 480) {
        return {};
    }
    return {picture.pixels.begin(), picture.pixels.begin() + 640 * 32};
}

std::vector<std::uint8_t> leftColumns(const std::vector<std::uint8_t>& rows, std::size_t columns) {
    std::vector<std::uint8_t> left;
    // A text column is 8 pixels wide, so 10 columns keep the first 80 pixels of each line; from 80
    // columns on, the whole line is kept.
    const std::size_t width = std::min<std::size_t>(columns * 8, 640);
    for (std::size_t start = 0; start + 640 <= rows.size(); start += 640) {
        left.insert(left.end(), rows.begin() + start, rows.begin() + start + width);
    }
    return left;
}

void WindowTest::SetUp() {
    if (!onPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    }
    ASSERT_FALSE(server_.display().empty()) << "Xvfb did not start";
}

void WindowGameTest::SetUp() {
    if (!onPath("xdotool") || !onPath("setxkbmap")) {
        GTEST_SKIP() << "xdotool or setxkbmap is not installed (scripts/setup installs them)";
    }
    WindowTest::SetUp();
    ASSERT_TRUE(server_.run("setxkbmap es")) << "cannot set the Spanish keyboard layout";
    folder_.write("res.dat", e2e::shippedFile("res.dat"));
}

bool GameWindow::start(const GameCommand& command) {
    game_.emplace(folder_, server_.display(), command);
    const bool appeared = waitUntil(
        [&] {
            const auto found = server_.run("xdotool search --pid " + std::to_string(game_->pid()));
            // xdotool prints one window id per line and the first is taken. While there is no
            // window the id stays empty and the search is repeated.
            window_ = found ? found->substr(0, found->find('\n')) : "";
            return !window_.empty();
        },
        kStartTimeout);
    if (!appeared) {
        ADD_FAILURE() << "no window appeared; the game said: " << game_->standardError();
        return false;
    }
    // Keys sent by press() go to whichever window has the focus, so the game's window must get it
    // first.
    EXPECT_TRUE(server_.run("xdotool windowfocus " + window_));
    return true;
}

void GameWindow::press(const std::string& keys, std::chrono::milliseconds delay) {
    // The keys are joined straight to the delay, so they must begin with a blank, as in " F12".
    ASSERT_TRUE(server_.run("xdotool key --delay " + std::to_string(delay.count()) + keys)) << keys;
}

e2e::PalettePicture GameWindow::screenshot() {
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
    // Counting the messages before the key is pressed tells the new screenshot from those taken
    // earlier in the same run.
    const std::size_t before = count();
    press(" F12");
    if (!waitUntil([&] { return count() > before; }, kScreenTimeout)) {
        ADD_FAILURE() << "no screenshot; the game said: " << game_->standardError();
        return {};
    }
    const std::string said = game_->standardError();
    // The newest message is the last one; the file's path runs from the end of the marker to the
    // end of its line.
    const std::size_t at = said.rfind(marker) + marker.size();
    const std::filesystem::path file = said.substr(at, said.find('\n', at) - at);
    EXPECT_EQ(file.parent_path(), folder_) << "not in the current folder";
    return e2e::readPalettePng(file);
}

e2e::PalettePicture GameWindow::waitForScreen(
    const std::function<bool(const e2e::PalettePicture&)>& is, const char* what) {
    e2e::PalettePicture picture;
    // Every try presses F12 and saves another file. The last picture is returned even when none
    // matched.
    const bool seen = waitUntil(
        [&] {
            picture = screenshot();
            return is(picture);
        },
        kScreenTimeout);
    EXPECT_TRUE(seen) << "never saw " << what;
    return picture;
}

std::pair<int, int> GameWindow::expectWindowShowsScreen(
    const std::function<bool(const e2e::PalettePicture&)>& is, const char* what) {
    std::optional<WindowImage> shown;
    WindowImage expected;
    const bool seen = waitUntil(
        [&] {
            const e2e::PalettePicture picture = screenshot();
            shown = readWindowImage(server_.display(), window_);
            if (!shown || !is(picture)) {
                return false;
            }
            // The expected image is built for the window's size at this try, so the check holds at
            // whatever size the window has.
            expected = windowShowing(picture, shown->width, shown->height);
            return *shown == expected;
        },
        kScreenTimeout);
    // The shown image is renewed at each try but the expected one only when the screen was the
    // right one, so their sizes can differ. The pixels are counted one by one only when they
    // agree.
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
