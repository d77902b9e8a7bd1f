#pragma once
// A record of what the game asked of the speaker and the shell, for reproducing runs exactly.

#include <string_view>

namespace platform {

class EventLog {
  public:
    virtual ~EventLog() = default;
    // One event such as "tone 50 0.5", "play mba64" or "shell cls"; the log adds the time.
    virtual void record(std::string_view event) = 0;
};

}  // namespace platform
