#include "backends/headless/machine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fatal.h"
#include "platform/screen.h"

namespace {

// The machine of a replay, wired as the game sees it: a screen, a keyboard and a clock.
class ReplayMachineTest : public ::testing::Test {
  protected:
    void load(std::string_view scriptText) {
        script_ = platform::headless::parseScript(scriptText);
        machine_.emplace(script_, screen_);
        input_.emplace(*machine_);
        machine_->attachKeyBuffer(input_->buffer());
    }

    // Polls until a key comes; gives the time of the poll that took it, in microseconds.
    std::int64_t timeOfKey() {
        while (input_->poll().empty()) {
        }
        return machine_->nowMicroseconds();
    }

    platform::headless::Script script_;
    platform::ScreenDevice screen_;
    std::optional<platform::headless::ReplayMachine> machine_;
    std::optional<platform::InputDevice> input_;
};

// Polls come every 10 microseconds; over a wait with nothing to do the clock jumps, and the
// key still comes to the poll at or after its time that a machine polling all along would make.
TEST_F(ReplayMachineTest, AKeyComesToTheFirstPollAtOrAfterItsTime) {
    struct Case {
        const char* gap;
        std::int64_t takenAt;
    };
    const Case kCases[] = {
        {"0", 10},  // due at once: the first poll, at 10 microseconds, has it
        {"0.00001", 10},  {"0.000011", 20},      {"0.00005", 50},    {"0.000055", 60},
        {"0.1", 100'000}, {"0.123456", 123'460}, {"30", 30'000'000}, {"0.01001", 10'010},
    };
    for (const Case& testCase : kCases) {
        load(std::string("gap ") + testCase.gap + "\nkey a");
        EXPECT_EQ(timeOfKey(), testCase.takenAt) << "gap " << testCase.gap;
    }
}

// A loop that waits for a moment sees the clock's new reading at the first poll that shows
// it, as if every poll had been made, after no more than a few polls.
TEST_F(ReplayMachineTest, AWaitForAMomentEndsAtTheFirstPollThatShowsIt) {
    load("gap 100\nkey a");
    platform::Clock clock(*machine_, 12 * 3600 + 0.004567);
    const double start = clock.secondsSinceMidnight();
    int polls = 0;
    double now = start;
    while (!clock.exceeded(start, now, platform::ElapsedTime::fromHundredths(30))) {
        input_->poll();
        ++polls;
        now = clock.secondsSinceMidnight();
    }
    // 12:00:00.00 at the start; 12:00:00.31 is shown from 0.305433 s on, at the poll of
    // 0.30544 s.
    EXPECT_EQ(machine_->nowMicroseconds(), 305'440);
    EXPECT_LE(polls, 4) << "polls made instead of jumps";
}

TEST_F(ReplayMachineTest, AThousandPollsTakeOneHundredthOfASecond) {
    load("");
    platform::Clock clock(*machine_, 12 * 3600);
    for (int poll = 0; poll < 1000; ++poll) {
        input_->poll();
    }
    EXPECT_EQ(machine_->nowMicroseconds(), 10'000);
    EXPECT_DOUBLE_EQ(machine_->monotonicSeconds(), 0.01);
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 12 * 3600 + 0.01);
}

TEST_F(ReplayMachineTest, AFullBufferDropsTheSixteenthKey) {
    load("gap 0\ntext abcdefghijklmnop\nwait 1\nkey q");
    std::string typed;
    for (int poll = 0; poll < 100; ++poll) {
        typed += input_->poll();
    }
    EXPECT_EQ(typed, "abcdefghijklmno");
    // Once the buffer has been read there is room again: "q" is not dropped.
    std::string key;
    while (key.empty()) {
        key = input_->poll();
    }
    EXPECT_EQ(key, "q");
    EXPECT_EQ(machine_->nowMicroseconds(), 1'000'000);
}

TEST_F(ReplayMachineTest, AShotShowsTheScreenAsTheGameLeftItAtThatTime) {
    load("wait 0.001\nshot first.png\nwait 0.001\nshot second.png");
    screen_.setMode(platform::ScreenMode::Mode13);
    screen_.setPixel(5, 6, 4);
    screen_.locate(3, 2);
    screen_.print("HOLA", platform::LineEnd::NewLine);
    while (machine_->nowMicroseconds() < 1'000) {
        input_->poll();
    }
    screen_.setMode(platform::ScreenMode::Mode12);
    screen_.setPixel(600, 470, 14);
    while (machine_->nowMicroseconds() < 2'000) {
        input_->poll();
    }

    const std::vector<platform::headless::Shot>& shots = machine_->shots();
    ASSERT_EQ(shots.size(), 2U);
    const platform::headless::Shot& first = shots[0];
    EXPECT_EQ(first.file, "first.png");
    EXPECT_EQ(first.mode, platform::ScreenMode::Mode13);
    ASSERT_EQ(first.width * first.height, 320 * 200);
    ASSERT_EQ(first.pixels.size(), 320U * 200U);
    EXPECT_EQ(first.pixel(5, 6), 4);
    ASSERT_EQ(first.rows.size(), 25U);
    EXPECT_EQ(first.rows[2].substr(1, 4), "HOLA");
    const platform::headless::Shot& second = shots[1];
    EXPECT_EQ(second.mode, platform::ScreenMode::Mode12);
    ASSERT_EQ(second.pixels.size(), 640U * 480U);
    EXPECT_EQ(second.pixel(600, 470), 14);
    EXPECT_EQ(second.rows.size(), 30U);
}

TEST_F(ReplayMachineTest, TonesFollowOneAnotherOnTheTimeline) {
    load("");
    machine_->enqueue(50, 0.5);
    machine_->enqueue(200, 0.25);
    EXPECT_EQ(machine_->pendingTones(), 2);
    machine_->waitUntilPendingAtMost(1);
    EXPECT_EQ(machine_->nowMicroseconds(), 500'000);
    EXPECT_EQ(machine_->pendingTones(), 1);
    machine_->waitUntilPendingAtMost(0);
    EXPECT_EQ(machine_->nowMicroseconds(), 750'000);
    EXPECT_EQ(machine_->pendingTones(), 0);

    // After a silence the next tone starts when it is queued, not when the last one ended.
    for (int poll = 0; poll < 100; ++poll) {
        input_->poll();
    }
    machine_->enqueue(50, 0.001);
    machine_->waitUntilPendingAtMost(0);
    EXPECT_EQ(machine_->nowMicroseconds(), 750'000 + 1'000 + 1'000);
}

TEST_F(ReplayMachineTest, KeysAndShotsStillArriveWhileATonePlaysOut) {
    load("gap 0.2\nkey a\nshot during.png\nkey b");
    machine_->enqueue(50, 1.0);
    machine_->waitUntilPendingAtMost(0);
    EXPECT_EQ(machine_->nowMicroseconds(), 1'000'000);
    ASSERT_EQ(machine_->shots().size(), 1U);
    EXPECT_EQ(input_->poll(), "a");
    EXPECT_EQ(input_->poll(), "b");
}

TEST_F(ReplayMachineTest, GivesUpOneHundredAndTwentySecondsAfterTheScript) {
    load("key a\nwait 0.9");
    try {
        for (;;) {
            input_->poll();
        }
    } catch (const platform::ProgramExit& exit) {
        EXPECT_EQ(exit.status, platform::headless::kReplayTimeoutStatus);
    }
    // The first poll past 121 s.
    EXPECT_EQ(machine_->nowMicroseconds(), 121'000'010);
}

TEST_F(ReplayMachineTest, GivesUpDuringAToneThatOutlastsTheTimeout) {
    load("");
    machine_->enqueue(50, 500);
    EXPECT_THROW(machine_->waitUntilPendingAtMost(0), platform::ProgramExit);
    EXPECT_EQ(machine_->nowMicroseconds(), 120'000'001);
}

TEST_F(ReplayMachineTest, LogLinesCarryTheVirtualTime) {
    load("");
    platform::SoundDevice sound(*machine_, &*machine_);
    platform::Shell shell(*machine_, &*machine_);
    machine_->enqueue(0, 3.215);
    machine_->waitUntilPendingAtMost(0);
    sound.tone(50, 0.5);
    machine_->waitUntilPendingAtMost(0);  // 0.5 ticks of 1/18.2 s: 27473 microseconds
    machine_->record("play mba64");
    for (int poll = 0; poll < 3; ++poll) {
        input_->poll();
    }
    shell.run("cls");
    EXPECT_EQ(machine_->log(),
              "3.21500 tone 50 0.5\n"
              "3.24247 play mba64\n"
              "3.24250 shell cls\n");
}

}  // namespace
