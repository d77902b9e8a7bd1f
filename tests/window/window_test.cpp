// The real game in a real window: an X server of its own (Xvfb) with a Spanish keyboard layout,
// keys typed through it with xdotool, and the screen read back through the game's own F12
// screenshots. The screens the game must show come from the headless machine, which runs the
// same game code, so any difference is the window's.

#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "backends/posix/disk_files.h"
#include "backends/sdl/sdl_backend.h"
#include "base/game_state.h"
#include "exercise/phrases.h"
#include "keyboard/key_icon.h"
#include "keyboard/key_map.h"
#include "platform/fatal.h"
#include "platform/input.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "support/desktop_session.h"
#include "support/memory_file_store.h"
#include "support/course_game.h"

namespace desktop {
namespace {

// The screens the headless machine shows at the title, in the main menu and at the prompt
// before the first phrase of "FRASE SIMPLE".
std::vector<platform::headless::Shot> referenceScreens() {
    return headlessShots(
        "wait 0.5\nshot title.png\nkey space\nwait 1\nshot menu.png\n"
        "key enter\nwait 1\nshot prompt.png\n",
        3);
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

// The phrase of the exercise screen under the arrow, before any key; empty for any other
// picture.
std::string phraseUnderTheArrow(const test_support::PalettePicture& picture) {
    game::GameState state;
    exercise::fillPhraseTable(state);
    for (const std::string& candidate : state.phrases) {
        if (!candidate.empty() && topRows(picture) == phraseRows(candidate, 0, 1)) {
            return candidate;
        }
    }
    return "";
}

TEST_F(WindowGameTest, PhraseTypedThroughTheSpanishLayoutShowsInTheScreenshot) {
    const std::vector<platform::headless::Shot> screens = referenceScreens();
    ASSERT_EQ(screens.size(), 3U);
    const auto looksLike = [](const platform::headless::Shot& shot) {
        return [&shot](const test_support::PalettePicture& picture) {
            return picture.width == shot.width && picture.height == shot.height &&
                   picture.pixels == shot.pixels;
        };
    };
    startGame();

    // The title, at its native 320 x 200, then the main menu with "FRASE SIMPLE" marked.
    waitForScreen(looksLike(screens[0]), "the title");
    waitUntilResting();
    press(" space");
    waitForScreen(looksLike(screens[1]), "the main menu");
    press(" Return");
    waitForScreen(looksLike(screens[2]), "the prompt before the phrase");

    // The window's own keys never reach the game: any key would end this prompt, once it waits.
    // The screenshot's F12 comes after them, so the game has read them when it saves it.
    waitUntilResting();
    press(" F11 F11 alt+Return alt+Return");
    EXPECT_TRUE(looksLike(screens[2])(screenshot())) << "a window key ended the prompt";

    press(" space");
    std::string phrase;
    waitForScreen(
        [&](const test_support::PalettePicture& picture) {
            phrase = phraseUnderTheArrow(picture);
            return !phrase.empty();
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
        [&](const test_support::PalettePicture& picture) {
            return topRows(picture) == phraseRows(phrase, typed, typed + 1);
        },
        "the phrase typed up to its first vowel");
    const std::string accented = accentedVowel(smallOf(phrase[vowelAt]));
    press(keysOf(accented));
    const keyboard::KeyMapEntry* key = keyboard::findKeyMapEntry(accented);
    ASSERT_NE(key, nullptr);
    const test_support::PalettePicture lit = waitForScreen(
        [&](const test_support::PalettePicture& picture) {
            return picture.width == 640 && picture.pixel(key->cornerX + 16, key->cornerY) == 14;
        },
        "the accented vowel's key lit");
    EXPECT_EQ(topRows(lit), phraseRows(phrase, typed, typed + 1)) << "taken for the plain vowel";

    // The rest but the last character, accented letters included where the phrase has them:
    // the one typed last stands out, the arrow is over the last.
    const int length = static_cast<int>(phrase.size());
    press(keysOf(phrase.substr(vowelAt, phrase.size() - 1 - vowelAt)));
    waitForScreen(
        [&](const test_support::PalettePicture& picture) {
            return topRows(picture) == phraseRows(phrase, length - 1, length);
        },
        "the phrase typed up to its last character");

    // The last one ends the phrase; the statistics follow a key, then the question, and "n"
    // ends the program.
    press(keysOf(phrase.substr(phrase.size() - 1)));
    waitForScreen(
        [&](const test_support::PalettePicture& picture) {
            return topRows(picture) == phraseRows(phrase, length, length);
        },
        "the whole phrase typed");
    // The key for the statistics, once the prompt waits; the question after them reads the
    // next key without a drain.
    waitUntilResting();
    press(" space n");
    EXPECT_EQ(game().waitForExit(kScreenTimeout), 0) << game().standardError();
}

// F2 in the menu shows "TU PROGRESO" as the headless machine draws it, and a key gives the menu
// back as it was.
TEST_F(WindowGameTest, F2ShowsTheProgressScreenAndAKeyGivesTheMenuBack) {
    test_support::MemoryFileStore noHistory;
    // The twin wired as the window is: TU PROGRESO with the course's lines on it.
    test_support::CourseGame reference(
        "wait 0.5\nshot title.png\nkey space\nwait 1\nshot menu.png\nkey f2\nwait 0.5\n"
        "shot progress.png\n",
        noHistory);
    reference.run(3);
    ASSERT_EQ(reference.shots().size(), 3U);
    startGame();
    waitForScreen(looksLike(reference.shots()[0]), "the title");
    waitUntilResting();
    press(" space");
    waitForScreen(looksLike(reference.shots()[1]), "the main menu");
    press(" F2");
    waitForScreen(looksLike(reference.shots()[2]), "the progress screen");
    press(" x");
    waitForScreen(looksLike(reference.shots()[1]), "the main menu again");
    ::kill(game().pid(), SIGINT);
    EXPECT_EQ(game().waitForExit(5s), 0) << game().standardError();
}

// The window presents only what changed on its screen. Whatever changed, and whatever
// happened to the window, it holds exactly the screen's picture, scaled to its size, with
// black bars: at the title, with a key lit and then unlit, resized during a phrase to sizes
// that are no whole multiple, shown again after being hidden, and in the statistics box.
// (Fullscreen needs a window manager, which the test's X server has not.)
TEST_F(WindowGameTest, WindowHoldsExactlyTheScreensPictureThroughEveryChange) {
    const std::vector<platform::headless::Shot> screens = referenceScreens();
    ASSERT_EQ(screens.size(), 3U);
    startGame();
    EXPECT_EQ(expectWindowShowsScreen(looksLike(screens[0]), "the title"), std::pair(1280, 960));
    waitUntilResting();
    press(" space");
    expectWindowShowsScreen(looksLike(screens[1]), "the main menu");
    press(" Return");
    expectWindowShowsScreen(looksLike(screens[2]), "the prompt before the phrase");
    press(" space");
    std::string phrase;
    expectWindowShowsScreen(
        [&](const test_support::PalettePicture& picture) {
            phrase = phraseUnderTheArrow(picture);
            return !phrase.empty();
        },
        "one of the phrases under the arrow");
    ASSERT_FALSE(phrase.empty());

    // Two keys of the drawn keyboard that the phrase does not start with: each lights its
    // square, the second unlights the first.
    const std::string first = phrase[0] == 'z' ? "x" : "z";
    const std::string second = phrase[0] == 'm' ? "n" : "m";
    const keyboard::KeyMapEntry* firstKey = keyboard::findKeyMapEntry(first);
    const keyboard::KeyMapEntry* secondKey = keyboard::findKeyMapEntry(second);
    ASSERT_NE(firstKey, nullptr);
    ASSERT_NE(secondKey, nullptr);
    const auto lit = [](const keyboard::KeyMapEntry* key) {
        return [key](const test_support::PalettePicture& picture) {
            return picture.width == 640 && picture.pixel(key->cornerX + 16, key->cornerY) == 14;
        };
    };
    press(" " + first);
    expectWindowShowsScreen(lit(firstKey), "a key lit");
    press(" " + second);
    expectWindowShowsScreen(
        [&](const test_support::PalettePicture& picture) {
            return lit(secondKey)(picture) && !lit(firstKey)(picture);
        },
        "that key unlit and the next one lit");

    const std::string& id = window_.window();
    ASSERT_TRUE(server_.run("xdotool windowsize --sync " + id + " 1000 700"));
    EXPECT_EQ(expectWindowShowsScreen(lit(secondKey), "the phrase in the window resized"),
              std::pair(1000, 700));
    ASSERT_TRUE(server_.run("xdotool windowsize --sync " + id + " 777 611"));
    press(" " + first);
    EXPECT_EQ(expectWindowShowsScreen(lit(firstKey), "a key lit in the window resized again"),
              std::pair(777, 611));

    ASSERT_TRUE(server_.run("xdotool windowunmap --sync " + id));
    ASSERT_TRUE(server_.run("xdotool windowmap --sync " + id));
    ASSERT_TRUE(server_.run("xdotool windowfocus --sync " + id));
    expectWindowShowsScreen(lit(firstKey), "the window shown again");

    press(" " + second);
    expectWindowShowsScreen(lit(secondKey), "a key lit in the window shown again");

    const int length = static_cast<int>(phrase.size());
    press(keysOf(phrase));
    expectWindowShowsScreen(
        [&](const test_support::PalettePicture& picture) {
            return topRows(picture) == phraseRows(phrase, length, length);
        },
        "the whole phrase typed");
    waitUntilResting();
    press(" space");
    expectWindowShowsScreen(
        [](const test_support::PalettePicture& picture) {
            return picture.width == 640 && picture.pixel(160, 170) == 4 &&
                   picture.pixel(485, 280) == 4;
        },
        "the statistics box");
}

// An X server without shared memory gets the picture through the connection itself.
TEST(WindowWithoutSharedMemoryTest, TheTitleIsPresentedExactly) {
    if (!test_support::onPath("Xvfb") || !test_support::onPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs them)";
    }
    const XServer server({"-extension", "MIT-SHM"});
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const std::optional<std::string> extensions = server.run("xdpyinfo -queryExtensions");
    if (extensions) {
        EXPECT_EQ(extensions->find("MIT-SHM"), std::string::npos) << "shared memory still on";
    }
    const std::vector<platform::headless::Shot> screens = referenceScreens();
    ASSERT_FALSE(screens.empty());
    test_support::TempFolder folder;
    folder.write("res.dat", test_support::shippedFile("res.dat"));
    GameWindow window(server, folder.path());
    ASSERT_TRUE(window.start());
    EXPECT_EQ(window.expectWindowShowsScreen(looksLike(screens[0]), "the title"),
              std::pair(1280, 960));
}

// The numbers that xprop lists after "=", as a property's items.
std::vector<std::uint32_t> listedNumbers(const std::string& listing) {
    std::vector<std::uint32_t> numbers;
    std::stringstream items(listing.substr(listing.find('=') + 1));
    for (std::string number; std::getline(items, number, ',');) {
        numbers.push_back(static_cast<std::uint32_t>(std::stoul(number)));
    }
    return numbers;
}

// What the window tells the window system: it may not shrink below the 640 x 480 mode, its
// icon is the desktop entry's, pixel for pixel, and its title reads right to window managers
// old and new: in UTF-8 in _NET_WM_NAME, in Latin-1, the encoding of its type, in WM_NAME.
TEST_F(WindowGameTest, WindowHasTheMinimumSizeTheDesktopEntrysIconAndItsTitle) {
    if (!test_support::onPath("xprop")) {
        GTEST_SKIP() << "xprop is not installed (scripts/setup installs it)";
    }
    startGame();
    const std::optional<std::string> hints =
        server_.run("xprop -id " + window_.window() + " WM_NORMAL_HINTS");
    ASSERT_TRUE(hints);
    EXPECT_NE(hints->find("minimum size: 640 by 480"), std::string::npos) << *hints;

    const std::optional<std::string> icon = server_.run(
        "xprop -id " + window_.window() + " -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON");
    ASSERT_TRUE(icon);
    const std::vector<std::uint32_t> shown = listedNumbers(*icon);
    platform::DiskFileStore noFiles;
    platform::headless::HeadlessPlatform machine(platform::headless::Script{}, noFiles);
    const keyboard::IconPicture painted = keyboard::paintKeyIcon(64, machine.screen());
    std::vector<std::uint32_t> expected{64, 64};
    for (const std::uint8_t colour : painted.pixels) {
        const platform::Rgb rgb = platform::kVgaPalette[colour];
        expected.push_back(0xFF000000u | (std::uint32_t{rgb.red} << 16) |
                           (std::uint32_t{rgb.green} << 8) | rgb.blue);
    }
    EXPECT_EQ(shown, expected);

    const auto title = [&](const std::string& property) {
        const std::optional<std::string> listing = server_.run(
            "xprop -id " + window_.window() + " -f " + property + " 8c '=$0+' " + property);
        std::string bytes;
        if (listing) {
            for (const std::uint32_t byte : listedNumbers(*listing)) {
                bytes += static_cast<char>(byte);
            }
        }
        return bytes;
    };
    EXPECT_EQ(title("_NET_WM_NAME"),
              "Curso de mecanograf\xC3\xAD"
              "a");
    EXPECT_EQ(title("WM_NAME"),
              "Curso de mecanograf\xED"
              "a");
    const std::optional<std::string> type =
        server_.run("xprop -id " + window_.window() + " WM_NAME");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->rfind("WM_NAME(STRING) = ", 0), 0U) << *type;
}

// Ctrl+C in the terminal, and the SIGTERM of a session that ends or of `kill`.
class QuitSignalTest : public WindowGameTest, public testing::WithParamInterface<int> {};

TEST_P(QuitSignalTest, EndsTheGameAtOnceWithStatusZero) {
    startGame();
    waitUntilResting();
    ::kill(game().pid(), GetParam());
    EXPECT_EQ(game().waitForExit(5s), 0) << game().standardError();
    EXPECT_EQ(game().standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "CtrlC" : "Sigterm");
                         });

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
    const test_support::TempFolder folder;
    GameProcess game(folder.path(), "");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 1);
    EXPECT_EQ(game.standardError(),
              "mecanografia: no display to open the window on (neither DISPLAY nor "
              "WAYLAND_DISPLAY is set)\n");
}

}  // namespace
}  // namespace desktop
