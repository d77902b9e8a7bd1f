#pragma once
// The keys that type no character, turned into the game's poll results for them.
// Every character, Space included, comes from text input instead, so that the keyboard layout,
// dead keys and compose decide it; a key is never delivered twice.

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform::sdl {

enum class WindowAction { None, ToggleFullscreen, SaveScreenshot };

// The keys the window takes for itself, so that they never reach the game: Alt+Enter and F11
// switch between the window and fullscreen, F12 saves a screenshot. The repeats of a held key
// are taken too, and do nothing. Nothing for every other key.
std::optional<WindowAction> windowActionForKey(SDL_Keycode key, std::uint16_t modifiers,
                                               bool repeat);

// The poll result of a key press (repeats included): a control character for Enter, Backspace,
// Tab and Esc, code 0 and the scan code for the cursor, editing and function keys, nothing for
// every other key. With Num Lock off the keypad's digits are its cursor and editing keys.
std::optional<std::string> pollStringForKey(SDL_Keycode key, bool numLock);

}  // namespace platform::sdl
