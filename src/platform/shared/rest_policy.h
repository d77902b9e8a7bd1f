#pragma once
// When a keyboard poll may rest. The game's loops poll without pause, and count on every poll
// being quick; a poll that finds nothing to do may rest instead, until the next input event or for
// a while at most, so that a waiting game costs almost no processor time. A rest ends at once
// when an event arrives, so no key waits for it; what it may delay is only what the game does
// by the clock, and the rests are chosen so that the game's waits stay as they are:
//
// - A wait's drain (1000 polls in a row that throw away the keys typed ahead) never rests:
//   rests begin only after more idle polls in a row than any drain makes.
// - A loop that reads the clock between its polls sees time only through the clock's
//   hundredths of a second, so its rests end just after one of the clock's steps, and the
//   loop sees the new reading as soon as a loop that never rested would. For the first two
//   seconds after the game last did anything, which covers the 0.3 s pause and the slowest
//   rival's second between two characters, every step is seen; later only every fifth, so
//   that the one thing left to happen, the 99-second limit of a phrase, shows at most 0.05 s
//   late.
// - A loop that only polls waits for a key and nothing else: it rests until the next event,
//   however long that takes, with no wake-ups of its own.

#include <limits>

#include "platform/input.h"
#include "platform/key_buffer.h"

namespace platform {

class RestPolicy {
  public:
    // As many as a wait's drain makes.
    static constexpr int kFullSpeedPolls = kKeyWaitDrainPolls;
    static constexpr double kClockStepSeconds = 0.01;
    // How long after the clock's step a rest ends, to be sure the new reading is there.
    static constexpr double kPastClockStepSeconds = 0.0001;
    static constexpr double kEveryStepForSeconds = 2.0;
    static constexpr int kStepsPerLongRest = 5;
    // The rest of a loop that does not read the clock: until the next event. A backend that
    // cannot wait for every event at once (a request to quit among them) bounds it itself.
    static constexpr double kUntilEvent = std::numeric_limits<double>::infinity();

    // The game's clock is made now, at the poll's time nowSeconds, reading this time of day;
    // from then on it counts the poll's time in hundredths of a second from there.
    void followClock(double nowSeconds, double startSecondsSinceMidnight);

    // Called at every poll, after the events have been taken in and the picture presented,
    // with the time then, whether the game did anything since the poll before (it got a key,
    // keys are waiting, or it drew), and whether it read the clock since then. Gives the
    // longest rest this poll may take, in seconds: 0 (none) while the game is busy or has
    // only just gone idle, kUntilEvent while it only waits for a key.
    double restSeconds(double nowSeconds, bool busy, bool clockRead);

    // What a backend calls: noteClockRead whenever the game reads the clock, and restAtPoll at
    // every poll with whether the game drew since the poll before, whether that poll found no
    // key, and the keys waiting now. A key found or waiting, or a new picture, is being busy.
    void noteClockRead() { clockRead_ = true; }
    // Between the game's last sign of work and the rests that follow it: where a wait's drain
    // throws away what arrives. A backend that gives its host a turn of its own accord keeps it
    // for after these polls while no key waits, so that a picture drawn just before a wait is
    // seen only once the wait takes keys.
    bool draining() const { return idlePolls_ < kFullSpeedPolls; }
    double restAtPoll(double nowSeconds, bool newPicture, bool lastPollWasEmpty,
                      const KeyBuffer& keys);

  private:
    bool clockRead_ = false;  // since the last poll
    // The clock steps at this poll's time plus every whole number of hundredths.
    double clockStepOriginSeconds_ = 0;
    int idlePolls_ = 0;
    double idleSinceSeconds_ = 0;
};

}  // namespace platform
