#pragma once
// The command lines the game runs at its end. No string is ever handed to a system shell:
// "cd\" has nothing to do here (a child process could not change our folder) and "cls" clears
// the terminal the game was started from.

#include <string_view>

namespace platform {

class EventLog;

class Terminal {
  public:
    virtual ~Terminal() = default;
    virtual void clear() = 0;
};

// Clears the terminal on standard output when it is one; otherwise does nothing.
class StandardTerminal : public Terminal {
  public:
    void clear() override;
};

class Shell {
  public:
    Shell(Terminal& terminal, EventLog* log) : terminal_(terminal), log_(log) {}
    // Throws FatalError "Unknown command" for any other command line.
    void run(std::string_view commandLine);

  private:
    Terminal& terminal_;
    EventLog* log_ = nullptr;
};

}  // namespace platform
