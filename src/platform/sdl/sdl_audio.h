#pragma once
// The sound output: one mono audio device whose callback plays the tone synthesiser. Without a
// device the game is silent: tones are dropped and none is ever pending.

#include <SDL.h>

#include <memory>

#include "platform/tone_synth.h"

namespace platform::sdl {

class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Never waits.
    void enqueue(double freqHz, double durationSeconds);
    int pendingTones() const;

  private:
    static void SDLCALL fill(void* userdata, Uint8* stream, int length);

    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<ToneSynth> synth_;
};

}  // namespace platform::sdl
