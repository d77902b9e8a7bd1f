#pragma once
// The sound output: one mono SDL audio device whose callback plays the tone synthesiser. The
// device is open only while the game sounds: a tone opens it when it is closed, and a few
// seconds of silence close it again, with SDL's audio driver, so that a game that waits has no
// audio thread and no wake-ups. The close comes so long after the last tone that it never cuts
// one short. Without a device the game is silent: tones are dropped, none is ever pending, and
// one line on standard error says why, once, until a device opens again.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/shared/tone_synth.h"

namespace platform::sdl {

// Whether the kernel has a sound card to play on.
bool hasSoundCard();

class SdlAudio {
  public:
    // Longer than any pause of a player who is typing, so that the device stays open while
    // keys come; short enough that a game left waiting is idle a few seconds later.
    static constexpr double kCloseAfterSilenceSeconds = 3.0;
    // After an open that failed, tones are dropped for this long before one tries again, so
    // that a player typing while the sound server is away does not pay for an attempt at
    // every key.
    static constexpr double kRetryAfterSeconds = 1.0;

    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Queues a tone; opens the device first when it is closed. Never waits for the sound.
    // nowSeconds comes from any clock that only goes forward, the same at every call.
    void enqueue(double freqHz, double durationSeconds, double nowSeconds);
    int pendingTones() const;
    // To be called at every poll: closes the device once it has been silent long enough, or
    // at once when it has been lost (its sound server went away, say).
    void closeIfSilent(double nowSeconds);
    // The longest a poll may rest so that the device closes on time; infinity when it is
    // closed.
    double secondsUntilClose(double nowSeconds) const;
    bool isOpen() const { return device_ != 0; }

  private:
    void open(double nowSeconds);
    void close();
    void reportNoSound(const std::string& reason);
    static void SDLCALL fill(void* userdata, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;  // 0 while closed
    std::unique_ptr<ToneSynth> synth_;
    // When the tones queued so far end, at the latest; silence starts there.
    double silentFromSeconds_ = 0;
    double nextAttemptSeconds_ = 0;
    bool reported_ = false;  // a line about no sound since the last device that opened
};

}  // namespace platform::sdl
