#pragma once
// The tones of the speaker laid end to end on the audio output's own clock, as the page's audio
// plays them: each tone starts when the one before it ends, or at once when none is sounding.
// Which tones are still pending, and how long until only so many are, follows from their ends.

#include <cstddef>
#include <deque>
#include <optional>

namespace platform::web {

class ToneSchedule {
  public:
    // As many as the window's synthesiser queues: four times the longest queue the game builds.
    static constexpr std::size_t kCapacity = 128;

    // Places a tone of durationSeconds at nowSeconds on the audio clock. Gives the time it
    // starts at, or nothing when the schedule is full and the tone is dropped.
    std::optional<double> append(double nowSeconds, double durationSeconds);
    // Tones that have not ended at nowSeconds.
    int pending(double nowSeconds);
    // Seconds from nowSeconds until at most `count` tones are pending: 0 when that is so now.
    double secondsUntilPendingAtMost(double nowSeconds, int count);

  private:
    void forgetEnded(double nowSeconds);

    std::deque<double> ends_;  // of the tones not yet ended, in order
};

}  // namespace platform::web
