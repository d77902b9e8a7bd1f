#pragma once
// Clock: seconds since midnight with hundredths. The time of day is read once; from then on a
// monotonic source carries it, so the value never jumps back: it passes 86400 at midnight
// instead of restarting at 0, and a change of the system time does not move it.

namespace platform {

class TimeSource {
  public:
    virtual ~TimeSource() = default;
    // Seconds on a clock that only goes forward, from any origin.
    virtual double monotonicSeconds() = 0;
};

class Clock {
  public:
    Clock(TimeSource& source, double startSecondsSinceMidnight);

    // Seconds since midnight of the day the program started, in hundredths.
    double secondsSinceMidnight();

  private:
    TimeSource& source_;
    double startOfDaySeconds_ = 0;
    double startMonotonic_ = 0;
};

// The local time of day now, in seconds since midnight.
double localSecondsSinceMidnight();

}  // namespace platform
