#include "platform/clock.h"

#include <cmath>
#include <ctime>

namespace platform {

Clock::Clock(TimeSource& source, double startSecondsSinceMidnight)
    : source_(source),
      startOfDaySeconds_(startSecondsSinceMidnight),
      startMonotonic_(source.monotonicSeconds()) {}

double Clock::secondsSinceMidnight() {
    const double seconds = startOfDaySeconds_ + (source_.monotonicSeconds() - startMonotonic_);
    // The PC's clock counts in hundredths; a small margin keeps exact hundredths from falling
    // to the one below through rounding.
    return std::floor(seconds * 100.0 + 1e-6) / 100.0;
}

ElapsedTime ElapsedTime::fromSeconds(double seconds) {
    return fromHundredths(std::llround(seconds * 100));
}

double localSecondsSinceMidnight() {
    const std::timespec now = [] {
        std::timespec value{};
        std::timespec_get(&value, TIME_UTC);
        return value;
    }();
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

}  // namespace platform
