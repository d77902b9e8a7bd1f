#include "backends/sdl/sdl_audio.h"

#include <glob.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "backends/common/tone_synth.h"
#include "backends/posix/translation.h"
#include "backends/sdl/environment.h"
#include "backends/sdl/pulse_stream.h"
#include "backends/sdl/sound_server_sink.h"

namespace platform::sdl {

namespace {

// The synthesiser's rate, which SDL converts to whatever rate its device has.
constexpr int kSampleRate = 48000;
// SDL's device: about 5 ms at 48000 Hz. Its callback runs whenever the sound server asks for
// more, every 10 ms or so, and a tone queued now goes to the server from the callback's next
// run.
constexpr Uint16 kBufferFrames = 256;
// What a sound server that SDL plays to holds of its stream beyond the callback's buffer. A
// server that holds no more than one buffer runs dry whenever the callback is a few
// milliseconds late, which drops a piece of the tone that is sounding; 30 ms rides out such
// delays and is still heard as at once.
constexpr const char* kServerLatencyMilliseconds = "30";

// Starts SDL's audio driver: the one named in SDL_AUDIODRIVER, or else the first of SDL's that
// works, where there is a sound card for it.
bool startSdlDriver(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        return true;
    }
    error = SDL_GetError();
    return false;
}

// An open that took longer than this found a stalled or slow server: the tones queued while
// it waited are past, and are dropped rather than played late.
constexpr auto kStaleOpen = std::chrono::milliseconds(100);
// How often an open SDL device is looked at for having been lost; a stream of the sound
// server says so itself.
constexpr auto kLossCheck = std::chrono::milliseconds(250);

std::atomic<bool> abandoned{false};

void reportNoSound(bool& reported, const std::string& reason) {
    if (!reported) {
        std::fprintf(stderr, "mecanografia: %s\n", translated("no sound: %s", {reason}).c_str());
        reported = true;
    }
}

}  // namespace

bool hasSoundCard() {
    // A playback device of the kernel's sound drivers.
    glob_t found{};
    const bool any = ::glob("/dev/snd/pcmC*D*p", GLOB_NOSORT, nullptr, &found) == 0;
    ::globfree(&found);
    return any;
}

bool soundWasAbandoned() {
    return abandoned.load();
}

// What the game's thread and the device's thread share; the device's thread keeps it alive
// when it is left behind to a stalled server.
struct SdlAudio::Shared {
    enum class State { Closed, Opening, Open, Closing };

    std::mutex mutex;
    std::condition_variable changed;
    // Under the mutex:
    bool wanted = false;  // the game asks for the device open
    bool quit = false;
    bool finished = false;  // the device's thread has closed everything and ends
    bool failed = false;    // an open failed or the device was lost, not yet seen by the game
    bool toWrite = false;   // tones queued for the sound server's stream
    State state = State::Closed;
    bool reported = false;  // a line about no sound since the last device that opened

    ToneSynth synth{kSampleRate};
    // The device's thread only: the sound server's stream, or else SDL's device.
    std::shared_ptr<PulseStream> pulse;
    SDL_AudioDeviceID device = 0;
    std::vector<std::int16_t> samples;  // of the tones being written to the stream

    static void SDLCALL fill(void* userdata, Uint8* stream, int length) {
        static_cast<Shared*>(userdata)->synth.render(
            reinterpret_cast<std::int16_t*>(stream),
            static_cast<std::size_t>(length) / sizeof(std::int16_t));
    }

    // The device's thread: opens and closes the device as the game asks, and hands the
    // stream its tones, until the end. It never holds the mutex while it calls libpulse,
    // whose thread takes the mutex in the callbacks that report to it.
    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            const auto asked = [&] {
                return quit || wanted != (state == State::Open) ||
                       (state == State::Open && pulse && (toWrite || pulse->lost()));
            };
            if (state == State::Open && !pulse) {
                // SDL tells of a lost device only when asked.
                changed.wait_for(lock, kLossCheck, asked);
            } else {
                changed.wait(lock, asked);  // a closed device costs no wake-ups
            }
            if (quit) {
                break;
            }
            if (wanted && state == State::Closed) {
                state = State::Opening;
                lock.unlock();
                std::string reason;
                const bool opened = open(reason);
                lock.lock();
                if (quit) {
                    break;
                }
                state = opened ? State::Open : State::Closed;
                if (opened) {
                    reported = false;
                } else {
                    wanted = false;
                    failed = true;
                    reportNoSound(reported, reason);
                }
            } else if (!wanted && state == State::Open) {
                closeUnlocked(lock);
            } else if (state == State::Open && lost()) {
                // The server or the card has gone. The tones still queued are lost with it; a
                // later tone opens a device again.
                wanted = false;
                closeUnlocked(lock);
                failed = true;
                reportNoSound(reported, translated("the sound device was lost"));
            } else if (state == State::Open && pulse && toWrite) {
                toWrite = false;
                lock.unlock();
                samples.clear();
                synth.renderQueued(samples);
                pulse->write(samples.data(), samples.size());
                lock.lock();
            }
        }
        state = State::Closing;
        lock.unlock();
        close();
        lock.lock();
        state = State::Closed;
        finished = true;
        changed.notify_all();
    }

    bool lost() const {
        return pulse ? pulse->lost() : SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
    }

    // With the mutex held, which the close itself does not hold.
    void closeUnlocked(std::unique_lock<std::mutex>& lock) {
        state = State::Closing;
        lock.unlock();
        close();
        lock.lock();
        state = State::Closed;
        if (!wanted) {
            synth.discardPending();  // nothing will play them; tones queued meanwhile wait
        }
    }

    void close() {
        if (pulse) {
            pulse.reset();
        } else if (device != 0) {
            SDL_CloseAudioDevice(device);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            device = 0;
        }
    }

    // The sound server's own stream where a server answers, unless the player has named one of
    // SDL's drivers; SDL's device where there is no server but a card.
    bool open(std::string& reason) {
        const auto start = std::chrono::steady_clock::now();
        const bool opened = isSet("SDL_AUDIODRIVER") ? openSdl(reason) : openPulse(reason);
        if (opened && std::chrono::steady_clock::now() - start > kStaleOpen) {
            synth.discardPending();
        }
        if (opened && pulse) {
            // The tones queued while it opened.
            std::lock_guard lock(mutex);
            toWrite = true;
        } else if (opened) {
            // The device starts paused; nothing renders the synthesiser before this.
            SDL_PauseAudioDevice(device, 0);
        }
        return opened;
    }

    bool openPulse(std::string& reason) {
        pulse = std::make_shared<PulseStream>([this] {
            // Taken only to order the notice after the device's thread looks at the stream.
            { std::lock_guard lock(mutex); }
            changed.notify_all();
        });
        const PulseStream::Outcome outcome = pulse->open(
            kSampleRate,
            [this] {
                std::lock_guard lock(mutex);
                return quit || !wanted;
            },
            reason);
        if (outcome == PulseStream::Outcome::Open) {
            return true;
        }
        pulse.reset();
        if (outcome == PulseStream::Outcome::Failed) {
            return false;
        }
        // No server: SDL's drivers play on the card, where there is one. ALSA, tried where
        // there is none, would print a screenful of errors of its own.
        if (!hasSoundCard()) {
            reason = translated("no sound server is running and there is no sound card");
            return false;
        }
        return openSdl(reason);
    }

    bool openSdl(std::string& reason) {
        if (!startSdlDriver(reason)) {
            return false;
        }
        if (std::string_view(SDL_GetCurrentAudioDriver()) == "pulseaudio" &&
            !soundServerHasOutput()) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            reason = translated("the sound server has no output to play on");
            return false;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kSampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = kBufferFrames;
        wanted.callback = &Shared::fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // SDL converts anything that differs, so the callback always gets 256 mono 16-bit
        // frames at the synthesiser's rate.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device == 0) {
            reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }
};

SdlAudio::SdlAudio() : shared_(std::make_shared<Shared>()) {
    if (isSet("SDL_AUDIODRIVER")) {
        // For SDL's driver of PulseAudio; a setting that the player has made stays.
        ::setenv("PULSE_LATENCY_MSEC", kServerLatencyMilliseconds, 0);
    }
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "mecanografia");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
    std::thread([shared = shared_] { shared->run(); }).detach();
}

// The device is closed if the server lets it close soon; else it is left behind, and the
// program ends without waiting for it.
SdlAudio::~SdlAudio() {
    std::unique_lock lock(shared_->mutex);
    shared_->quit = true;
    shared_->changed.notify_all();
    if (!shared_->changed.wait_for(lock, std::chrono::duration<double>(kCloseAtEndSeconds),
                                   [&] { return shared_->finished; })) {
        abandoned = true;
    }
}

void SdlAudio::enqueue(double freqHz, double durationSeconds, double nowSeconds) {
    closeIfSilent(nowSeconds);
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->state == Shared::State::Open) {
            retrySeconds_ = kRetryAfterSeconds;
        }
        if (shared_->failed) {
            shared_->failed = false;
            nextAttemptSeconds_ = nowSeconds + retrySeconds_;
            retrySeconds_ = std::min(2 * retrySeconds_, kLongestRetrySeconds);
            toneEnds_.clear();
        }
        if (nowSeconds < nextAttemptSeconds_) {
            return;
        }
        if (!shared_->wanted) {
            shared_->wanted = true;
            shared_->changed.notify_all();
        }
    }
    // A full queue drops the tone: the game never waits here.
    if (shared_->synth.enqueue(freqHz, std::llround(durationSeconds * kSampleRate))) {
        silentFromSeconds_ = std::max(silentFromSeconds_, nowSeconds) + durationSeconds;
        toneEnds_.push_back(silentFromSeconds_);
        std::lock_guard lock(shared_->mutex);
        shared_->toWrite = true;
        shared_->changed.notify_all();
    }
}

int SdlAudio::pendingTones(double nowSeconds) {
    while (!toneEnds_.empty() && toneEnds_.front() <= nowSeconds) {
        toneEnds_.pop_front();
    }
    return static_cast<int>(toneEnds_.size());
}

int SdlAudio::unwrittenTones() const {
    return shared_->synth.pendingTones();
}

void SdlAudio::closeIfSilent(double nowSeconds) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->failed) {
        // Its tones will never be played.
        toneEnds_.clear();
    }
    if (!shared_->wanted || nowSeconds - silentFromSeconds_ < kCloseAfterSilenceSeconds) {
        return;
    }
    shared_->wanted = false;
    shared_->changed.notify_all();
}

double SdlAudio::secondsUntilClose(double nowSeconds) const {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->wanted) {
        return std::numeric_limits<double>::infinity();
    }
    return std::max(0.0, silentFromSeconds_ + kCloseAfterSilenceSeconds - nowSeconds);
}

std::optional<double> SdlAudio::serverDelaySeconds() {
    std::shared_ptr<PulseStream> stream;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->state == Shared::State::Open) {
            stream = shared_->pulse;  // kept for the question even if the device closes
        }
    }
    return stream ? stream->playbackDelaySeconds() : std::nullopt;
}

bool SdlAudio::isOpen() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state == Shared::State::Open;
}

}  // namespace platform::sdl
