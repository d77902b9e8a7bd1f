#pragma once
// The keys of the page that type no character, by the name a keydown event gives them, turned
// into the game's poll results for them: the same as the window's keys give.
// Every character, Space included, comes from the page's text input instead, so that the
// keyboard layout, dead keys, compose and on-screen keyboards decide it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

// A control character for Enter, Backspace, Tab and Esc, code 0 and the scan code for the
// cursor, editing and function keys F1 to F10, nothing for every other name. With Num Lock off
// the browser already names the keypad's digits by their cursor and editing keys.
std::optional<std::string> pollStringForKeyName(std::string_view keyName);

// Every name that pollStringForKeyName knows: the page keeps the browser's own action for
// these keys (moving the focus, scrolling, reloading) from happening while the game plays.
std::vector<std::string_view> keyNamesOfTheGame();

}  // namespace platform::web
