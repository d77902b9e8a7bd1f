#pragma once
// The sound output. Where a PulseAudio server answers (as on most desktops, PipeWire's
// included), one stream of the server's own (PulseStream) is handed each tone whole as the
// game queues it, and stands still between tones: no silence is streamed and nothing asks for
// more, so a player's typing wakes the server about once per mix of its output and a few
// times per key. Where there is no server but a sound card, or where the player has named
// one of SDL's drivers in SDL_AUDIODRIVER, one mono SDL audio device plays the synthesiser
// from its callback instead. Either is open only while the game sounds: a tone opens it when
// it is closed, and a few seconds of silence close it again, so that a game that waits has no
// audio thread and no wake-ups. The close comes so long after the last tone that it never
// cuts one short. Without a device the game is silent: tones are dropped, none is ever
// pending, and one line on standard error says why, once, until a device opens again.
//
// The sound server may stall (stopped, or too busy to answer), and opening a stream, or SDL's
// close of a device, then waits for it. So they run on a thread of this class's own, never on
// the game's: the game only asks for the device open or closed and queues its tones, and a
// tone counts as pending for its own length from when it was due, by the game's clock, never
// by when the server takes its samples. A stalled server keeps nothing from the game, not
// even its end.

#include <SDL.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace platform::sdl {

// Whether the kernel has a sound card to play on.
bool hasSoundCard();

// Whether a device was left behind to a stalled sound server at the end: SDL's audio must then
// not be shut down, since that would wait for the server too.
bool soundWasAbandoned();

class SdlAudio {
  public:
    // Longer than any pause of a player who is typing, so that the device stays open while
    // keys come; short enough that a game left waiting is idle a few seconds later.
    static constexpr double kCloseAfterSilenceSeconds = 3.0;
    // After an open that failed, tones are dropped for this long before one tries again, so
    // that a player typing while the sound server is away does not pay for an attempt at
    // every key; each further failure doubles the wait, up to the longest, and a device that
    // opens starts it again from the first.
    static constexpr double kRetryAfterSeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 16.0;
    // The longest the end of the game waits for the device to close.
    static constexpr double kCloseAtEndSeconds = 0.2;

    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Queues a tone; asks for the device when it is closed. Never waits for the sound.
    // nowSeconds comes from any clock that only goes forward, the same at every call.
    void enqueue(double freqHz, double durationSeconds, double nowSeconds);
    // The tones queued that have not yet ended by the clock, each from when it was due.
    int pendingTones(double nowSeconds);
    // The tones whose samples the stream has not yet all taken: what a measurement of the
    // sound server's latency waits for.
    int unwrittenTones() const;
    // How long a sample written now waits on the sound server before it is heard, as the
    // server tells; none from SDL's device, or without the server's answer. Waits for it.
    std::optional<double> serverDelaySeconds();
    // To be called at every poll: lets the device close once it has been silent long enough.
    void closeIfSilent(double nowSeconds);
    // The longest a poll may rest so that the device closes on time; infinity when it is
    // closed.
    double secondsUntilClose(double nowSeconds) const;
    // Whether a device is open and playing.
    bool isOpen() const;

  private:
    struct Shared;

    std::shared_ptr<Shared> shared_;
    // When each queued tone ends by the clock, in order.
    std::deque<double> toneEnds_;
    // When the tones queued so far end, at the latest; silence starts there.
    double silentFromSeconds_ = 0;
    double nextAttemptSeconds_ = 0;
    double retrySeconds_ = kRetryAfterSeconds;
};

}  // namespace platform::sdl
