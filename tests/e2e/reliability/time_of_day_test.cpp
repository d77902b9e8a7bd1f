// The time of day does not matter to the game. A whole challenge whose clock passes midnight in
// the middle of a phrase shows every screen and writes "res.dat" exactly as the same challenge
// at noon: the phrase timing, the statistics, the totals and the score. And the clock reads
// the system's time of day once, at the start: a change of the system time afterwards (here a
// change of time zone, as the system sees one) does not move it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "support/challenge_script.h"
#include "support/clock_line.h"
#include "support/replay_support.h"

namespace reliability_test {
namespace {

constexpr char kFileName[] = "res.dat";
constexpr double kDay = 86400;

struct ChallengeRun {
    platform::headless::ReplayResult result;
    std::string file;
};

ChallengeRun runChallenge(const std::string& script) {
    const test_support::TempFolder folder;
    ChallengeRun run{test_support::runScript(script, folder.path(), false), {}};
    run.file = folder.read(kFileName);
    return run;
}

TEST(TimeOfDay, ChallengeAcrossMidnightIsTheSameAsAtNoon) {
    const std::string challenge = challenge_script::challengeScript({});
    // Midnight comes with the middle key of the script, the 16th phrase being typed.
    const platform::headless::Script parsed = platform::headless::parseScript(challenge);
    const std::int64_t middleKey = parsed.events[parsed.events.size() / 2].atMicroseconds;
    const long start = std::lround(kDay * 100) - middleKey / 10'000;

    const ChallengeRun noon = runChallenge(clockLine(12 * 360000) + challenge);
    const ChallengeRun midnight = runChallenge(clockLine(start) + challenge);
    ASSERT_EQ(noon.result.exitStatus, 0);
    EXPECT_EQ(midnight.result.exitStatus, 0);
    ASSERT_EQ(midnight.result.shots.size(), noon.result.shots.size());
    for (std::size_t shot = 0; shot < noon.result.shots.size(); ++shot) {
        EXPECT_EQ(midnight.result.shots[shot].rows, noon.result.shots[shot].rows)
            << noon.result.shots[shot].file;
        EXPECT_EQ(midnight.result.shots[shot].pixels, noon.result.shots[shot].pixels)
            << noon.result.shots[shot].file;
    }
    EXPECT_EQ(midnight.result.log, noon.result.log);
    EXPECT_EQ(midnight.file, noon.file);
}

// Sets the time zone for this process, as a change of the system time shows to it, and puts
// the old one back at the end.
class TimeZone {
  public:
    TimeZone() {
        if (const char* zone = std::getenv("TZ")) {
            saved_ = zone;
        }
    }
    ~TimeZone() {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    void set(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

  private:
    std::optional<std::string> saved_;
};

class SettableTime : public platform::TimeSource {
  public:
    double monotonicSeconds() override { return seconds; }
    double seconds = 500;
};

TEST(TimeOfDay, ClockIgnoresAChangeOfTheSystemTimeAfterItsStart) {
    TimeZone zone;
    zone.set("UTC0");
    SettableTime monotonic;
    const double start = platform::localSecondsSinceMidnight();
    platform::Clock clock(monotonic, start);
    const double first = clock.secondsSinceMidnight();

    // The system's time of day moves on by five hours at once...
    zone.set("UTC-5");
    const double jumped = platform::localSecondsSinceMidnight();
    EXPECT_NEAR(std::fmod(jumped - start + kDay, kDay), 5 * 3600, 60)
        << "the change of time zone must show in the time of day";
    // ...and the game's clock moves on only by the time that passed.
    monotonic.seconds += 1.25;
    EXPECT_NEAR(clock.secondsSinceMidnight() - first, 1.25, 0.011);
}

}  // namespace
}  // namespace reliability_test
