#pragma once
// Which keyboard layout the X server gives its keyboard, for the course to offer that one at
// its first start.

#include <string>
#include <string_view>

namespace platform::sdl {

// The layout of the root window's _XKB_RULES_NAMES property, whose value is its fields rules,
// model, layout, variant and options, each ended by a zero byte: the first of the layouts that
// its layout field lists with commas ("es", "latam", "us"...), or "" when there is none.
std::string layoutOfRulesNames(std::string_view property);

// The first keyboard layout of the X server named by DISPLAY, as layoutOfRulesNames reads it;
// "" when there is no X server or it does not say.
std::string systemKeyboardLayout();

}  // namespace platform::sdl
