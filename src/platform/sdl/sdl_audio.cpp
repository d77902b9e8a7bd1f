#include "platform/sdl/sdl_audio.h"

#include <glob.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/posix/translation.h"
#include "platform/sdl/environment.h"

namespace platform::sdl {

namespace {

constexpr int kWantedSampleRate = 48000;
// About 5 ms at 48000 Hz. The callback runs whenever the sound server asks for more, every
// 10 ms or so, and a tone queued now goes to the server from the callback's next run.
constexpr Uint16 kBufferFrames = 256;
// What the sound server holds of the stream beyond the callback's buffer. A server that
// holds no more than one buffer runs dry whenever the callback is a few milliseconds late,
// which drops a piece of the tone that is sounding; 30 ms rides out such delays and is still
// heard as at once.
constexpr const char* kServerLatencyMilliseconds = "30";

// Starts SDL's audio driver. SDL tries its drivers one after another, and ALSA, tried where
// there is no sound card, prints a screenful of errors of its own; so the sound server comes
// first (PulseAudio, or PipeWire through its PulseAudio service), and SDL's other drivers only
// where there is a card for them. A driver named in SDL_AUDIODRIVER is taken as it is.
bool startDriver(std::string& error) {
    if (isSet("SDL_AUDIODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            return true;
        }
        error = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio");
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started) {
        return true;
    }
    if (!hasSoundCard()) {
        error = "no sound server is running and there is no sound card";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        return true;
    }
    error = SDL_GetError();
    return false;
}

}  // namespace

bool hasSoundCard() {
    // A playback device of the kernel's sound drivers.
    glob_t found{};
    const bool any = ::glob("/dev/snd/pcmC*D*p", GLOB_NOSORT, nullptr, &found) == 0;
    ::globfree(&found);
    return any;
}

SdlAudio::SdlAudio() {
    // PulseAudio's own setting; one that the player has made stays.
    ::setenv("PULSE_LATENCY_MSEC", kServerLatencyMilliseconds, 0);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "mecanografia");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
}

SdlAudio::~SdlAudio() {
    close();
}

void SdlAudio::open(double nowSeconds) {
    if (nowSeconds < nextAttemptSeconds_) {
        return;
    }
    std::string error;
    if (!startDriver(error)) {
        nextAttemptSeconds_ = nowSeconds + kRetryAfterSeconds;
        reportNoSound(error);
        return;
    }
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
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        nextAttemptSeconds_ = nowSeconds + kRetryAfterSeconds;
        reportNoSound(reason);
        return;
    }
    // The device starts paused, so the callback cannot see the synthesiser before it exists.
    synth_ = std::make_unique<ToneSynth>(obtained.freq);
    SDL_PauseAudioDevice(device_, 0);
    reported_ = false;
}

void SdlAudio::close() {
    if (device_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    synth_.reset();
}

void SdlAudio::reportNoSound(const std::string& reason) {
    if (!reported_) {
        std::fprintf(stderr, "mecanografia: %s\n", translated("no sound: %s", {reason}).c_str());
        reported_ = true;
    }
}

void SdlAudio::enqueue(double freqHz, double durationSeconds, double nowSeconds) {
    closeIfSilent(nowSeconds);
    if (device_ == 0) {
        open(nowSeconds);
        if (device_ == 0) {
            return;
        }
    }
    // A full queue drops the tone: the game never waits here.
    if (synth_->enqueue(freqHz, std::llround(durationSeconds * synth_->sampleRate()))) {
        silentFromSeconds_ = std::max(silentFromSeconds_, nowSeconds) + durationSeconds;
    }
}

int SdlAudio::pendingTones() const {
    return synth_ == nullptr ? 0 : synth_->pendingTones();
}

void SdlAudio::closeIfSilent(double nowSeconds) {
    if (device_ == 0) {
        return;
    }
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        // SDL stops a device whose server or card has gone. The tones still queued are lost
        // with it; the next tone opens a device again.
        close();
        reportNoSound("the sound device was lost");
        return;
    }
    if (nowSeconds - silentFromSeconds_ < kCloseAfterSilenceSeconds) {
        return;
    }
    if (synth_->pendingTones() > 0) {
        // Behind the clock: the silence starts when the tones have been played.
        silentFromSeconds_ = nowSeconds;
        return;
    }
    close();
}

double SdlAudio::secondsUntilClose(double nowSeconds) const {
    if (device_ == 0) {
        return std::numeric_limits<double>::infinity();
    }
    return std::max(0.0, silentFromSeconds_ + kCloseAfterSilenceSeconds - nowSeconds);
}

void SDLCALL SdlAudio::fill(void* userdata, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(userdata);
    audio->synth_->render(reinterpret_cast<std::int16_t*>(stream),
                          static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

}  // namespace platform::sdl
