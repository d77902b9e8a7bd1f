#include "backends/web/key_names.h"

#include "platform/key_buffer.h"

namespace platform::web {

namespace {

// A control character, or code 0 and a scan code. F5 (reload), F6 (the address bar), F11 (full
// screen) and F12 (the developer tools) are left to the browser, whose users rely on them.
struct PollKeyOfName {
    std::string_view name;  // a KeyboardEvent key value of the UI Events standard
    char code;
    char scanCode;
};

constexpr PollKeyOfName kKeys[] = {
    {"Enter", '\r', 0},
    {"Backspace", '\b', 0},
    {"Tab", '\t', 0},
    {"Escape", '\x1b', 0},
    {"ArrowUp", 0, scan::kUp},
    {"ArrowDown", 0, scan::kDown},
    {"ArrowLeft", 0, scan::kLeft},
    {"ArrowRight", 0, scan::kRight},
    {"Home", 0, scan::kHome},
    {"End", 0, scan::kEnd},
    {"PageUp", 0, scan::kPageUp},
    {"PageDown", 0, scan::kPageDown},
    {"Insert", 0, scan::kInsert},
    {"Delete", 0, scan::kDelete},
    {"F1", 0, scan::kF1},
    {"F2", 0, scan::kF2},
    {"F3", 0, scan::kF3},
    {"F4", 0, scan::kF4},
    {"F7", 0, scan::kF7},
    {"F8", 0, scan::kF8},
    {"F9", 0, scan::kF9},
    {"F10", 0, scan::kF10},
};

}  // namespace

std::optional<std::string> pollStringForKeyName(std::string_view keyName) {
    for (const PollKeyOfName& key : kKeys) {
        if (key.name == keyName) {
            return key.code != 0 ? std::string(1, key.code) : extendedKey(key.scanCode);
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> keyNamesOfTheGame() {
    std::vector<std::string_view> names;
    for (const PollKeyOfName& key : kKeys) {
        names.push_back(key.name);
    }
    return names;
}

}  // namespace platform::web
