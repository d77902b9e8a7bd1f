#include "platform/sdl/sdl_audio.h"

#include <cmath>
#include <cstdio>

namespace platform::sdl {

namespace {

constexpr int kWantedSampleRate = 48000;
// About 5 ms at 48000 Hz: a tone queued now is played from the next buffer, so it starts
// sounding within 15 ms once the device's own buffering is added; the end of a tone is heard
// when it is counted.
constexpr Uint16 kBufferFrames = 256;

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "mecanografia: no sound: %s\n", SDL_GetError());
        return;
    }
    initialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ; SDL converts anything else, so the callback always gets
    // 256 mono 16-bit frames.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        std::fprintf(stderr, "mecanografia: no sound: %s\n", SDL_GetError());
        return;
    }
    // The device starts paused, so the callback cannot see the synthesiser before it exists.
    synth_ = std::make_unique<ToneSynth>(obtained.freq);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::enqueue(double freqHz, double durationSeconds) {
    if (synth_ == nullptr) {
        return;
    }
    // A full queue drops the tone: the game never waits here.
    synth_->enqueue(freqHz, std::llround(durationSeconds * synth_->sampleRate()));
}

int SdlAudio::pendingTones() const {
    return synth_ == nullptr ? 0 : synth_->pendingTones();
}

void SDLCALL SdlAudio::fill(void* userdata, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(userdata);
    audio->synth_->render(reinterpret_cast<std::int16_t*>(stream),
                          static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

}  // namespace platform::sdl
