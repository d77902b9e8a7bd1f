#pragma once
// Clock: seconds since midnight with hundredths. The time of day is read once; from then on a
// monotonic source carries it, so the value never jumps back: it passes 86400 at midnight
// instead of restarting at 0, and a change of the system time does not move it.

#include <compare>
#include <cstdint>

namespace platform {

class ElapsedTime;

class TimeSource {
  public:
    virtual ~TimeSource() = default;
    // Seconds on a clock that only goes forward, from any origin.
    virtual double monotonicSeconds() = 0;
    // The game compared the time with a moment still to come, at monotonicSeconds' `seconds`:
    // until then the comparison gives the same answer. A source whose polls rest may rest
    // until that moment, instead of waking at every step of the clock. Made again at every
    // pass of a loop that waits; nothing by default.
    virtual void noteDeadline(double seconds) { static_cast<void>(seconds); }
};

class Clock {
  public:
    Clock(TimeSource& source, double startSecondsSinceMidnight);

    // Seconds since midnight of the day the program started, in hundredths.
    double secondsSinceMidnight();

    // Whether the time from the reading startSeconds to the reading nowSeconds is more than
    // `limit`. Every comparison of the time that the game waits on is made here, so that the
    // time source learns when its answer turns.
    bool exceeded(double startSeconds, double nowSeconds, ElapsedTime limit);
    // Whether it is more than count / perSecond seconds (see ElapsedTime::exceeds).
    bool exceeded(double startSeconds, double nowSeconds, double count, double perSecond);

  private:
    // Tells the source when the clock first reads this many hundredths.
    void noteReadingAwaited(std::int64_t hundredths);

    TimeSource& source_;
    double startOfDaySeconds_ = 0;
    double startMonotonic_ = 0;
};

// A span of time on the clock, in its whole hundredths of a second. A reading held in seconds is
// a binary fraction, so the difference of two readings taken as seconds is not always the
// hundredths it stands for (43200.40 - 43200.10 comes out a hair above 0.3), and a comparison
// with 0.3 s or 99 s falls on the wrong side of it. Every elapsed time that the game compares or
// shows is taken here, between two readings, and compared in whole hundredths.
class ElapsedTime {
  public:
    constexpr ElapsedTime() = default;
    static constexpr ElapsedTime fromHundredths(std::int64_t hundredths) {
        return ElapsedTime(hundredths);
    }
    // The whole hundredths that a time in seconds stands for: a clock reading, or a sum of
    // elapsed times kept in seconds. Such a time in hundredths lies within far less than half a
    // hundredth of a whole number, so it is rounded to the nearest by adding a half and cutting
    // off the fraction, which costs no call in the game's tightest loops.
    static constexpr ElapsedTime fromSeconds(double seconds) {
        const double hundredths = seconds * 100;
        return ElapsedTime(hundredths >= 0 ? static_cast<std::int64_t>(hundredths + 0.5)
                                           : -static_cast<std::int64_t>(0.5 - hundredths));
    }
    // From the reading at the start to a later one.
    static constexpr ElapsedTime between(double startSeconds, double nowSeconds) {
        return fromHundredths(fromSeconds(nowSeconds).hundredths_ -
                              fromSeconds(startSeconds).hundredths_);
    }

    constexpr std::int64_t hundredths() const { return hundredths_; }
    // The nearest number of seconds, for the screen and for figures computed from it.
    constexpr double seconds() const { return static_cast<double>(hundredths_) / 100; }

    // Whether this is more than count / perSecond seconds, compared exactly: the rival's next
    // character is due after more than rivalPos / rivalDivisor seconds, which is no whole number
    // of hundredths at 3 characters a second. For whole counts and a positive rate.
    constexpr bool exceeds(double count, double perSecond) const {
        return static_cast<double>(hundredths_) * perSecond > count * 100;
    }

    constexpr ElapsedTime operator+(ElapsedTime other) const {
        return ElapsedTime(hundredths_ + other.hundredths_);
    }
    friend constexpr auto operator<=>(ElapsedTime, ElapsedTime) = default;

  private:
    constexpr explicit ElapsedTime(std::int64_t hundredths) : hundredths_(hundredths) {}
    std::int64_t hundredths_ = 0;
};

// The local time of day now, in seconds since midnight.
double localSecondsSinceMidnight();

}  // namespace platform
