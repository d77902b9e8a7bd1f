#pragma once
// The process's environment as the window backend reads it.

#include <cstdlib>

namespace platform::sdl {

// Whether the variable is set to something other than nothing.
inline bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace platform::sdl
