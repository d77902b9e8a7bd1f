#pragma once
// When a keyboard poll may rest. The game's loops poll without pause, and count on every poll
// being quick; a poll that finds nothing to do may rest instead, until the next input event or
// until a given moment, so that a waiting game costs almost no processor time. A rest ends at
// once when an event arrives, so no key waits for it; what it may delay is only what the game
// does by the clock, and the rests are chosen so that the game's waits stay as they are:
//
// - A loop that waits for a moment (the 0.3 s pause, the rival's next character, a phrase's
//   99-second limit) compares the time with it through Clock::exceeded, which notes when the
//   answer turns. Such a loop rests until that moment, the one thing besides a key that can
//   change what it does; it needs no poll in between.
// - A wait's drain (1000 polls in a row that throw away the keys typed ahead) never rests: it
//   compares no time, so it is any run of polls without a moment noted, and rests begin only
//   after more idle polls in a row than any drain makes, counted from the last picture drawn,
//   key taken or rest for a moment. Every wait for a fresh key in the game comes after a
//   picture drawn or once its loop's moment has passed, never straight from a loop still
//   waiting for one, whose last noted moment would make the drain's first poll rest.
// - Past those polls, a loop that waits for no moment waits for a key and nothing else: it
//   rests until the next event, however long that takes, with no wake-ups of its own.

#include <limits>

#include "platform/input.h"
#include "platform/key_buffer.h"

namespace platform {

class RestPolicy {
  public:
    // As many as a wait's drain makes.
    static constexpr int kFullSpeedPolls = kKeyWaitDrainPolls;
    // The end of a rest that waits for the next event.
    static constexpr double kUntilEvent = std::numeric_limits<double>::infinity();
    // How long after the moment a loop waits for a backend on a real clock ends its rest, to
    // be sure that the clock shows it: that clock and the game's may round a hair apart.
    static constexpr double kPastDeadlineSeconds = 0.0001;

    // What the backend's TimeSource::noteDeadline passes on: a moment on the backend's clock
    // that the game waits for.
    void noteDeadline(double seconds);

    // Called at every poll, after the events have been taken in and the picture presented,
    // with the time then, whether the game drew since the poll before, whether that poll found
    // no key, and the keys waiting now. A key found or waiting, or a new picture, is being
    // busy. Gives the moment until which this poll may rest, on the same clock: nowSeconds or
    // earlier for no rest, kUntilEvent while the game only waits for a key, else the moment
    // the game waits for (a backend whose clock may run a hair apart from the game's waits
    // kPastDeadlineSeconds past it).
    double restUntil(double nowSeconds, bool newPicture, bool lastPollWasEmpty,
                     const KeyBuffer& keys);

    // Between the game's last sign of work and the rests that follow it: where a wait's drain
    // throws away what arrives. A backend that gives its host a turn of its own accord keeps it
    // for after these polls while no key waits, so that a picture drawn just before a wait is
    // seen only once the wait takes keys.
    bool draining() const { return idlePolls_ < kFullSpeedPolls; }

  private:
    // The earliest moment noted since the last poll.
    double deadline_ = kUntilEvent;
    int idlePolls_ = 0;
};

}  // namespace platform
