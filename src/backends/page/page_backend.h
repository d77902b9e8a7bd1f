#pragma once
// The browser backend: the page's canvas for the screen, its keyboard and text input events for
// the keys, WebAudio for the speaker and the page's own clock. The game's code runs on the
// page's only thread; every keyboard poll may give the browser its turn, as a rest of the same
// RestPolicy as the window's, so a waiting game costs almost nothing and the tab stays
// responsive.

#include <cstdint>
#include <vector>

#include "backends/common/frame_conversion.h"
#include "backends/common/rest_policy.h"
#include "backends/common/typed_text.h"
#include "backends/web/tone_schedule.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/sound.h"

namespace platform::web {

class PageBackend : public EventSource, public TimeSource, public AudioOut, public Terminal {
  public:
    // Starts taking the page's input for this screen.
    explicit PageBackend(const ScreenDevice& screen);

    // Moves the inputs that have arrived into the buffer, presents a changed picture, and
    // rests as RestPolicy allows, until the next input at most; a wait for a key rests until
    // the key arrives. A game that runs long without resting still gives the browser its turn
    // a few times a frame.
    void pumpEvents(KeyBuffer& keys, bool lastPollWasEmpty) override;

    double monotonicSeconds() override;
    // A loop that waits for this moment rests until just after it.
    void noteDeadline(double seconds) override;

    // Silent, with no tone ever pending, while the page has no sound.
    void enqueue(double freqHz, double durationSeconds) override;
    int pendingTones() override;
    // Rests until the tones have played; inputs arriving meanwhile wait for the next poll.
    void waitUntilPendingAtMost(int count) override;

    // "cls": the page has no console to clear.
    void clear() override {}

    // The game has ended: its last picture stays on the canvas, and the page says so.
    void end();

  private:
    void takeInputs(KeyBuffer& keys);
    bool presentIfChanged();
    void rest(double seconds);
    double nowSeconds() const;

    const ScreenDevice& screen_;
    PackedPalette rgbaOfColour_ = rgbaPalette();
    std::vector<std::uint8_t> frame_;
    std::uint64_t presentedGeneration_ = 0;
    double lastRestSeconds_ = 0;
    RestPolicy restPolicy_;
    TypedText typedText_;
    bool textCutSaid_ = false;
    ToneSchedule tones_;
};

}  // namespace platform::web
