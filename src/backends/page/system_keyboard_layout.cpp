#include "backends/page/system_keyboard_layout.h"

namespace platform::web {

namespace {

// The longest name the page gives, with room to spare.
constexpr int kLongestName = 16;

}  // namespace

std::string systemKeyboardLayout() {
    char name[kLongestName + 1] = {};
    mecano_page_system_layout(name, sizeof name);
    return name;
}

}  // namespace platform::web
