/*
 * Carries out two command lines itself, matched exactly and by case, and throws for the rest. The
 * log is written before the line is judged, so a refused command is recorded too.
 */
#include "platform/shell.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/event_log.h"
#include "platform/fatal.h"

namespace platform {

void StandardTerminal::clear() {
    // Keeps the escape codes out of redirected output.
    if (::isatty(STDOUT_FILENO) == 1) {
        std::fputs("\x1b[H\x1b[2J", stdout);
        std::fflush(stdout);
    }
}

void Shell::run(std::string_view commandLine) {
    if (log_ != nullptr) {
        log_->record("shell " + std::string(commandLine));
    }
    if (commandLine == "cd\\") {
        return;
    }
    if (commandLine == "cls") {
        terminal_.clear();
        return;
    }
    throw FatalError("Unknown command");
}

}  // namespace platform
