// The real game in a real window: an X server of its own (Xvfb) with a Spanish keyboard layout,
// keys typed through it with xdotool, and the screen read back through the game's own F12
// screenshots. The screens the game must show come from the headless machine, which runs the
// same game code, so any difference is the window's.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../e2e/replay_support.h"
#include "exercise/phrases.h"
#include "game/game_state.h"
#include "keyboard/key_map.h"
#include "platform/fatal.h"
#include "platform/headless/headless_platform.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: the machine that runs the tests may be busy with other work.
constexpr auto kScreenTimeout = 30s;
constexpr auto kStartTimeout = 30s;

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

// In a child process: it dies with the test, and its output does not go where the test runner
// waits for the test's own, so a test that dies never leaves the runner waiting on it.
void detachFromTheTest(bool keepStandardError) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int nothing = ::open("/dev/null", O_WRONLY);
    if (nothing >= 0) {
        ::dup2(nothing, STDOUT_FILENO);
        if (!keepStandardError) {
            ::dup2(nothing, STDERR_FILENO);
        }
        ::close(nothing);
    }
}

// An X server with no screen of its own, on a display number it picks itself.
class XServer {
  public:
    XServer() {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            detachFromTheTest(false);
            ::close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(ready[1]);
        // Xvfb writes the display's number once it accepts clients.
        std::string number;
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
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server did not start.
    const std::string& display() const { return display_; }

    // Runs an X client's command line on this display; gives its standard output, or nullopt
    // when it failed.
    std::optional<std::string> run(const std::string& commandLine) const {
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

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// The game, started in its folder on the display (none when it is empty), its standard error kept
// in a file.
class GameProcess {
  public:
    GameProcess(const std::filesystem::path& folder, const std::string& display)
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
            // The machine may have no sound card; SDL's silent driver still runs the sound
            // the way a card would.
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Dead keys are composed by the input method of a UTF-8 locale.
            ::setenv("LANG", "C.UTF-8", 1);
            ::unsetenv("LC_ALL");
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::signal(SIGINT, SIG_DFL);
            ::execl(GAME_BINARY, GAME_BINARY, static_cast<char*>(nullptr));
            std::_Exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0 && !exitStatus_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove(errorFile_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    std::string standardError() const {
        std::ifstream in(errorFile_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The exit status once the game has ended by itself within the time; -1 for a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (!exitStatus_ && Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else {
                std::this_thread::sleep_for(20ms);
            }
        }
        return exitStatus_;
    }

  private:
    std::filesystem::path errorFile_;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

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

// The screens the headless machine shows at the title, in the main menu and at the prompt
// before the first phrase of "FRASE SIMPLE".
std::vector<headless::Shot> referenceScreens(const std::filesystem::path& folder) {
    headless::Script script = headless::parseScript(
        "wait 0.5\nshot title.png\nkey space\nwait 1\nshot menu.png\n"
        "key enter\nwait 1\nshot prompt.png\n");
    platform::DiskFileStore store(folder);
    headless::HeadlessPlatform machine(std::move(script), store);
    machine.machine().stopAfterShots(3);
    try {
        machine.runGame();
    } catch (const headless::StoppedAtShot&) {
    }
    return machine.machine().takeShots();
}

// The top two text rows of the exercise screen, 640 x 32 pixels: the arrow in row 1 over
// `arrowColumn` and the phrase in row 2, with its character number `typed` (from 1; 0 for
// none) in the colour of the character typed last.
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
    return {screen.pixels().begin(), screen.pixels().begin() + 640 * 32};
}

std::vector<std::uint8_t> topRows(const e2e::PalettePicture& picture) {
    if (picture.width != 640 || picture.height != 480) {
        return {};
    }
    return {picture.pixels.begin(), picture.pixels.begin() + 640 * 32};
}

// What xdotool presses for each character of a phrase on the Spanish layout: the accented
// vowels through the dead acute key, as a player types them.
std::string keysOf(const std::string& text) {
    std::string keys;
    for (const char c : text) {
        switch (static_cast<unsigned char>(c)) {
            case ' ':
                keys += " space";
                break;
            case ',':
                keys += " comma";
                break;
            case '.':
                keys += " period";
                break;
            case 0xA0:
                keys += " dead_acute a";
                break;
            case 0x82:
                keys += " dead_acute e";
                break;
            case 0xA1:
                keys += " dead_acute i";
                break;
            case 0xA2:
                keys += " dead_acute o";
                break;
            case 0xA3:
                keys += " dead_acute u";
                break;
            case 0xA4:
                keys += " ntilde";
                break;
            case 0xA5:
                keys += " Ntilde";
                break;
            default:
                keys += std::string(" ") + c;
                break;
        }
    }
    return keys;
}

std::string accentedVowel(char vowel) {
    switch (vowel) {
        case 'a':
            return "\xA0";
        case 'e':
            return "\x82";
        case 'i':
            return "\xA1";
        case 'o':
            return "\xA2";
        default:
            return "\xA3";
    }
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!onPath("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        }
        ASSERT_FALSE(server_.display().empty()) << "Xvfb did not start";
    }

    XServer server_;
};

class WindowGameTest : public WindowTest {
  protected:
    void SetUp() override {
        if (!onPath("xdotool") || !onPath("setxkbmap")) {
            GTEST_SKIP() << "xdotool or setxkbmap is not installed (scripts/setup installs them)";
        }
        WindowTest::SetUp();
        ASSERT_TRUE(server_.run("setxkbmap es")) << "cannot set the Spanish keyboard layout";
        folder_.write("res.dat", e2e::shippedFile("res.dat"));
    }

    void startGame() {
        game_.emplace(folder_.path(), server_.display());
        std::string window;
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto found =
                    server_.run("xdotool search --pid " + std::to_string(game_->pid()));
                window = found ? found->substr(0, found->find('\n')) : "";
                return !window.empty();
            },
            kStartTimeout))
            << "no window appeared; the game said: " << game_->standardError();
        ASSERT_TRUE(server_.run("xdotool windowfocus " + window));
    }

    void press(const std::string& keys) {
        ASSERT_TRUE(server_.run("xdotool key --delay 60" + keys)) << keys;
    }

    // The screen as the game's F12 saves it, once the game says where.
    e2e::PalettePicture screenshot() {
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
        const std::size_t at = said.rfind(marker) + marker.size();
        const std::filesystem::path file = said.substr(at, said.find('\n', at) - at);
        EXPECT_EQ(file.parent_path(), folder_.path()) << "not in the current folder";
        return e2e::readPalettePng(file);
    }

    // Takes screenshots until one passes the test; the last one taken.
    e2e::PalettePicture waitForScreen(const std::function<bool(const e2e::PalettePicture&)>& is,
                                      const char* what) {
        e2e::PalettePicture picture;
        const bool seen = waitUntil(
            [&] {
                picture = screenshot();
                return is(picture);
            },
            kScreenTimeout);
        EXPECT_TRUE(seen) << "never saw " << what;
        return picture;
    }

    e2e::TempFolder folder_;
    std::optional<GameProcess> game_;
};

TEST_F(WindowGameTest, PhraseTypedThroughTheSpanishLayoutShowsInTheScreenshot) {
    const std::vector<headless::Shot> screens = referenceScreens(e2e::TempFolder().path());
    ASSERT_EQ(screens.size(), 3U);
    const auto looksLike = [](const headless::Shot& shot) {
        return [&shot](const e2e::PalettePicture& picture) {
            return picture.width == shot.width && picture.height == shot.height &&
                   picture.pixels == shot.pixels;
        };
    };
    startGame();

    // The title, at its native 320 x 200, then the main menu with "FRASE SIMPLE" marked.
    waitForScreen(looksLike(screens[0]), "the title");
    std::this_thread::sleep_for(300ms);  // past the wait's drain of typed-ahead keys
    press(" space");
    waitForScreen(looksLike(screens[1]), "the main menu");
    press(" Return");
    waitForScreen(looksLike(screens[2]), "the prompt before the phrase");

    // The window's own keys never reach the game: any key would end this prompt.
    press(" F11 F11 alt+Return alt+Return F12");
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(looksLike(screens[2])(screenshot())) << "a window key ended the prompt";

    press(" space");
    game::GameState state;
    exercise::fillPhraseTable(state);
    std::string phrase;
    waitForScreen(
        [&](const e2e::PalettePicture& picture) {
            for (const std::string& candidate : state.phrases) {
                if (!candidate.empty() && topRows(picture) == phraseRows(candidate, 0, 1)) {
                    phrase = candidate;
                    return true;
                }
            }
            return false;
        },
        "one of the phrases under the arrow");
    ASSERT_FALSE(phrase.empty());

    // Up to the first plain vowel that follows another key's character, then that vowel
    // accented through the dead key: it lights the vowel's key, which the vowel itself would
    // too, but it is not the vowel, so the phrase stays as it was. The one phrase without a
    // small vowel ("ABCDEFGHIJKLMNOPQ.") gets the accent where its capital "A" is wanted.
    const auto smallOf = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    const auto firstVowel = [&](bool capitalsToo) {
        for (std::size_t at = 0; at < phrase.size(); ++at) {
            const char wanted = capitalsToo ? smallOf(phrase[at]) : phrase[at];
            const bool afterOtherKey = at == 0 || smallOf(phrase[at - 1]) != wanted;
            if (std::string_view("aeiou").find(wanted) != std::string_view::npos && afterOtherKey) {
                return at;
            }
        }
        return phrase.size();
    };
    std::size_t vowelAt = firstVowel(false);
    if (vowelAt == phrase.size()) {
        vowelAt = firstVowel(true);
    }
    ASSERT_LT(vowelAt, phrase.size());
    const int typed = static_cast<int>(vowelAt);
    if (vowelAt > 0) {
        press(keysOf(phrase.substr(0, vowelAt)));
    }
    waitForScreen(
        [&](const e2e::PalettePicture& picture) {
            return topRows(picture) == phraseRows(phrase, typed, typed + 1);
        },
        "the phrase typed up to its first vowel");
    const std::string accented = accentedVowel(smallOf(phrase[vowelAt]));
    press(keysOf(accented));
    const keyboard::KeyMapEntry* key = keyboard::findKeyMapEntry(accented);
    ASSERT_NE(key, nullptr);
    const e2e::PalettePicture lit = waitForScreen(
        [&](const e2e::PalettePicture& picture) {
            return picture.width == 640 && picture.pixel(key->cornerX + 16, key->cornerY) == 14;
        },
        "the accented vowel's key lit");
    EXPECT_EQ(topRows(lit), phraseRows(phrase, typed, typed + 1)) << "taken for the plain vowel";

    // The rest but the last character, accented letters included where the phrase has them:
    // the one typed last stands out, the arrow is over the last.
    const int length = static_cast<int>(phrase.size());
    press(keysOf(phrase.substr(vowelAt, phrase.size() - 1 - vowelAt)));
    waitForScreen(
        [&](const e2e::PalettePicture& picture) {
            return topRows(picture) == phraseRows(phrase, length - 1, length);
        },
        "the phrase typed up to its last character");

    // The last one ends the phrase; the statistics follow a key, then the question, and "n"
    // ends the program.
    press(keysOf(phrase.substr(phrase.size() - 1)));
    waitForScreen(
        [&](const e2e::PalettePicture& picture) {
            return topRows(picture) == phraseRows(phrase, length, length);
        },
        "the whole phrase typed");
    std::this_thread::sleep_for(300ms);
    press(" space");
    std::this_thread::sleep_for(300ms);
    press(" n");
    EXPECT_EQ(game_->waitForExit(kScreenTimeout), 0) << game_->standardError();
}

TEST_F(WindowGameTest, CtrlCInTheTerminalEndsTheGameAtOnceWithStatusZero) {
    startGame();
    std::this_thread::sleep_for(500ms);
    ::kill(game_->pid(), SIGINT);
    EXPECT_EQ(game_->waitForExit(5s), 0) << game_->standardError();
}

// Ctrl+C while the game is between two polls, as while it rewrites "res.dat" (which polls
// nowhere inside), does not stop it there: it ends the program at the next poll.
TEST_F(WindowTest, InterruptBetweenPollsEndsTheProgramAtTheNextPoll) {
    ::setenv("DISPLAY", server_.display().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EXIT(
        {
            ::signal(SIGINT, SIG_DFL);
            platform::ScreenDevice screen;
            platform::sdl::SdlBackend backend(screen);
            platform::InputDevice input(backend);
            ::raise(SIGINT);
            std::fputs("still running\n", stderr);
            try {
                input.poll();
            } catch (const platform::ProgramExit& exit) {
                std::fputs("ended at the poll\n", stderr);
                std::_Exit(exit.status);
            }
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "still running\nended at the poll");
}

TEST(WindowStartTest, WithoutADisplayTheGameSaysSoInOneLineAndEndsWithStatusOne) {
    const e2e::TempFolder folder;
    GameProcess game(folder.path(), "");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 1);
    EXPECT_EQ(game.standardError(),
              "mecanografia: no display to open the window on (neither DISPLAY nor "
              "WAYLAND_DISPLAY is set)\n");
}

}  // namespace
}  // namespace desktop
