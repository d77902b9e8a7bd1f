#include "platform/fatal.h"

#include <cstdio>

#include "platform/platform.h"

namespace platform {

namespace {

// Shows the error below whatever is on the screen, so that the player sees where it stopped,
// and waits for a key.
int fatalStop(Platform& platform, const std::string& text, const TerminalWording& wording) {
    std::fprintf(stderr, "mecanografia: %s\n", (wording ? wording(text) : text).c_str());
    ScreenDevice& screen = platform.screen;
    screen.resetTextWindow();
    if (screen.cursorColumn() != 1) {
        screen.print("", LineEnd::NewLine);
    }
    screen.print(text, LineEnd::NewLine);
    screen.print("Hit any key to return to system", LineEnd::NewLine);
    try {
        while (platform.input.poll().empty()) {
        }
    } catch (const ProgramExit& exit) {
        // Closing the window at this point still ends with the status of a failure.
        return exit.status == 0 ? kFatalErrorStatus : exit.status;
    }
    return kFatalErrorStatus;
}

}  // namespace

int runProgram(Platform& platform, const std::function<void()>& program) {
    return runProgram(platform, nullptr, program);
}

int runProgram(Platform& platform, const TerminalWording& terminalWording,
               const std::function<void()>& program) {
    try {
        try {
            program();
        } catch (const FatalError& error) {
            return fatalStop(platform, error.what(), terminalWording);
        }
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
    return 0;
}

}  // namespace platform
