/*
 * Reads the system clock as local calendar fields, formats such fields as ISO 8601 text, and
 * converts between dates and day numbers counted from 1970-01-01. The two conversions undo each
 * other for valid dates because both count March-based years in 400-year eras, so their constants
 * must stay in step.
 */
#include "platform/calendar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

std::string isoDateTime(const LocalDateTime& time) {
    // The sign is printed separately, so -30 gives "-00:30" although its hour part is 0.
    const int offset = std::abs(time.offsetMinutes);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year,
                  time.month, time.day, time.hour, time.minute, time.second,
                  time.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

// Counted in eras of 400 years, which repeat the same pattern of leap years, from 0000-03-01,
// so that the leap day ends each year.
LocalDateTime dateOfDay(std::int64_t daysSinceEpoch) {
    const std::int64_t days = daysSinceEpoch + 719468;
    // Division truncates toward zero, so negative counts are shifted to round down: day -1 falls
    // in era -1 as dayOfEra 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // March is 0 and February 11: dayOfYear 306 gives 1532 / 153 = 10, January, and then day 1.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    LocalDateTime date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

// Month and day are not checked. 1970-01-01 becomes year 1969, dayOfYear 306, and the sum 719468
// cancels to 0.
std::int64_t dayOfDate(int year, int month, int day) {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

LocalDateTime SystemCalendar::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    LocalDateTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = std::min(local.tm_sec, 59);  // a leap second shows as the one before it
    // tm_gmtoff is in seconds east of UTC.
    time.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return time;
}

}  // namespace platform
