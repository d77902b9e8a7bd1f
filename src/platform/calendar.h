#pragma once
// Calendar: the local date and time of day with its offset from UTC, for records that say when
// they were made. The game's own clock knows only the seconds since midnight.

#include <cstdint>
#include <string>

namespace platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int offsetMinutes = 0;  // east of UTC
};

// ISO 8601 with the offset: "2026-12-25T02:05:45+01:00".
std::string isoDateTime(const LocalDateTime& time);

// The date that lies this many days after 1970-01-01 (before it when negative).
LocalDateTime dateOfDay(std::int64_t daysSinceEpoch);
std::int64_t dayOfDate(int year, int month, int day);

class Calendar {
  public:
    virtual ~Calendar() = default;
    virtual LocalDateTime now() = 0;
};

// The machine's own date, time and time zone.
class SystemCalendar final : public Calendar {
  public:
    LocalDateTime now() override;
};

}  // namespace platform
