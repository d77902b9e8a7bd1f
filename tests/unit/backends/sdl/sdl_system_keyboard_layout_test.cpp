// The layout read from the X server's _XKB_RULES_NAMES property: the first of the layout
// field's list, whatever the other fields hold.

#include "backends/sdl/system_keyboard_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::sdl {
namespace {

TEST(SdlSystemKeyboardLayout, TheFirstLayoutOfTheThirdField) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"evdev\0pc105\0es\0\0\0"s, "es"},
        {"evdev\0pc105\0latam\0\0\0"s, "latam"},
        {"evdev\0pc105\0latam,us\0,\0grp:alt_shift_toggle\0"s, "latam"},
        {"evdev\0pc105\0us,es\0\0\0"s, "us"},
        {"base\0\0es\0nodeadkeys\0"s, "es"},
        // The field last, with no zero after it.
        {"evdev\0pc105\0es"s, "es"},
        {"evdev\0pc105\0\0\0\0"s, ""},
        {"evdev\0pc105"s, ""},
        {""s, ""},
    };
    for (const auto& [property, layout] : cases) {
        EXPECT_EQ(layoutOfRulesNames(property), layout) << property;
    }
}

}  // namespace
}  // namespace platform::sdl
