#pragma once
// The window backend: an SDL window for the screen, SDL's events for the keyboard, an SDL audio
// device for the speaker and SDL's performance counter for the clock. This header keeps SDL
// itself out of the code that wires the backend to the game.

#include <cstdint>
#include <memory>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/key_buffer.h"
#include "platform/screen.h"
#include "platform/sdl/window_error.h"
#include "platform/sound.h"

namespace platform::sdl {

class SdlAudio;
class SdlVideo;

class SdlBackend : public EventSource, public TimeSource, public AudioOut {
  public:
    // Opens the window (and the sound, when there is a device) for this screen. Throws
    // WindowError when there is no display or the window cannot be opened.
    explicit SdlBackend(const ScreenDevice& screen);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Moves typed keys into the buffer, presents a changed picture, and rests for up to 1 ms
    // once the game has polled with nothing to do for a while. Throws ProgramExit{0} when the
    // window is closed or the program is interrupted.
    void pumpEvents(KeyBuffer& keys, bool lastPollWasEmpty) override;

    double monotonicSeconds() override;

    void enqueue(double freqHz, double durationSeconds) override;
    int pendingTones() override;
    // Keeps the window alive and closable while the tones play. Keys typed meanwhile wait in
    // SDL's queue, in order, for the next poll.
    void waitUntilPendingAtMost(int count) override;

  private:
    // SDL's lifetime: initialised first, shut down last.
    struct Library {
        Library();
        ~Library();
    };

    Library library_;
    const ScreenDevice& screen_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlAudio> audio_;
    std::uint64_t counterOrigin_ = 0;
    double counterFrequency_ = 1;
    double lastFetchSeconds_ = -1;  // when the window system's events were last fetched
    // The run of polls that found nothing to do and left the picture as it was.
    double idleSinceSeconds_ = 0;
    std::uint64_t idleGeneration_ = 0;
};

}  // namespace platform::sdl
