#pragma once
// How the program ends: normally with a status, or through the fatal error stop, which shows
// the error's text and "Hit any key to return to system" and ends with status 1 after a key.

#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

struct Platform;

// A platform service could not do its work; the text is the message shown.
class FatalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The program ends now with this status (the end of the game, or the window closed).
struct ProgramExit {
    int status = 0;
};

inline constexpr int kFatalErrorStatus = 1;

// Runs the program and returns its exit status: ProgramExit's status, or, after a FatalError,
// the fatal error stop's.
int runProgram(Platform& platform, const std::function<void()>& program);

}  // namespace platform
