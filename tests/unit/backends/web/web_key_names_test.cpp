#include "backends/web/key_names.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "backends/sdl/key_events.h"

namespace {

using platform::web::keyNamesOfTheGame;
using platform::web::pollStringForKeyName;

struct NamedKey {
    const char* name;  // as a keydown event names it
    SDL_Keycode key;   // the same key in the window
};

// Every key without a character that the window delivers, but the two the page leaves to the
// browser.
const NamedKey kKeysOfTheWindow[] = {
    {"Enter", SDLK_RETURN},   {"Backspace", SDLK_BACKSPACE},
    {"Tab", SDLK_TAB},        {"Escape", SDLK_ESCAPE},
    {"ArrowUp", SDLK_UP},     {"ArrowDown", SDLK_DOWN},
    {"ArrowLeft", SDLK_LEFT}, {"ArrowRight", SDLK_RIGHT},
    {"Home", SDLK_HOME},      {"End", SDLK_END},
    {"PageUp", SDLK_PAGEUP},  {"PageDown", SDLK_PAGEDOWN},
    {"Insert", SDLK_INSERT},  {"Delete", SDLK_DELETE},
    {"F1", SDLK_F1},          {"F2", SDLK_F2},
    {"F3", SDLK_F3},          {"F4", SDLK_F4},
    {"F7", SDLK_F7},          {"F8", SDLK_F8},
    {"F9", SDLK_F9},          {"F10", SDLK_F10},
};

class WebKeyNamesTest : public testing::TestWithParam<NamedKey> {};

TEST_P(WebKeyNamesTest, GivesWhatTheWindowGivesForTheSameKey) {
    const NamedKey& key = GetParam();
    const std::optional<std::string> inWindow = platform::sdl::pollStringForKey(key.key, true);
    ASSERT_TRUE(inWindow.has_value());
    EXPECT_EQ(pollStringForKeyName(key.name), inWindow);
    const std::vector<std::string_view> names = keyNamesOfTheGame();
    EXPECT_NE(std::find(names.begin(), names.end(), key.name), names.end())
        << "the page would let the browser act on " << key.name;
}

INSTANTIATE_TEST_SUITE_P(KeysOfTheWindow, WebKeyNamesTest, testing::ValuesIn(kKeysOfTheWindow),
                         [](const auto& info) { return std::string(info.param.name); });

// Characters come from text input; keys the game never reads, modifiers, and the keys a browser's
// users rely on (reload, the address bar, full screen, its tools) give nothing, and the browser
// keeps its own action for them.
TEST(WebKeyNamesTest, KeysWithACharacterAndOtherKeysGiveNothing) {
    for (const char* name :
         {"a", "A", " ", "1", "\xC3\xB1", "Dead", "Process", "Unidentified", "Shift", "Control",
          "AltGraph", "CapsLock", "F5", "F6", "F11", "F12", "enter", "Up", ""}) {
        EXPECT_EQ(pollStringForKeyName(name), std::nullopt) << name;
        const std::vector<std::string_view> names = keyNamesOfTheGame();
        EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_EQ(keyNamesOfTheGame().size(), std::size(kKeysOfTheWindow));
}

}  // namespace
