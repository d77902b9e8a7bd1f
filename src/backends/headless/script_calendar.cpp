/*
 * Splits the script clock's running count of seconds into whole days, added to the fixed first
 * date, and a time of day.
 */
#include "backends/headless/script_calendar.h"

#include <cstdint>

namespace platform::headless {

LocalDateTime ScriptCalendar::now() {
    const auto seconds = static_cast<std::int64_t>(clock_.secondsSinceMidnight());
    constexpr std::int64_t kSecondsPerDay = 86400;
    LocalDateTime time =
        dateOfDay(dayOfDate(kScriptYear, kScriptMonth, kScriptDay) + seconds / kSecondsPerDay);
    // A count of 90061 is one day and 3661 seconds: 01:01:01 on the second day.
    const std::int64_t ofDay = seconds % kSecondsPerDay;
    time.hour = static_cast<int>(ofDay / 3600);
    time.minute = static_cast<int>(ofDay / 60 % 60);
    time.second = static_cast<int>(ofDay % 60);
    return time;
}

}  // namespace platform::headless
