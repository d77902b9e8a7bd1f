#pragma once
// The window backend: an SDL window for the screen, SDL's events for the keyboard, an SDL audio
// device for the speaker and SDL's performance counter for the clock. This header keeps SDL
// itself out of the code that wires the backend to the game.

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/common/rest_policy.h"
#include "backends/common/typed_text.h"
#include "backends/sdl/start_environment.h"
#include "backends/sdl/window_error.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/key_buffer.h"
#include "platform/screen.h"
#include "platform/sound.h"

union SDL_Event;

namespace platform::sdl {

class QuitSignals;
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

    // Moves typed keys into the buffer, presents a changed picture, closes a sound device that
    // has been silent for a while, and rests as RestPolicy allows, until the next event at
    // most. Throws ProgramExit{0} when the window is closed or the program is interrupted
    // (Ctrl+C or SIGTERM, which wait for this poll), so the program never ends in the middle
    // of anything the game does between polls.
    void pumpEvents(KeyBuffer& keys, bool lastPollWasEmpty) override;

    double monotonicSeconds() override;
    // A loop that waits for this moment rests until just after it.
    void noteDeadline(double seconds) override;

    // The window's icon: size x size palette indices, row by row.
    void setWindowIcon(int size, const std::vector<std::uint8_t>& pixels);

    void enqueue(double freqHz, double durationSeconds) override;
    int pendingTones() override;
    // Keeps the window alive and closable while the tones play. Keys typed meanwhile wait in
    // SDL's queue, in order, for the next poll.
    void waitUntilPendingAtMost(int count) override;

    // The sound device that the tones are played on.
    SdlAudio& audio() { return *audio_; }

  private:
    // SDL's lifetime: initialised first, shut down last.
    struct Library {
        Library();
        ~Library();
    };

    void handleEvent(const SDL_Event& event, KeyBuffer& keys);
    void handleWindowEvent(const SDL_Event& event);
    void takeText(const char* utf8, KeyBuffer& keys);
    // True when the key belongs to the window (fullscreen, screenshot), not to the game.
    bool takeWindowKey(const SDL_Event& event);
    void takeScreenshot();
    void rest(double seconds, KeyBuffer& keys);
    // Asks the window system for its events, into SDL's queue.
    void fetchEvents();
    // Whether the window system may have events that SDL has not fetched.
    bool eventsMayWait() const;
    void takeQueuedEvents(KeyBuffer& keys);
    void returnStartUpMemory();
    double nowSeconds() const;

    std::unique_ptr<QuitSignals> quitSignals_;
    // Only while SDL opens the display and the window.
    StartEnvironment startEnvironment_;
    Library library_;
    const ScreenDevice& screen_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlAudio> audio_;
    std::uint64_t counterOrigin_ = 0;
    double counterFrequency_ = 1;
    double lastFetchSeconds_ = -1;  // when the window system's events were last fetched
    int eventDescriptor_ = -1;      // where they arrive, when it is known
    bool eventsFetched_ = true;     // since SDL's queue was last emptied
    // Since events were last fetched, a call has read the X server's replies, and the events
    // read with them wait in the connection's own queue.
    bool repliesRead_ = false;
    std::uint64_t seenGeneration_ = 0;
    RestPolicy restPolicy_;
    bool startedUp_ = false;  // the first picture has been presented
    TypedText typedText_;
    bool textContinues_ = false;  // the last text event was a full piece of a longer text
    bool textCutSaid_ = false;    // the line about a cut has been said for this text
    bool reportFirstFrame_ = false;
};

}  // namespace platform::sdl
