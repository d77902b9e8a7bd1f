/*
 * Sorts key presses into those the window handles itself and those that become the game's poll
 * strings. The two functions share no state: windowActionForKey tells whether a key is taken, and
 * pollStringForKey maps the rest, first by fixed control characters, then by the range of function
 * keys, then by the scan code tables. Both give nullopt for a key that is not theirs.
 */
#include "backends/sdl/key_events.h"

#include "platform/key_buffer.h"

namespace platform::sdl {

namespace {

struct ScanCodeOfKey {
    SDL_Keycode key;
    char scanCode;
};

constexpr ScanCodeOfKey kEditingKeys[] = {
    {SDLK_UP, scan::kUp},         {SDLK_DOWN, scan::kDown},         {SDLK_LEFT, scan::kLeft},
    {SDLK_RIGHT, scan::kRight},   {SDLK_HOME, scan::kHome},         {SDLK_END, scan::kEnd},
    {SDLK_PAGEUP, scan::kPageUp}, {SDLK_PAGEDOWN, scan::kPageDown}, {SDLK_INSERT, scan::kInsert},
    {SDLK_DELETE, scan::kDelete},
};

// The same keys on the keypad, which has them where Num Lock would give digits.
constexpr ScanCodeOfKey kKeypadEditingKeys[] = {
    {SDLK_KP_8, scan::kUp},          {SDLK_KP_2, scan::kDown},     {SDLK_KP_4, scan::kLeft},
    {SDLK_KP_6, scan::kRight},       {SDLK_KP_7, scan::kHome},     {SDLK_KP_1, scan::kEnd},
    {SDLK_KP_9, scan::kPageUp},      {SDLK_KP_3, scan::kPageDown}, {SDLK_KP_0, scan::kInsert},
    {SDLK_KP_PERIOD, scan::kDelete},
};

template <std::size_t N>
std::optional<std::string> lookUp(const ScanCodeOfKey (&table)[N], SDL_Keycode key) {
    for (const ScanCodeOfKey& entry : table) {
        if (entry.key == key) {
            return extendedKey(entry.scanCode);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<WindowAction> windowActionForKey(SDL_Keycode key, std::uint16_t modifiers,
                                               bool repeat) {
    WindowAction action = WindowAction::None;
    // KMOD_ALT covers the left and the right Alt. Enter without Alt falls through to nullopt,
    // which leaves it to pollStringForKey as "\r".
    if (key == SDLK_F11 ||
        ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0)) {
        action = WindowAction::ToggleFullscreen;
    } else if (key == SDLK_F12) {
        action = WindowAction::SaveScreenshot;
    } else {
        return std::nullopt;
    }
    // None still holds a value, unlike nullopt, so a held key counts as taken without toggling or
    // saving again.
    return repeat ? WindowAction::None : action;
}

std::optional<std::string> pollStringForKey(SDL_Keycode key, bool numLock) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "\r";
        case SDLK_BACKSPACE:
            return "\b";
        case SDLK_TAB:
            return "\t";
        case SDLK_ESCAPE:
            return "\x1b";
        default:
            break;
    }
    // SDL numbers F1 to F10 consecutively, and the scan codes are taken to run the same way: F3
    // gives scan::kF1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        return extendedKey(static_cast<char>(scan::kF1 + (key - SDLK_F1)));
    }
    // With Num Lock on, the keypad's digits are in neither the switch nor kEditingKeys, so they
    // end as nullopt and are left to text input.
    if (!numLock) {
        if (auto keypadKey = lookUp(kKeypadEditingKeys, key)) {
            return keypadKey;
        }
    }
    return lookUp(kEditingKeys, key);
}

}  // namespace platform::sdl
