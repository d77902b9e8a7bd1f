#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/random.h"

namespace platform {
namespace {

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

TEST(Clock, GoesOnPastMidnightInsteadOfRestarting) {
    SettableTime time;
    Clock clock(time, 86399.5);
    const double before = clock.secondsSinceMidnight();
    time.seconds += 1.0;
    const double after = clock.secondsSinceMidnight();
    EXPECT_NEAR(after - before, 1.0, 1e-9);
    EXPECT_GT(after, 86400.0);
}

// Every hundredth of the day as the start, and the readings taken from the clock as the game
// takes them: 0.3 s is not more than 0.3 s, 99 s is not more than 99 s, the rival's k-th
// character is not due at exactly k / rate seconds, and one hundredth more is more each time.
// The spans end past midnight for the last starts of the day, where the clock goes on past 86400.
TEST(ElapsedTime, ExactFromEveryHundredthOfTheDay) {
    constexpr std::int64_t kHundredthsPerDay = 24 * 60 * 60 * 100;
    constexpr auto kPause = ElapsedTime::fromHundredths(30);
    constexpr auto kLimit = ElapsedTime::fromHundredths(9900);
    SettableTime time;
    std::int64_t wrongStarts = 0;
    std::int64_t firstWrong = -1;
    for (std::int64_t start = 0; start < kHundredthsPerDay; ++start) {
        time.seconds = 1000;
        Clock clock(time, static_cast<double>(start) / 100);
        const double startReading = clock.secondsSinceMidnight();
        // The elapsed time when the monotonic source has moved on by this much.
        const auto after = [&](double seconds) {
            time.seconds = 1000 + seconds;
            return ElapsedTime::between(startReading, clock.secondsSinceMidnight());
        };
        const ElapsedTime pause = after(0.30);
        const ElapsedTime pauseOver = after(0.31);
        const ElapsedTime half = after(0.50);
        const ElapsedTime halfOver = after(0.51);
        const ElapsedTime second = after(1.00);
        const ElapsedTime secondOver = after(1.01);
        const ElapsedTime limit = after(99.00);
        const ElapsedTime limitOver = after(99.01);
        const bool pauseRight =
            pause.hundredths() == 30 && pause <= kPause && !(pauseOver <= kPause);
        const bool limitRight =
            limitOver.hundredths() == 9901 && !(limit > kLimit) && limitOver > kLimit;
        // The rival's 4th character at 6 a second, its 4th at 3 a second, its 2nd at 1.
        const bool rivalRight = !half.exceeds(3, 6) && halfOver.exceeds(3, 6) &&
                                !second.exceeds(3, 3) && secondOver.exceeds(3, 3) &&
                                !second.exceeds(1, 1) && secondOver.exceeds(1, 1);
        if (!(pauseRight && limitRight && rivalRight)) {
            firstWrong = firstWrong < 0 ? start : firstWrong;
            ++wrongStarts;
        }
    }
    EXPECT_EQ(wrongStarts, 0) << "the first at " << firstWrong << " hundredths after midnight";
}

TEST(ElapsedTime, RivalRatesThatAreNoWholeHundredths) {
    // At 3 characters a second the 2nd is due after more than 1/3 s: at 0.34 s, not at 0.33 s.
    EXPECT_FALSE(ElapsedTime::fromHundredths(33).exceeds(1, 3));
    EXPECT_TRUE(ElapsedTime::fromHundredths(34).exceeds(1, 3));
    // The first character is due as soon as the clock has moved on from the start.
    EXPECT_FALSE(ElapsedTime::fromHundredths(0).exceeds(0, 6));
    EXPECT_TRUE(ElapsedTime::fromHundredths(1).exceeds(0, 6));
    // The last of the longest phrase at 6 a second: after more than 54 / 6 = 9 s.
    EXPECT_FALSE(ElapsedTime::fromHundredths(900).exceeds(54, 6));
    EXPECT_TRUE(ElapsedTime::fromHundredths(901).exceeds(54, 6));
}

// A sum of elapsed times kept in seconds gives back its exact hundredths, however many are added.
TEST(ElapsedTime, SumsKeptInSecondsStayWholeHundredths) {
    double total = 0;
    std::int64_t exact = 0;
    for (std::int64_t phrase = 1; phrase <= 32; ++phrase) {
        const auto elapsed = ElapsedTime::fromHundredths(phrase * 977 % 9901);
        total = (ElapsedTime::fromSeconds(total) + elapsed).seconds();
        exact += elapsed.hundredths();
        ASSERT_EQ(ElapsedTime::fromSeconds(total).hundredths(), exact);
    }
    EXPECT_EQ(total, static_cast<double>(exact) / 100);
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
    first.seed(43200.25);
    EXPECT_NE(first.next(), other.next());
}

}  // namespace
}  // namespace platform
