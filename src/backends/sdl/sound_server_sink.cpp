/*
 * Runs a private PulseAudio main loop on the calling thread until the server has described itself,
 * the connection has failed or the time is up. onState requests the description once the context
 * is ready, onServerInfo writes the verdict into a Question on the caller's stack, and
 * soundServerHasOutput turns the loop until that Question is answered.
 */
#include "backends/sdl/sound_server_sink.h"

#include <pulse/pulseaudio.h>

#include <chrono>

namespace platform::sdl {

namespace {

// A server that takes longer than this to answer is not waited for: the open goes on.
constexpr auto kAnswerBound = std::chrono::milliseconds(500);

struct Question {
    bool answered = false;
    // Stays true unless a reply says otherwise, so a failed connection, which sets only answered,
    // still counts as having an output.
    bool hasOutput = true;
};

void onServerInfo(pa_context*, const pa_server_info* info, void* userdata) {
    auto* question = static_cast<Question*>(userdata);
    question->hasOutput = namesAnOutput(info);
    question->answered = true;
}

void onState(pa_context* context, void* userdata) {
    auto* question = static_cast<Question*>(userdata);
    switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            if (pa_operation* asked =
                    pa_context_get_server_info(context, &onServerInfo, question)) {
                // Drops only our reference: the request stays pending and onServerInfo still runs.
                pa_operation_unref(asked);
            }
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            question->answered = true;  // no answer: SDL's open says why
            break;
        default:
            break;
    }
}

}  // namespace

bool namesAnOutput(const pa_server_info* info) {
    return info != nullptr && info->default_sink_name != nullptr &&
           info->default_sink_name[0] != '\0';
}

bool soundServerHasOutput() {
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) {
        return true;
    }
    Question question;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "mecanografia");
    if (context != nullptr) {
        pa_context_set_state_callback(context, &onState, &question);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            const auto giveUpAt = std::chrono::steady_clock::now() + kAnswerBound;
            while (!question.answered) {
                // Worked out afresh each turn, so that a run of small events cannot stretch the
                // bound; prepare takes the rest in microseconds, at most 500000.
                const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                    giveUpAt - std::chrono::steady_clock::now());
                if (left.count() <= 0 ||
                    pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 ||
                    pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) {
                    break;
                }
            }
            // This can call onState once more with the terminated state, so question must still be
            // alive here; hasOutput keeps its value.
            pa_context_disconnect(context);
        }
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return !question.answered || question.hasOutput;
}

}  // namespace platform::sdl
