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

// How the fatal error stop's line on standard error words the error's text, as in the system's
// language; the screen shows the text itself.
using TerminalWording = std::function<std::string(const std::string& text)>;

// The same, with the line on standard error in those words.
int runProgram(Platform& platform, const TerminalWording& terminalWording,
               const std::function<void()>& program);

}  // namespace platform
