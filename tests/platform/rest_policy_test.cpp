// The rests a waiting game takes between its polls, on a fake clock: first the policy's own
// answers, then the game's real waits polled through a window system that rests as the policy
// says and wakes for a key the moment it arrives, as the SDL backend does.

#include "platform/shared/rest_policy.h"
#include "platform/posix/disk_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/waits.h"
#include "platform/platform.h"

namespace platform {
namespace {

constexpr double kStep = RestPolicy::kClockStepSeconds;

// Polls the policy `count` times at one poll a microsecond from `start`, all idle; gives the
// rest of the last one.
double idlePolls(RestPolicy& policy, double start, int count, bool clockRead) {
    double rest = 0;
    for (int poll = 0; poll < count; ++poll) {
        rest = policy.restSeconds(start + poll * 1e-6, false, clockRead);
    }
    return rest;
}

TEST(RestPolicyTest, NoRestWhileBusyNorForAsManyIdlePollsAsADrainMakes) {
    RestPolicy policy;
    EXPECT_EQ(policy.restSeconds(0, true, false), 0);
    EXPECT_EQ(idlePolls(policy, 0, RestPolicy::kFullSpeedPolls, false), 0);
    EXPECT_GT(policy.restSeconds(0.01, false, false), 0);
    // Anything the game does starts the count again.
    EXPECT_EQ(policy.restSeconds(0.02, true, false), 0);
    EXPECT_EQ(idlePolls(policy, 0.02, RestPolicy::kFullSpeedPolls, false), 0);
}

// The drain is where a turn given to the host would let keys in only to throw them away: it
// lasts from the game's last work to the first rest, and no longer.
TEST(RestPolicyTest, DrainingFromTheLastWorkToTheFirstRest) {
    RestPolicy policy;
    policy.restSeconds(0, true, false);
    EXPECT_TRUE(policy.draining());
    idlePolls(policy, 0, RestPolicy::kFullSpeedPolls - 1, false);
    EXPECT_TRUE(policy.draining());
    EXPECT_EQ(policy.restSeconds(0.01, false, false), 0);
    EXPECT_FALSE(policy.draining());
    EXPECT_GT(policy.restSeconds(0.01, false, false), 0);
    EXPECT_FALSE(policy.draining());
    policy.restSeconds(0.02, true, false);
    EXPECT_TRUE(policy.draining());
}

TEST(RestPolicyTest, ALoopThatOnlyPollsRestsUntilTheNextEvent) {
    RestPolicy policy;
    policy.restSeconds(0, true, false);
    idlePolls(policy, 0, RestPolicy::kFullSpeedPolls, false);
    EXPECT_EQ(policy.restSeconds(0.5, false, false), RestPolicy::kUntilEvent);
    EXPECT_EQ(policy.restSeconds(3600, false, false), RestPolicy::kUntilEvent);
}

// Wherever the clock's hundredths fall and whenever the poll comes, a loop that reads the clock
// wakes just after its next step; after two quiet seconds, after its fifth.
TEST(RestPolicyTest, ALoopThatReadsTheClockWakesJustAfterItsSteps) {
    struct Case {
        double startOfDay;  // the clock's reading when it is made, at poll time 0
        double idleFor;     // since the game last did anything
        int steps;          // of the clock the rest may span
    };
    const Case cases[] = {
        {43200.00, 0.0, 1},  {43200.004, 0.25, 1}, {43200.0099, 1.9, 1},
        {86399.997, 0.7, 1}, {43200.006, 2.5, 5},  {1.2345678, 30, 5},
    };
    for (const Case& c : cases) {
        // Off the steps themselves, where the game's reading and the policy may round apart
        // (then a rest ends just after a step that has already shown, and the next one waits
        // for the step after).
        for (const double pollAt : {0.0003, 0.0042, 0.0098}) {
            RestPolicy policy;
            policy.followClock(0, c.startOfDay);
            policy.restSeconds(0, true, true);
            idlePolls(policy, 0, RestPolicy::kFullSpeedPolls, true);
            const double now = c.idleFor + pollAt;
            const double wake = now + policy.restSeconds(now, false, true);
            // The clock as the game reads it, in whole hundredths.
            const auto reading = [&](double t) {
                return std::floor((c.startOfDay + t) * 100 + 1e-6);
            };
            SCOPED_TRACE(testing::Message() << "start " << c.startOfDay << ", idle " << c.idleFor
                                            << ", poll at " << now);
            EXPECT_EQ(reading(wake) - reading(now), c.steps);
            EXPECT_EQ(reading(wake - 2 * RestPolicy::kPastClockStepSeconds), reading(wake) - 1);
        }
    }
}

// A window system on a fake clock, polled the way the SDL backend polls: every poll takes a
// microsecond and takes in the keys that have arrived; then it rests as the policy says, and a
// key that arrives meanwhile ends the rest when it arrives.
class FakeWindow : public EventSource, public TimeSource, public AudioOut {
  public:
    static constexpr double kPollSeconds = 1e-6;
    // A game still polling this late waits for a key that never comes: the test has failed.
    static constexpr double kGiveUpSeconds = 1000;

    explicit FakeWindow(const ScreenDevice& screen) : screen_(screen) {}

    void typeAt(double seconds, std::string key) { arrivals_.push_back({seconds, std::move(key)}); }
    void followClock(double startSecondsSinceMidnight) {
        policy_.followClock(now_, startSecondsSinceMidnight);
    }

    void pumpEvents(KeyBuffer& keys, bool lastPollWasEmpty) override {
        const bool newPicture = screen_.generation() != seenGeneration_;
        seenGeneration_ = screen_.generation();
        now_ += kPollSeconds;
        if (now_ > kGiveUpSeconds) {
            throw std::runtime_error("the game waits for a key that never comes");
        }
        pollTimes_.push_back(now_);
        deliver(keys);
        const bool busy = newPicture || !lastPollWasEmpty || !keys.empty();
        const double rest = policy_.restSeconds(now_, busy, std::exchange(clockRead_, false));
        if (rest > 0) {
            const double end = now_ + rest;
            now_ = arrivals_.empty() ? end : std::min(end, std::max(now_, arrivals_[0].at));
            deliver(keys);
        }
    }
    double monotonicSeconds() override {
        clockRead_ = true;
        return now_;
    }
    void enqueue(double, double) override {}
    int pendingTones() override { return 0; }
    void waitUntilPendingAtMost(int) override {}

    double now() const { return now_; }
    // When each poll so far began its rest, or would have.
    const std::vector<double>& pollTimes() const { return pollTimes_; }

  private:
    struct Arrival {
        double at;
        std::string key;
    };
    void deliver(KeyBuffer& keys) {
        while (!arrivals_.empty() && arrivals_[0].at <= now_) {
            keys.push(std::move(arrivals_[0].key));
            arrivals_.pop_front();
        }
    }

    const ScreenDevice& screen_;
    RestPolicy policy_;
    std::deque<Arrival> arrivals_;
    std::uint64_t seenGeneration_ = 0;
    double now_ = 0;
    std::vector<double> pollTimes_;
    bool clockRead_ = false;
};

class NoTerminal : public Terminal {
  public:
    void clear() override {}
};

// The game's platform on the fake window, the clock made at poll time 0 at a time of day.
class RestingGameTest : public testing::Test {
  protected:
    explicit RestingGameTest(double startOfDay = 43200.0037) : startOfDay_(startOfDay) {
        window_.followClock(startOfDay_);
    }

    // Seconds of fake time that `body` takes.
    template <typename Body>
    double timed(Body body) {
        const double start = window_.now();
        body();
        return window_.now() - start;
    }

    double startOfDay_;
    ScreenDevice screen_;
    FakeWindow window_{screen_};
    InputDevice input_{window_};
    SoundDevice sound_{window_, nullptr};
    Clock clock_{window_, startOfDay_};
    RandomSource random_;
    DiskFileStore store_;
    FileService files_{store_};
    NoTerminal terminal_;
    Shell shell_{terminal_, nullptr};
    Platform platform_{screen_, input_, sound_, clock_, random_, files_, shell_};
};

// The keys typed ahead, and one typed while the drain runs, are drained at full speed, well
// inside 5 ms, so none of them ends the wait; a key typed after the drain ends it the moment it
// comes, be it soon after or long after.
TEST_F(RestingGameTest, WaitDrainsTheTypedAheadKeysAtFullSpeedAndEndsAtTheFreshKey) {
    for (const double freshKeyAfter : {0.01, 2.0, 60.0}) {
        SCOPED_TRACE(testing::Message() << "fresh key after " << freshKeyAfter << " s");
        for (const char* key : {"a", "b", "\r", " ", "\xA4"}) {
            input_.buffer().push(key);
        }
        const double start = window_.now();
        const std::size_t firstPoll = window_.pollTimes().size();
        window_.typeAt(start + 0.0005, "c");
        window_.typeAt(start + freshKeyAfter, "x");
        screen_.print("prompt", LineEnd::NewLine);
        game::waitKeyClearScreen(platform_);
        EXPECT_TRUE(input_.buffer().empty());
        ASSERT_GT(window_.pollTimes().size(), firstPoll + 1000);
        EXPECT_LT(window_.pollTimes()[firstPoll + 999] - start, 0.002);
        EXPECT_NEAR(window_.now() - start, freshKeyAfter, 0.00001);
    }
}

TEST_F(RestingGameTest, PauseLastsFromJustOverAThirdOfASecondToOneClockStepMore) {
    for (const double phase : {0.0, 0.0021, 0.0049, 0.0077, 0.0099}) {
        // Start the pause at every phase of the clock's hundredths.
        const double startAt = std::ceil(window_.now() / kStep) * kStep + phase;
        window_.typeAt(startAt, "\x01");
        while (input_.poll().empty()) {
        }
        screen_.print("mode change", LineEnd::NewLine);
        double start = 0;
        double now = 0;
        std::string key;
        const double lasted = timed([&] { game::pauseDiscardingKeys(start, now, key, platform_); });
        SCOPED_TRACE(testing::Message() << "phase " << phase);
        // The first reading more than 0.3 s after the start is 31 hundredths after it, and it
        // comes more than 0.3 s after the start, at most one step of the clock later.
        EXPECT_EQ(std::llround(now * 100) - std::llround(start * 100), 31);
        EXPECT_GT(lasted, 0.3);
        EXPECT_LE(lasted, 0.3 + kStep + RestPolicy::kPastClockStepSeconds + 0.00001);
        EXPECT_EQ(key, "");
    }
}

// Keys typed into long rests, in a loop that only polls and in one that reads the clock, come
// out of the poll in the order typed, none lost, each the moment it arrives.
TEST_F(RestingGameTest, KeysTypedDuringRestsComeInOrderTheMomentTheyArrive) {
    const std::vector<std::pair<double, std::string>> typed = {
        {0.5, "q"},       {0.5, "w"},  {0.5003, "e"}, {3.1, "\xA0"},
        {3.1001, "\xA4"}, {9.75, " "}, {9.80, "\r"},  {12.0, "z"},
    };
    for (const bool readsTheClock : {false, true}) {
        SCOPED_TRACE(readsTheClock ? "reading the clock" : "polling only");
        const double start = window_.now();
        for (const auto& [at, key] : typed) {
            window_.typeAt(start + at, key);
        }
        for (const auto& [at, key] : typed) {
            std::string got;
            while ((got = input_.poll()).empty()) {
                if (readsTheClock) {
                    clock_.secondsSinceMidnight();
                }
            }
            EXPECT_EQ(got, key);
            EXPECT_NEAR(window_.now() - start, at, 0.00001) << "key typed at " << at;
        }
    }
}

}  // namespace
}  // namespace platform
