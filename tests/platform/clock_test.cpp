/*
 * Drives a clock from a time source that moves only when a test changes it, so every expected
 * reading is exact, and runs seeded random sources against each other.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/random.h"

namespace platform {
namespace {

// Starts at 1000 rather than 0, so the clock has to count from the reading at its construction:
// noon plus the time elapsed since.
class SettableTime : public TimeSource {
  public:
    double monotonicSeconds() override { return seconds; }
    double seconds = 1000.0;
};

TEST(Clock, CountsHundredthsFromTheTimeOfDay) {
    SettableTime time;
    Clock clock(time, 12 * 3600.0);
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 43200.0);
    time.seconds += 0.3;
    EXPECT_NEAR(clock.secondsSinceMidnight(), 43200.30, 1e-9);
    time.seconds += 0.0049;
    EXPECT_NEAR(clock.secondsSinceMidnight(), 43200.30, 1e-9);  // hundredths, not rounded up
}

// 86399.5 plus one second reads 86400.5, so differences stay right across midnight; a restart at 0
// would make this one -86399.
TEST(Clock, GoesOnPastMidnightInsteadOfRestarting) {
    SettableTime time;
    Clock clock(time, 86399.5);
    const double before = clock.secondsSinceMidnight();
    time.seconds += 1.0;
    const double after = clock.secondsSinceMidnight();
    EXPECT_NEAR(after - before, 1.0, 1e-9);
    EXPECT_GT(after, 86400.0);
}

TEST(Random, StaysInTheUnitIntervalAndRepeatsForTheSameSeed) {
    RandomSource first;
    RandomSource second;
    first.seed(43200.25);
    second.seed(43200.25);
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const float value = first.next();
        ASSERT_EQ(value, second.next());
        ASSERT_GE(value, 0.0F);
        ASSERT_LT(value, 1.0F);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.001F);
    EXPECT_GT(highest, 0.999F);
    RandomSource other;
    other.seed(43200.26);
    // Seeded again because it has already drawn 100000 numbers; the first draws of seeds a
    // hundredth apart are compared.
    first.seed(43200.25);
    EXPECT_NE(first.next(), other.next());
}

}  // namespace
}  // namespace platform
