#pragma once
// The headless machine's calendar: the script's clock on a fixed date, in UTC, so that every run
// of a script dates its records the same. Past midnight the date moves on.

#include "platform/calendar.h"
#include "platform/clock.h"

namespace platform::headless {

// The date of a script's first day.
inline constexpr int kScriptYear = 2026;
inline constexpr int kScriptMonth = 1;
inline constexpr int kScriptDay = 5;

class ScriptCalendar final : public Calendar {
  public:
    explicit ScriptCalendar(Clock& clock) : clock_(clock) {}
    LocalDateTime now() override;

  private:
    Clock& clock_;
};

}  // namespace platform::headless
