// The dates of the records: days counted to and from dates across leap years and eras, the ISO
// 8601 form with its offset, and the twin's calendar, which follows the script's clock past
// midnight.

#include "platform/calendar.h"

#include <gtest/gtest.h>

#include "backends/headless/script_calendar.h"

namespace {

struct DayCase {
    std::int64_t day;
    int year;
    int month;
    int dayOfMonth;
};

const DayCase kDays[] = {
    {0, 1970, 1, 1},      {-1, 1969, 12, 31},  {59, 1970, 3, 1},
    {11016, 2000, 2, 29}, {11017, 2000, 3, 1}, {20458, 2026, 1, 5},
    {47540, 2100, 2, 28}, {47541, 2100, 3, 1}, {-719468, 0, 3, 1},
};

TEST(Calendar, DaysAndDatesTurnIntoEachOther) {
    for (const DayCase& c : kDays) {
        SCOPED_TRACE(c.day);
        const platform::LocalDateTime date = platform::dateOfDay(c.day);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.dayOfMonth);
        EXPECT_EQ(platform::dayOfDate(c.year, c.month, c.dayOfMonth), c.day);
    }
}

TEST(Calendar, IsoFormHasTheOffsetEitherSideOfUtc) {
    platform::LocalDateTime time{2026, 12, 25, 2, 5, 9, 60};
    EXPECT_EQ(platform::isoDateTime(time), "2026-12-25T02:05:09+01:00");
    time.offsetMinutes = -(3 * 60 + 30);
    EXPECT_EQ(platform::isoDateTime(time), "2026-12-25T02:05:09-03:30");
}

class SteppedTime : public platform::TimeSource {
  public:
    double monotonicSeconds() override { return seconds; }
    double seconds = 0;
};

TEST(Calendar, TheTwinsDateFollowsTheScriptsClockPastMidnight) {
    SteppedTime time;
    platform::Clock clock(time, 86399.5);
    platform::headless::ScriptCalendar calendar(clock);
    EXPECT_EQ(platform::isoDateTime(calendar.now()), "2026-01-05T23:59:59+00:00");
    time.seconds = 1;
    EXPECT_EQ(platform::isoDateTime(calendar.now()), "2026-01-06T00:00:00+00:00");
}

}  // namespace
