/*
 * Checks a schedule that lays tones end to end on a clock counted in seconds. append takes the
 * current time and a length and gives the tone's start, or nothing when there is no room; pending
 * and secondsUntilPendingAtMost then look at the same queue from a later moment. Within each test
 * the times passed in never go back.
 */
#include "backends/web/tone_schedule.h"

#include <gtest/gtest.h>

namespace {

using platform::web::ToneSchedule;

TEST(ToneScheduleTest, TonesFollowOneAnotherAndEndInOrder) {
    ToneSchedule tones;
    EXPECT_DOUBLE_EQ(*tones.append(10.0, 0.03), 10.0);
    EXPECT_DOUBLE_EQ(*tones.append(10.01, 0.02), 10.03) << "starts when the one before ends";
    // The second tone ends at 10.03 + 0.02 = 10.05, so the third starts there and ends at 10.55.
    EXPECT_DOUBLE_EQ(*tones.append(10.01, 0.5), 10.05);
    EXPECT_EQ(tones.pending(10.01), 3);
    EXPECT_EQ(tones.pending(10.03), 2) << "a tone that has ended is no longer pending";
    EXPECT_EQ(tones.pending(10.55), 0);
    EXPECT_DOUBLE_EQ(*tones.append(20.0, 0.1), 20.0) << "after a silence a tone starts at once";
}

TEST(ToneScheduleTest, SaysHowLongUntilOnlySoManyArePending) {
    ToneSchedule tones;
    tones.append(0.0, 0.25);  // ends at 0.25
    tones.append(0.0, 0.25);  // 0.5
    tones.append(0.0, 0.25);  // 0.75
    // None are pending once the last ends, 0.75 - 0.1; two are left once the first ends, 0.25 -
    // 0.1.
    EXPECT_DOUBLE_EQ(tones.secondsUntilPendingAtMost(0.1, 0), 0.65);
    EXPECT_DOUBLE_EQ(tones.secondsUntilPendingAtMost(0.1, 2), 0.15);
    EXPECT_DOUBLE_EQ(tones.secondsUntilPendingAtMost(0.1, 3), 0.0);
    EXPECT_DOUBLE_EQ(tones.secondsUntilPendingAtMost(0.6, 1), 0.0);
    EXPECT_DOUBLE_EQ(tones.secondsUntilPendingAtMost(0.6, 0), 0.15);
    EXPECT_DOUBLE_EQ(tones.secondsUntilPendingAtMost(0.6, -1), 0.15) << "no count below none";
}

TEST(ToneScheduleTest, DropsTonesPastItsCapacity) {
    ToneSchedule tones;
    for (std::size_t tone = 0; tone < ToneSchedule::kCapacity; ++tone) {
        ASSERT_TRUE(tones.append(0.0, 1.0).has_value());
    }
    EXPECT_FALSE(tones.append(0.0, 1.0).has_value());
    EXPECT_EQ(tones.pending(0.0), static_cast<int>(ToneSchedule::kCapacity));
    EXPECT_TRUE(tones.append(1.0, 1.0).has_value()) << "room again once a tone has ended";
}

}  // namespace
