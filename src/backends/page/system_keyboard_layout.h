#pragma once
// The keyboard layout in use, as the browser tells it (js/system_layout.js): "es" for Spain's,
// "latam" for Latin America's, "" for another one or while the browser has not said.

#include <string>

extern "C" {
// The layout's name, written into `text` as UTF-8.
void mecano_page_system_layout(char* text, int size);
}

namespace platform::web {

std::string systemKeyboardLayout();

}  // namespace platform::web
