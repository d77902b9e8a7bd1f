/*
 * Opens a short-lived X connection of its own, reads one property off the root window and cuts the
 * first layout out of it. The cutting is plain string work that needs no display.
 */
#include "backends/sdl/system_keyboard_layout.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::sdl {

std::string layoutOfRulesNames(std::string_view property) {
    constexpr int kLayoutField = 2;
    for (int field = 0; field < kLayoutField; ++field) {
        const std::size_t end = property.find('\0');
        if (end == std::string_view::npos) {
            return "";
        }
        property.remove_prefix(end + 1);
    }
    // The length 2 keeps the zero byte in the search set. "evdev\0pc105\0es,us\0" loses two fields
    // above and gives "es"; with neither separator left, the whole rest is taken.
    return std::string(property.substr(0, property.find_first_of(std::string_view(",\0", 2))));
}

std::string systemKeyboardLayout() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return "";
    }
    std::string layout;
    // True asks only for an existing atom, so a server without the property gives 0 and the read
    // is skipped.
    const Atom names = XInternAtom(display, "_XKB_RULES_NAMES", True);
    Atom type = 0;
    int format = 0;
    unsigned long length = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    // The fields are short: a few hundred bytes (the length counts 32-bit units) hold them.
    if (names != 0 &&
        XGetWindowProperty(display, DefaultRootWindow(display), names, 0, 256, False, XA_STRING,
                           &type, &format, &length, &remaining, &value) == Success &&
        value != nullptr) {
        // With format 8 the length counts bytes, as the string view needs.
        if (type == XA_STRING && format == 8) {
            layout =
                layoutOfRulesNames(std::string_view(reinterpret_cast<const char*>(value), length));
        }
        XFree(value);
    }
    XCloseDisplay(display);
    return layout;
}

}  // namespace platform::sdl
