#include "backends/sdl/pulse_stream.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "backends/posix/translation.h"
#include "backends/sdl/sound_server_sink.h"

namespace platform::sdl {

namespace {

// How often a wait for the server looks whether it should give up.
constexpr pa_usec_t kWaitStepMicroseconds = 20'000;
// How much of the stream plays between the server's requests for more: longer than the
// game's tones (27 and 30 ms), so that one tone brings at most one request.
constexpr double kRequestSeconds = 0.048;
// The longest the measurement of the playback delay waits for the server's answer.
constexpr auto kTimingAnswerBound = std::chrono::milliseconds(500);

// Why the sound server refused, in this program's words and the system's language: the
// library's own texts are a few words each, in the process's locale, which stays C.
std::string serverReason(int error) {
    switch (error) {
        case PA_ERR_ACCESS:
            return translated("the sound server refused access");
        case PA_ERR_AUTHKEY:
            return translated("the sound server's key for its clients is missing or wrong");
        case PA_ERR_CONNECTIONREFUSED:
            return translated("the sound server refused the connection");
        case PA_ERR_INVALIDSERVER:
            return translated("the sound server's address is not valid");
        case PA_ERR_TIMEOUT:
            return translated("the sound server does not answer");
        case PA_ERR_CONNECTIONTERMINATED:
        case PA_ERR_KILLED:
            return translated("the sound server closed the connection");
        case PA_ERR_PROTOCOL:
        case PA_ERR_VERSION:
            return translated("the sound server speaks a version that this program does not know");
        case PA_ERR_NOENTITY:
            return translated("the sound server has no output to play on");
        case PA_ERR_BUSY:
            return translated("the sound server's output is busy");
        case PA_ERR_IO:
            return translated("the sound server could not read or write its sound card");
        default:
            return translated("the sound server refused to play (its error %s)",
                              {std::to_string(error)});
    }
}

void signalLoop(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(userdata), 0);
}

void onOperationDone(pa_stream*, int, void* userdata) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(userdata), 0);
}

struct ServerOutput {
    bool answered = false;
    bool hasOutput = false;
    pa_threaded_mainloop* loop = nullptr;
};

void onServerInfo(pa_context*, const pa_server_info* info, void* userdata) {
    auto* output = static_cast<ServerOutput*>(userdata);
    output->hasOutput = namesAnOutput(info);
    output->answered = true;
    pa_threaded_mainloop_signal(output->loop, 0);
}

bool failedState(pa_context_state_t state) {
    return !PA_CONTEXT_IS_GOOD(state);
}

}  // namespace

PulseStream::PulseStream(std::function<void()> onLost) : onLost_(std::move(onLost)) {}

PulseStream::~PulseStream() {
    if (loop_ == nullptr) {
        return;
    }
    pa_threaded_mainloop_lock(loop_);
    // Neither waits for the server: what is still to be sent is dropped with the connection.
    if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

void PulseStream::onContextState(pa_context* context, void* userdata) {
    auto* self = static_cast<PulseStream*>(userdata);
    if (self->ready_ && failedState(pa_context_get_state(context)) && !self->lost_.exchange(true)) {
        self->onLost_();
    }
    pa_threaded_mainloop_signal(self->loop_, 0);
}

void PulseStream::onStreamState(pa_stream* stream, void* userdata) {
    auto* self = static_cast<PulseStream*>(userdata);
    if (self->ready_ && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)) &&
        !self->lost_.exchange(true)) {
        self->onLost_();
    }
    pa_threaded_mainloop_signal(self->loop_, 0);
}

// With the loop's lock held, which the wait gives up meanwhile.
void PulseStream::waitBriefly() {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    timeval at{};
    pa_timeval_add(pa_gettimeofday(&at), kWaitStepMicroseconds);
    pa_time_event* step = api->time_new(api, &at, &signalLoop, loop_);
    pa_threaded_mainloop_wait(loop_);
    api->time_free(step);
}

PulseStream::Outcome PulseStream::open(int sampleRate, const std::function<bool()>& giveUp,
                                       std::string& reason) {
    sampleRate_ = sampleRate;
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr || pa_threaded_mainloop_start(loop_) < 0) {
        reason = translated("the sound server's client could not start");
        return Outcome::Failed;
    }
    pa_threaded_mainloop_lock(loop_);
    const auto fail = [&](Outcome outcome, std::string why) {
        reason = std::move(why);
        pa_threaded_mainloop_unlock(loop_);
        return outcome;
    };
    const auto contextError = [&] { return serverReason(pa_context_errno(context_)); };

    const std::unique_ptr<pa_proplist, decltype(&pa_proplist_free)> properties(pa_proplist_new(),
                                                                               &pa_proplist_free);
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, "mecanografia");
    pa_proplist_sets(properties.get(), PA_PROP_MEDIA_ROLE, "game");
    context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "mecanografia",
                                            properties.get());
    if (context_ == nullptr) {
        return fail(Outcome::Failed, translated("the sound server's client could not start"));
    }
    pa_context_set_state_callback(context_, &onContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        return fail(Outcome::NoServer, contextError());
    }
    // A server that is there answers the connection at once; one that never took it is not.
    bool reached = false;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        reached = reached || state == PA_CONTEXT_AUTHORIZING || state == PA_CONTEXT_SETTING_NAME ||
                  state == PA_CONTEXT_READY;
        if (state == PA_CONTEXT_READY) {
            break;
        }
        if (failedState(state)) {
            return fail(reached ? Outcome::Failed : Outcome::NoServer, contextError());
        }
        if (giveUp()) {
            return fail(Outcome::Failed, translated("the sound server does not answer"));
        }
        waitBriefly();
    }

    // A server with no output at all refuses streams badly; it is told in words of its own.
    ServerOutput output{.loop = loop_};
    if (pa_operation* asked = pa_context_get_server_info(context_, &onServerInfo, &output)) {
        pa_operation_unref(asked);
    }
    while (!output.answered) {
        if (failedState(pa_context_get_state(context_)) || giveUp()) {
            return fail(Outcome::Failed, translated("the sound server does not answer"));
        }
        waitBriefly();
    }
    if (!output.hasOutput) {
        return fail(Outcome::Failed, translated("the sound server has no output to play on"));
    }

    const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(sampleRate), 1};
    stream_ =
        pa_stream_new_with_proplist(context_, "mecanografia", &format, nullptr, properties.get());
    if (stream_ == nullptr) {
        return fail(Outcome::Failed, contextError());
    }
    pa_stream_set_state_callback(stream_, &onStreamState, this);
    // Of what the server holds of the stream (tlength) it keeps tlength - 2 minreq mixed ahead
    // in its output, and it tells how much more it wants each time minreq of it has played.
    // Tones are written whole whatever it wants, so a minreq longer than a tone spares the
    // server and this program a message and a wake-up for every few milliseconds of a tone.
    // Playback starts from the first sample written and stops, without advancing, when the
    // stream runs dry, so that a tone written later starts whole at the next mix.
    const auto bytes = [&](double seconds) {
        return static_cast<std::uint32_t>(
            pa_usec_to_bytes(static_cast<pa_usec_t>(seconds * PA_USEC_PER_SEC), &format));
    };
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = bytes(kServerLatencySeconds + 2 * kRequestSeconds);
    buffer.minreq = bytes(kRequestSeconds);
    buffer.prebuf = static_cast<std::uint32_t>(pa_frame_size(&format));
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) <
        0) {
        return fail(Outcome::Failed, contextError());
    }
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        if (state == PA_STREAM_READY) {
            break;
        }
        if (!PA_STREAM_IS_GOOD(state)) {
            return fail(Outcome::Failed, contextError());
        }
        if (giveUp()) {
            return fail(Outcome::Failed, translated("the sound server does not answer"));
        }
        waitBriefly();
    }
    ready_ = true;
    pa_threaded_mainloop_unlock(loop_);
    return Outcome::Open;
}

void PulseStream::write(const std::int16_t* samples, std::size_t frames) {
    pa_threaded_mainloop_lock(loop_);
    if (pa_stream_get_state(stream_) == PA_STREAM_READY) {
        // libpulse copies the samples and sends them when the connection takes them.
        pa_stream_write(stream_, samples, frames * sizeof(std::int16_t), nullptr, 0,
                        PA_SEEK_RELATIVE);
    }
    pa_threaded_mainloop_unlock(loop_);
}

std::optional<double> PulseStream::playbackDelaySeconds() {
    pa_threaded_mainloop_lock(loop_);
    std::optional<double> delay;
    if (pa_operation* asked = pa_stream_update_timing_info(stream_, &onOperationDone, loop_)) {
        const auto giveUpAt = std::chrono::steady_clock::now() + kTimingAnswerBound;
        while (pa_operation_get_state(asked) == PA_OPERATION_RUNNING &&
               std::chrono::steady_clock::now() < giveUpAt) {
            waitBriefly();
        }
        const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
        if (pa_operation_get_state(asked) == PA_OPERATION_DONE && timing != nullptr) {
            const std::int64_t held =
                std::max<std::int64_t>(0, timing->write_index - timing->read_index);
            delay = static_cast<double>(timing->sink_usec) / PA_USEC_PER_SEC +
                    static_cast<double>(held) / (sampleRate_ * sizeof(std::int16_t));
        }
        pa_operation_unref(asked);
    }
    pa_threaded_mainloop_unlock(loop_);
    return delay;
}

}  // namespace platform::sdl
