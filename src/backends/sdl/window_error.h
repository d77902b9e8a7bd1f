#pragma once
// The window could not be opened; the text says why, SDL's reason included.

#include <stdexcept>

namespace platform::sdl {

class WindowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform::sdl
