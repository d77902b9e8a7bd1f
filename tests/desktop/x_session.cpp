/*
 * Runs programs as child processes for window tests and compares what they show with the headless
 * machine. XServer forks an X server and learns its display number through a pipe; GameProcess
 * forks the game with that display in its environment and its standard error in a file. GameWindow
 * joins the two: it finds the window by the game's process id, sends keys through shell commands,
 * and learns from the error file where a screenshot was saved. GameWindow::start must come before
 * the other calls, since they use the game and the focus it sets up.
 */
#include "x_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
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

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// In a child process: it dies with the test, and its output does not go where the test runner
// waits for the test's own, so a test that dies never leaves the runner waiting on it.
void detachFromTheTest(bool keepStandardError) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int nothing = ::open("/dev/null", O_WRONLY);
    if (nothing >= 0) {
        ::dup2(nothing, STDOUT_FILENO);
        // GameProcess keeps this stream because it reopens it on its own file right afterwards.
        if (!keepStandardError) {
            ::dup2(nothing, STDERR_FILENO);
        }
        ::close(nothing);
    }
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

// The folder is declared first, so it outlives the store and the machine that use it. Reaching the
// count ends the game through StoppedAtShot, which is the normal way out here; the shots are then
// taken from the machine.
std::vector<headless::Shot> headlessScreens(const std::string& script, int count) {
    const e2e::TempFolder folder;
    platform::DiskFileStore store(folder.path());
    headless::HeadlessPlatform machine(headless::parseScript(script), store);
    machine.machine().stopAfterShots(count);
    try {
        machine.runGame();
    } catch (const headless::StoppedAtShot&) {
    }
    return machine.machine().takeShots();
}

// The returned function holds a reference, not a copy, so the shot must outlive it: pass an
// element of a stored vector, not a temporary.
std::function<bool(const e2e::PalettePicture&)> looksLike(const headless::Shot& shot) {
    return [&shot](const e2e::PalettePicture& picture) {
        return picture.width == shot.width && picture.height == shot.height &&
               picture.pixels == shot.pixels;
    };
}

// The condition is tested before the clock, so it runs at least once even with a zero timeout. A
// slow condition is not interrupted and can overrun the deadline.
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

XServer::XServer() {
    int ready[2];
    if (::pipe(ready) != 0) {
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        detachFromTheTest(false);
        ::close(ready[0]);
        // The write end stays open across exec, so the server can be told its descriptor number.
        const std::string fd = std::to_string(ready[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails. _Exit skips the exit handlers and buffered output
        // inherited from the test process.
        std::_Exit(127);
    }
    ::close(ready[1]);
    // Xvfb writes the display's number once it accepts clients.
    std::string number;
    pollfd readable{ready[0], POLLIN, 0};
    const auto deadline = Clock::now() + kStartTimeout;
    // Polling in slices of 100 ms lets the deadline be checked even when nothing arrives.
    while (Clock::now() < deadline && ::poll(&readable, 1, 100) >= 0) {
        char c = 0;
        if ((readable.revents & (POLLIN | POLLHUP)) != 0) {
            // A server that dies closes the last write end, so read returns 0 and the loop ends at
            // once. The parent must have closed its own copy for that. If the server writes "99"
            // and a newline, display_ becomes ":99".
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

std::optional<std::string> XServer::run(const std::string& commandLine) const {
    // The shell interprets this string, so quoting is up to the caller. The assignment in front
    // sets the display for this command alone.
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
    // Output counts only if the command also exits with status 0; pclose waits for it.
    return ::pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

// For a folder /tmp/run the error file is /tmp/run-stderr.txt, outside the folder, so tests that
// look at the game's files don't find it there.
GameProcess::GameProcess(const std::filesystem::path& folder, const std::string& display,
                         const GameCommand& command)
    : errorFile_(folder.parent_path() / (folder.filename().string() + "-stderr.txt")) {
    pid_ = ::fork();
    if (pid_ == 0) {
        detachFromTheTest(true);
        if (::chdir(folder.c_str()) != 0 ||
            std::freopen(errorFile_.c_str(), "w", stderr) == nullptr) {
            std::_Exit(127);
        }
        // Only this display, or none at all when it is empty.
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        if (display.empty()) {
            ::unsetenv("DISPLAY");
        } else {
            ::setenv("DISPLAY", display.c_str(), 1);
        }
        // The machine may have no sound card; SDL's silent driver still runs the sound the way
        // a card would.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Dead keys are composed by the input method of a UTF-8 locale.
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LC_ALL");
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // Applied after the defaults above, so a test can override any of them.
        for (const auto& [name, value] : command.environment) {
            if (value.empty()) {
                ::unsetenv(name.c_str());
            } else {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
        }
        ::signal(SIGINT, SIG_DFL);
        std::vector<char*> argv;
        for (const std::string& argument : command.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execvp finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        std::_Exit(127);
    }
}

GameProcess::~GameProcess() {
    // Once exitStatus_ is set the child has been reaped and its id may belong to another process,
    // so it must not be signalled.
    if (pid_ > 0 && !exitStatus_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove(errorFile_);
}

std::string GameProcess::standardError() const {
    std::ifstream in(errorFile_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<int> GameProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!exitStatus_ && Clock::now() < deadline) {
        int status = 0;
        // WNOHANG returns at once while the game runs. The status can be collected only once, so
        // it is kept and later calls return it without waiting.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        } else {
            std::this_thread::sleep_for(20ms);
        }
    }
    return exitStatus_;
}

bool GameWindow::start(const GameCommand& command) {
    // emplace destroys an earlier game first, which kills it and removes its error file.
    game_.emplace(folder_, server_.display(), command);
    const bool appeared = waitUntil(
        [&] {
            const auto found = server_.run("xdotool search --pid " + std::to_string(game_->pid()));
            // The search prints one id per line and the first is taken. A failed search gives an
            // empty id, so polling goes on.
            window_ = found ? found->substr(0, found->find('\n')) : "";
            return !window_.empty();
        },
        kStartTimeout);
    if (!appeared) {
        ADD_FAILURE() << "no window appeared; the game said: " << game_->standardError();
        return false;
    }
    // press names no window, so its keys go to whichever has the focus.
    EXPECT_TRUE(server_.run("xdotool windowfocus " + window_));
    return true;
}

void GameWindow::press(const std::string& keys) {
    // The keys follow "60" directly, hence the blank that must lead them.
    EXPECT_TRUE(server_.run("xdotool key --delay 60" + keys)) << keys;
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
    // Counted before the key is pressed; otherwise a quick screenshot would already be included
    // and the wait would never see an increase.
    const std::size_t before = count();
    press(" F12");
    if (!waitUntil([&] { return count() > before; }, kScreenTimeout)) {
        ADD_FAILURE() << "no screenshot; the game said: " << game_->standardError();
        return {};
    }
    const std::string said = game_->standardError();
    // The last marker belongs to the newest screenshot; the path runs from its end to the end of
    // the line.
    const std::size_t at = said.rfind(marker) + marker.size();
    const std::filesystem::path file = said.substr(at, said.find('\n', at) - at);
    EXPECT_EQ(file.parent_path(), folder_) << "not in the current folder";
    return e2e::readPalettePng(file);
}

e2e::PalettePicture GameWindow::waitForScreen(
    const std::function<bool(const e2e::PalettePicture&)>& is, const char* what) {
    e2e::PalettePicture picture;
    const bool seen = waitUntil(
        [&] {
            // Each attempt presses F12 and has its own timeout inside screenshot, so the whole
            // wait can exceed kScreenTimeout.
            picture = screenshot();
            return is(picture);
        },
        kScreenTimeout);
    EXPECT_TRUE(seen) << "never saw " << what;
    return picture;
}

}  // namespace desktop
