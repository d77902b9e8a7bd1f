#include "backends/common/rest_policy.h"

#include <algorithm>
#include <utility>

namespace platform {

void RestPolicy::noteDeadline(double seconds) {
    deadline_ = std::min(deadline_, seconds);
}

double RestPolicy::restUntil(double nowSeconds, bool newPicture, bool lastPollWasEmpty,
                             const KeyBuffer& keys) {
    // A moment already past tells nothing: the comparison's answer will not change again.
    const double deadline = std::exchange(deadline_, kUntilEvent);
    if (newPicture || !lastPollWasEmpty || !keys.empty()) {
        idlePolls_ = 0;
        return nowSeconds;
    }
    if (deadline > nowSeconds && deadline != kUntilEvent) {
        // The polls after the wait for the moment may be a drain's.
        idlePolls_ = 0;
        return deadline;
    }
    if (idlePolls_ < kFullSpeedPolls) {
        ++idlePolls_;
        return nowSeconds;
    }
    return kUntilEvent;
}

}  // namespace platform
