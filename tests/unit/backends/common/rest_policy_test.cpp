// The rests a waiting game takes between its polls, on a fake clock: first the policy's own
// answers, then the game's real waits polled through a window system that rests as the policy
// says and wakes for a key the moment it arrives, as the SDL backend does.

#include "backends/common/rest_policy.h"
#include "backends/posix/disk_files.h"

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

constexpr double kStep = 0.01;  // of the clock

// Polls the policy `count` times at one poll a microsecond from `start`, all idle; gives where
// the last one may rest until.
double idlePolls(RestPolicy& policy, double start, int count) {
    double until = 0;
    for (int poll = 0; poll < count; ++poll) {
        until = policy.restUntil(start + poll * 1e-6, false, true, {});
    }
    return until;
}

double busyPoll(RestPolicy& policy, double now) {
    return policy.restUntil(now, true, true, {});
}

TEST(RestPolicyTest, NoRestWhileBusyNorForAsManyIdlePollsAsADrainMakes) {
    RestPolicy policy;
    EXPECT_EQ(busyPoll(policy, 0), 0);
    EXPECT_LE(idlePolls(policy, 0, RestPolicy::kFullSpeedPolls), 0.001);
    EXPECT_EQ(policy.restUntil(0.01, false, true, {}), RestPolicy::kUntilEvent);
    // Anything the game does starts the count again: a picture, a key found, a key waiting.
    KeyBuffer waiting;
    waiting.push("a");
    for (const auto& [picture, empty, keys] : {std::tuple{true, true, KeyBuffer{}},
                                               {false, false, KeyBuffer{}},
                                               {false, true, waiting}}) {
        EXPECT_EQ(policy.restUntil(0.02, picture, empty, keys), 0.02);
        EXPECT_LE(idlePolls(policy, 0.02, RestPolicy::kFullSpeedPolls), 0.021);
        EXPECT_EQ(policy.restUntil(0.03, false, true, {}), RestPolicy::kUntilEvent);
    }
}

// The drain is where a turn given to the host would let keys in only to throw them away: it
// lasts from the game's last work to the first rest, and no longer.
TEST(RestPolicyTest, DrainingFromTheLastWorkToTheFirstRest) {
    RestPolicy policy;
    busyPoll(policy, 0);
    EXPECT_TRUE(policy.draining());
    idlePolls(policy, 0, RestPolicy::kFullSpeedPolls - 1);
    EXPECT_TRUE(policy.draining());
    EXPECT_EQ(policy.restUntil(0.01, false, true, {}), 0.01);
    EXPECT_FALSE(policy.draining());
    EXPECT_EQ(policy.restUntil(0.01, false, true, {}), RestPolicy::kUntilEvent);
    EXPECT_FALSE(policy.draining());
    busyPoll(policy, 0.02);
    EXPECT_TRUE(policy.draining());
}

TEST(RestPolicyTest, ALoopThatWaitsForNoMomentRestsUntilTheNextEvent) {
    RestPolicy policy;
    busyPoll(policy, 0);
    idlePolls(policy, 0, RestPolicy::kFullSpeedPolls);
    EXPECT_EQ(policy.restUntil(0.5, false, true, {}), RestPolicy::kUntilEvent);
    // A moment already past changes nothing any more.
    policy.noteDeadline(0.4);
    EXPECT_EQ(policy.restUntil(3600, false, true, {}), RestPolicy::kUntilEvent);
}

// A loop that waits for a moment rests until it from its first idle poll, with no full-speed
// polls first (it is no drain), until the earliest moment noted since the poll before; the
// polls after it are counted afresh, since a drain may follow.
TEST(RestPolicyTest, ALoopThatWaitsForAMomentRestsUntilIt) {
    RestPolicy policy;
    busyPoll(policy, 10);
    policy.noteDeadline(10.31);
    policy.noteDeadline(99.0);
    EXPECT_EQ(policy.restUntil(10.000001, false, true, {}), 10.31);
    // Noted afresh at each pass; forgotten by the poll after.
    policy.noteDeadline(10.31);
    EXPECT_EQ(policy.restUntil(10.2, false, true, {}), 10.31);
    EXPECT_TRUE(policy.draining());
    EXPECT_LE(idlePolls(policy, 10.31, RestPolicy::kFullSpeedPolls), 10.32);
    EXPECT_EQ(policy.restUntil(10.32, false, true, {}), RestPolicy::kUntilEvent);
    // Busy comes first: the picture drawn is seen before any rest.
    policy.noteDeadline(20);
    EXPECT_EQ(busyPoll(policy, 11), 11);
}

// The moment the clock notes is the first at which the comparison turns, wherever the clock's
// hundredths fall: just before it the clock reads one hundredth too few.
TEST(ClockDeadlineTest, NotesTheFirstMomentTheComparisonTurns) {
    class Source : public TimeSource {
      public:
        double monotonicSeconds() override { return now; }
        void noteDeadline(double seconds) override { deadlines.push_back(seconds); }
        double now = 0;
        std::vector<double> deadlines;
    };
    struct Case {
        double startOfDay;
        double startAt;  // when the wait's start is read
        int limitHundredths;
        double count, perSecond;  // the rival's: 0 for a limit in hundredths
    };
    const Case cases[] = {
        {43200.0037, 1.0, 30, 0, 0},   {86399.995, 0.0, 9900, 0, 0}, {0.001, 5.55, 30, 0, 0},
        {43200.0037, 1.0, 0, 1, 3},    {43200.0, 2.0, 0, 7, 3},      {1.2345, 0.3, 0, 12, 1.5},
        {43200.0091, 0.02, 0, 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "start of day " << c.startOfDay << ", limit " << c.limitHundredths << ", "
                     << c.count << " / " << c.perSecond);
        Source source;
        Clock clock(source, c.startOfDay);
        source.now = c.startAt;
        const double start = clock.secondsSinceMidnight();
        const auto exceeded = [&] {
            const double now = clock.secondsSinceMidnight();
            return c.perSecond == 0
                       ? clock.exceeded(start, now, ElapsedTime::fromHundredths(c.limitHundredths))
                       : clock.exceeded(start, now, c.count, c.perSecond);
        };
        ASSERT_FALSE(exceeded());
        ASSERT_EQ(source.deadlines.size(), 1U);
        const double deadline = source.deadlines[0];
        EXPECT_GT(deadline, c.startAt);
        source.now = deadline - 1e-7;
        EXPECT_FALSE(exceeded());
        source.now = deadline;
        const std::size_t noted = source.deadlines.size();
        EXPECT_TRUE(exceeded());
        EXPECT_EQ(source.deadlines.size(), noted) << "an answer that no longer turns";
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

    void pumpEvents(KeyBuffer& keys, bool lastPollWasEmpty) override {
        const bool newPicture = screen_.generation() != seenGeneration_;
        seenGeneration_ = screen_.generation();
        now_ += kPollSeconds;
        if (now_ > kGiveUpSeconds) {
            throw std::runtime_error("the game waits for a key that never comes");
        }
        pollTimes_.push_back(now_);
        deliver(keys);
        const double end = policy_.restUntil(now_, newPicture, lastPollWasEmpty, keys);
        if (end > now_) {
            now_ = arrivals_.empty() ? end : std::min(end, std::max(now_, arrivals_[0].at));
            deliver(keys);
        }
    }
    double monotonicSeconds() override { return now_; }
    void noteDeadline(double seconds) override { policy_.noteDeadline(seconds); }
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
};

class NoTerminal : public Terminal {
  public:
    void clear() override {}
};

// The game's platform on the fake window, the clock made at poll time 0 at a time of day.
class RestingGameTest : public testing::Test {
  protected:
    explicit RestingGameTest(double startOfDay = 43200.0037) : startOfDay_(startOfDay) {}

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

// The pause ends at the first poll at which the clock reads more than 0.3 s after its start,
// wherever the clock's hundredths fall, and rests all the way there instead of polling.
TEST_F(RestingGameTest, PauseEndsTheMomentTheClockShowsMoreThanAThirdOfASecond) {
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
        const std::size_t firstPoll = window_.pollTimes().size();
        game::pauseDiscardingKeys(start, now, key, platform_);
        SCOPED_TRACE(testing::Message() << "phase " << phase);
        // The first reading more than 0.3 s after the start is 31 hundredths after it; the
        // clock (made at fake time 0) first shows it at this moment.
        EXPECT_EQ(std::llround(now * 100) - std::llround(start * 100), 31);
        const double shown = static_cast<double>(std::llround(now * 100)) / 100 - startOfDay_;
        EXPECT_NEAR(window_.now(), shown, 2 * FakeWindow::kPollSeconds);
        EXPECT_LE(window_.pollTimes().size() - firstPoll, 4U);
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
