/*
 * Stores only the end times of tones; starts, counts and waits are derived from them. Each public
 * call first drops the ends that have passed, so the times given should not run backwards.
 */
#include "backends/web/tone_schedule.h"

#include <algorithm>

namespace platform::web {

void ToneSchedule::forgetEnded(double nowSeconds) {
    while (!ends_.empty() && ends_.front() <= nowSeconds) {
        ends_.pop_front();
    }
}

std::optional<double> ToneSchedule::append(double nowSeconds, double durationSeconds) {
    forgetEnded(nowSeconds);
    if (ends_.size() == kCapacity) {
        return std::nullopt;
    }
    const double start = ends_.empty() ? nowSeconds : ends_.back();
    // A negative duration counts as zero, which keeps the ends in ascending order, as forgetEnded
    // needs.
    ends_.push_back(start + std::max(durationSeconds, 0.0));
    return start;
}

int ToneSchedule::pending(double nowSeconds) {
    forgetEnded(nowSeconds);
    return static_cast<int>(ends_.size());
}

double ToneSchedule::secondsUntilPendingAtMost(double nowSeconds, int count) {
    // With 5 tones pending and a count of 2, the index is 5 - 2 - 1 = 2: once the third tone ends,
    // two remain. A negative count is taken as 0, which keeps the index inside the queue.
    const int now = pending(nowSeconds);
    if (now <= std::max(count, 0)) {
        return 0;
    }
    // The tone whose end leaves `count` pending behind it.
    return ends_[static_cast<std::size_t>(now - std::max(count, 0) - 1)] - nowSeconds;
}

}  // namespace platform::web
