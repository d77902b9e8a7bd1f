/*
 * Turns the time, the signs of activity and the clock reads since the last poll into the longest
 * rest a poll may take.
 */
#include "platform/shared/rest_policy.h"

#include <cmath>
#include <utility>

namespace platform {

void RestPolicy::followClock(double nowSeconds, double startSecondsSinceMidnight) {
    // The clock reads start + (t - now); it steps where that is a whole number of hundredths.
    clockStepOriginSeconds_ = std::fmod(nowSeconds - startSecondsSinceMidnight, kClockStepSeconds);
}

double RestPolicy::restSeconds(double nowSeconds, bool busy, bool clockRead) {
    if (busy) {
        idlePolls_ = 0;
        idleSinceSeconds_ = nowSeconds;
        return 0;
    }
    // The count stops at the limit, so it cannot overflow however long the game idles.
    if (idlePolls_ < kFullSpeedPolls) {
        ++idlePolls_;
        return 0;
    }
    if (!clockRead) {
        return kUntilEvent;
    }
    const int steps = nowSeconds - idleSinceSeconds_ < kEveryStepForSeconds ? 1 : kStepsPerLongRest;
    // With origin 0 and time 5.003, 500 steps are done; one step more gives 5.01 and a rest of
    // 0.0071 s, five give 0.0471 s. Rounding down also suits a negative origin.
    const double stepsDone = std::floor((nowSeconds - clockStepOriginSeconds_) / kClockStepSeconds);
    const double nextStep = clockStepOriginSeconds_ + (stepsDone + steps) * kClockStepSeconds;
    return nextStep - nowSeconds + kPastClockStepSeconds;
}

double RestPolicy::restAtPoll(double nowSeconds, bool newPicture, bool lastPollWasEmpty,
                              const KeyBuffer& keys) {
    const bool busy = newPicture || !lastPollWasEmpty || !keys.empty();
    // Reading the flag clears it, even on a busy poll, so a clock read counts for one poll only.
    return restSeconds(nowSeconds, busy, std::exchange(clockRead_, false));
}

}  // namespace platform
