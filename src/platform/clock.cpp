#include "platform/clock.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace platform {

Clock::Clock(TimeSource& source, double startSecondsSinceMidnight)
    : source_(source),
      startOfDaySeconds_(startSecondsSinceMidnight),
      startMonotonic_(source.monotonicSeconds()) {}

double Clock::secondsSinceMidnight() {
    const double seconds = startOfDaySeconds_ + (source_.monotonicSeconds() - startMonotonic_);
    // The game's clock counts in hundredths; a small margin keeps exact hundredths from falling
    // to the one below through rounding. The time never goes below 0, so cutting off the
    // fraction rounds down, without the call that a floor costs in the game's tightest loops.
    const double hundredths = std::max(seconds, 0.0) * 100.0 + 1e-6;
    return static_cast<double>(static_cast<std::int64_t>(hundredths)) / 100.0;
}

bool Clock::exceeded(double startSeconds, double nowSeconds, ElapsedTime limit) {
    if (ElapsedTime::between(startSeconds, nowSeconds) > limit) {
        return true;
    }
    // The first reading past the limit is one hundredth after it.
    noteReadingAwaited(ElapsedTime::fromSeconds(startSeconds).hundredths() + limit.hundredths() +
                       1);
    return false;
}

bool Clock::exceeded(double startSeconds, double nowSeconds, double count, double perSecond) {
    const ElapsedTime elapsed = ElapsedTime::between(startSeconds, nowSeconds);
    if (elapsed.exceeds(count, perSecond)) {
        return true;
    }
    // The fewest whole hundredths that exceed it, found by the comparison itself from below:
    // the quotient's whole part is never more than the answer, however it rounds.
    std::int64_t first =
        std::max(elapsed.hundredths() + 1, static_cast<std::int64_t>(count * 100 / perSecond));
    while (!ElapsedTime::fromHundredths(first).exceeds(count, perSecond)) {
        ++first;
    }
    noteReadingAwaited(ElapsedTime::fromSeconds(startSeconds).hundredths() + first);
    return false;
}

void Clock::noteReadingAwaited(std::int64_t hundredths) {
    // secondsSinceMidnight reads this many hundredths from this moment on.
    source_.noteDeadline(startMonotonic_ + static_cast<double>(hundredths) / 100.0 -
                         startOfDaySeconds_);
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
