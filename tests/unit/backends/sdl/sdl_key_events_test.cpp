/*
 * Checks how SDL key codes are split between the game and the window that shows it. One function
 * turns a key and the Num Lock state into the string the game polls, or into nothing; the other
 * says whether the window takes the key and what it then does. Tables of cases feed both, one row
 * to a key, so a new key needs only a new row. No window is opened and no events are sent: the
 * functions get plain values, and the tests share no changing state.
 */
#include "backends/sdl/key_events.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/key_buffer.h"

namespace {

using platform::extendedKey;
using platform::sdl::pollStringForKey;
using platform::sdl::WindowAction;
using platform::sdl::windowActionForKey;

// One row of the tables for both Num Lock states. In kKeyCases the name also becomes part of the
// test's name, so it must be unique there and hold only letters and digits; the keypad table uses
// it in messages only and can have ".".
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    // No value means that the key gives the game nothing.
    std::optional<std::string> expected;
};

// What every key gives with Num Lock on; Num Lock off changes only the keypad.
const KeyCase kKeyCases[] = {
    {"Enter", SDLK_RETURN, "\r"},
    {"KeypadEnter", SDLK_KP_ENTER, "\r"},
    {"Backspace", SDLK_BACKSPACE, "\b"},
    {"Tab", SDLK_TAB, "\t"},
    {"Esc", SDLK_ESCAPE, "\x1b"},
    {"Up", SDLK_UP, extendedKey('H')},
    {"Down", SDLK_DOWN, extendedKey('P')},
    {"Left", SDLK_LEFT, extendedKey('K')},
    {"Right", SDLK_RIGHT, extendedKey('M')},
    {"Home", SDLK_HOME, extendedKey(71)},
    {"End", SDLK_END, extendedKey(79)},
    {"PageUp", SDLK_PAGEUP, extendedKey(73)},
    {"PageDown", SDLK_PAGEDOWN, extendedKey(81)},
    {"Insert", SDLK_INSERT, extendedKey(82)},
    {"Delete", SDLK_DELETE, extendedKey(83)},
    {"F1", SDLK_F1, extendedKey(59)},
    {"F2", SDLK_F2, extendedKey(60)},
    {"F5", SDLK_F5, extendedKey(63)},
    {"F9", SDLK_F9, extendedKey(67)},
    {"F10", SDLK_F10, extendedKey(68)},
    // F11 and F12 are the window's own keys, which the game never reads.
    {"F11", SDLK_F11, std::nullopt},
    // Characters come from text input only, so their keys give nothing here.
    {"Letter", SDLK_a, std::nullopt},
    {"Space", SDLK_SPACE, std::nullopt},
    {"Digit", SDLK_1, std::nullopt},
    {"Comma", SDLK_COMMA, std::nullopt},
    {"KeypadDigit", SDLK_KP_8, std::nullopt},
    {"KeypadPoint", SDLK_KP_PERIOD, std::nullopt},
    {"Shift", SDLK_LSHIFT, std::nullopt},
    {"Ctrl", SDLK_RCTRL, std::nullopt},
    {"AltGr", SDLK_MODE, std::nullopt},
    {"CapsLock", SDLK_CAPSLOCK, std::nullopt},
};

// Each row of kKeyCases runs as a test of its own, so a failure names its key and does not hide
// the others.
class SdlKeyEventsTest : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyEventsTest, GivesThePollResult) {
    const KeyCase& c = GetParam();
    // The second argument is the Num Lock state: true here, so SDLK_KP_8 must give nothing, while
    // the same key gives extendedKey('H') in the test without Num Lock.
    EXPECT_EQ(pollStringForKey(c.key, true), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sdl, SdlKeyEventsTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SdlKeypadTest, WithoutNumLockTheKeypadMovesAndEdits) {
    // The keypad keys must give the same strings as the separate movement keys: 8 as Up, 7 as
    // Home, "." as Delete. The 5 has no such partner and gives nothing. The last two rows are not
    // keypad keys and must come out as they do with Num Lock on.
    const KeyCase cases[] = {
        {"8", SDLK_KP_8, extendedKey('H')}, {"2", SDLK_KP_2, extendedKey('P')},
        {"4", SDLK_KP_4, extendedKey('K')}, {"6", SDLK_KP_6, extendedKey('M')},
        {"7", SDLK_KP_7, extendedKey(71)},  {"1", SDLK_KP_1, extendedKey(79)},
        {"9", SDLK_KP_9, extendedKey(73)},  {"3", SDLK_KP_3, extendedKey(81)},
        {"0", SDLK_KP_0, extendedKey(82)},  {".", SDLK_KP_PERIOD, extendedKey(83)},
        {"5", SDLK_KP_5, std::nullopt},     {"Enter", SDLK_KP_ENTER, "\r"},
        {"Up", SDLK_UP, extendedKey('H')},  {"Letter", SDLK_a, std::nullopt},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(pollStringForKey(c.key, false), c.expected) << "keypad " << c.name;
    }
}

// The keys the window keeps for itself, with and without modifiers, and held down.
TEST(SdlWindowKeysTest, FullscreenAndScreenshotKeysBelongToTheWindow) {
    struct WindowKeyCase {
        const char* name;
        SDL_Keycode key;
        // SDL's KMOD_ bits, several of which may be set at once: the row with KMOD_LALT | KMOD_NUM
        // shows that Alt must be found among other bits, not compared with the whole value.
        std::uint16_t modifiers;
        bool repeat;
        // There are three outcomes: an action to carry out, WindowAction::None for a window key
        // with nothing to do now, and no value for a key that goes on to the game. A held F11 must
        // give None, since no value would pass it on.
        std::optional<WindowAction> expected;
    };
    const WindowKeyCase cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, false, WindowAction::ToggleFullscreen},
        {"Shift+F11", SDLK_F11, KMOD_LSHIFT, false, WindowAction::ToggleFullscreen},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, false, WindowAction::ToggleFullscreen},
        {"RightAlt+Enter", SDLK_RETURN, KMOD_RALT, false, WindowAction::ToggleFullscreen},
        {"Alt+KeypadEnter", SDLK_KP_ENTER, KMOD_LALT | KMOD_NUM, false,
         WindowAction::ToggleFullscreen},
        {"F12", SDLK_F12, KMOD_NONE, false, WindowAction::SaveScreenshot},
        // A held key switches once and saves one screenshot; its repeats do nothing.
        {"F11Held", SDLK_F11, KMOD_NONE, true, WindowAction::None},
        {"Alt+EnterHeld", SDLK_RETURN, KMOD_LALT, true, WindowAction::None},
        {"F12Held", SDLK_F12, KMOD_NONE, true, WindowAction::None},
        // The game's keys, Enter without Alt among them.
        {"Enter", SDLK_RETURN, KMOD_NONE, false, std::nullopt},
        {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, false, std::nullopt},
        {"AltGr+Enter", SDLK_RETURN, KMOD_MODE, false, std::nullopt},
        {"Alt+Letter", SDLK_a, KMOD_LALT, false, std::nullopt},
        {"F10", SDLK_F10, KMOD_NONE, false, std::nullopt},
        {"Up", SDLK_UP, KMOD_NONE, false, std::nullopt},
    };
    for (const WindowKeyCase& c : cases) {
        EXPECT_EQ(windowActionForKey(c.key, c.modifiers, c.repeat), c.expected) << c.name;
    }
}

}  // namespace
