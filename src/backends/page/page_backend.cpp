/*
 * Joins the game's polling to the browser. Each poll moves the page's waiting inputs into the key
 * buffer, shows the picture if its generation has changed, and then may rest so that the browser
 * gets its turn. Tones are placed ahead of time on the audio clock through the tone schedule,
 * which the waits for sound consult as well. Such a wait also presents and rests, but leaves the
 * inputs in the page's queue for the next poll.
 */
#include "backends/page/page_backend.h"

#include <cstdio>

#include <emscripten.h>

#include <string>
#include <utility>

#include "backends/common/text_input.h"
#include "backends/common/tone_synth.h"
#include "backends/common/typed_text.h"
#include "backends/page/page.h"
#include "backends/page/page_kinds.h"
#include "backends/web/key_names.h"

namespace platform::web {

namespace {

// The longest the game runs without giving the browser its turn: a fraction of a display
// frame, so that pictures and input events are never held up.
constexpr double kLongestRunSeconds = 0.008;
// A tone wait that outlasts its tones by this much means the audio clock has stopped: the
// tones are forgotten rather than waited for.
constexpr double kStoppedAudioSeconds = 0.5;

}  // namespace

// The screen's present generation counts as already shown, so nothing is presented until the
// screen changes.
PageBackend::PageBackend(const ScreenDevice& screen)
    : screen_(screen), presentedGeneration_(screen.generation()), lastRestSeconds_(nowSeconds()) {
    std::string names;
    for (const std::string_view name : keyNamesOfTheGame()) {
        names.append(name).push_back('\n');
    }
    mecano_page_start(names.c_str(), static_cast<int>(KeyBuffer::kCapacity));
}

double PageBackend::nowSeconds() const {
    return emscripten_get_now() / 1000.0;
}

double PageBackend::monotonicSeconds() {
    return nowSeconds();
}

void PageBackend::noteDeadline(double seconds) {
    restPolicy_.noteDeadline(seconds);
}

void PageBackend::pumpEvents(KeyBuffer& keys, bool lastPollWasEmpty) {
    // Must be read before presentIfChanged, which brings presentedGeneration_ level with the
    // screen.
    const bool newPicture = screen_.generation() != presentedGeneration_;
    takeInputs(keys);
    presentIfChanged();
    const double now = nowSeconds();
    const double until = restPolicy_.restUntil(now, newPicture, lastPollWasEmpty, keys);
    // After 8 ms without a rest the browser gets its turn even when the policy asks for no wait,
    // except while the policy is draining and the buffer is empty.
    const bool turnDue =
        now - lastRestSeconds_ >= kLongestRunSeconds && !(keys.empty() && restPolicy_.draining());
    if (until > now || turnDue) {
        // The added kPastDeadlineSeconds puts the waking just after `until`; a turn that is merely
        // due rests for 0.
        rest(until > now ? until - now + RestPolicy::kPastDeadlineSeconds : 0);
        // An input that ended the rest reaches the buffer within this same poll.
        takeInputs(keys);
    }
}

// A key typed on its own into a full buffer is dropped; text that came many characters at once
// waits in order for room.
void PageBackend::takeInputs(KeyBuffer& keys) {
    // Text still waiting from earlier polls is offered before any newer input, which keeps the
    // typing in order.
    typedText_.feed(keys);
    char text[64];
    for (;;) {
        const int kind = mecano_page_next_input(text, sizeof text);
        if (kind == kInputKeyName) {
            if (auto key = pollStringForKeyName(text)) {
                typedText_.addKey(std::move(*key), keys);
            }
        } else if (kind == kInputCharacter) {
            for (const char code : cp437KeysOfText(text)) {
                typedText_.addKey(std::string(1, code), keys);
            }
        } else if (kind == kInputPiece) {
            if (!typedText_.addText(cp437KeysOfText(text), keys) && !textCutSaid_) {
                std::fprintf(stderr,
                             "mecanografia: the text typed at once was cut at %zu characters\n",
                             TypedText::kMostWaiting);
                textCutSaid_ = true;
            }
        } else {
            return;
        }
    }
}

bool PageBackend::presentIfChanged() {
    if (screen_.generation() == presentedGeneration_) {
        return false;
    }
    presentedGeneration_ = screen_.generation();
    const int width = screen_.width();
    const int height = screen_.height();
    // Four bytes a pixel: a 640 x 400 picture takes 1,024,000 bytes. The buffer is a member, so
    // pictures of one size reuse its memory.
    frame_.resize(static_cast<std::size_t>(width) * height * 4);
    convertFrame(screen_, rgbaOfColour_, frame_.data(), width * 4);
    mecano_page_present(frame_.data(), width, height);
    return true;
}

void PageBackend::rest(double seconds) {
    mecano_page_rest(seconds);
    // Taken after the rest, so that the time spent resting does not count towards
    // kLongestRunSeconds.
    lastRestSeconds_ = nowSeconds();
}

void PageBackend::enqueue(double freqHz, double durationSeconds) {
    const double now = mecano_audio_now();
    if (now < 0) {
        return;
    }
    // The schedule gives the tone's start on the audio clock; when it gives none, nothing is sent
    // to the page.
    const std::optional<double> start = tones_.append(now, durationSeconds);
    if (start) {
        mecano_audio_tone(freqHz, *start, *start + durationSeconds, ToneSynth::kAmplitude);
    }
}

int PageBackend::pendingTones() {
    const double now = mecano_audio_now();
    return now < 0 ? 0 : tones_.pending(now);
}

void PageBackend::waitUntilPendingAtMost(int count) {
    double deadline = -1;
    for (;;) {
        const double now = mecano_audio_now();
        // Worked out anew on each pass, because an arriving input can end a rest early.
        const double waitSeconds = now < 0 ? 0 : tones_.secondsUntilPendingAtMost(now, count);
        if (waitSeconds <= 0) {
            return;
        }
        if (deadline < 0) {
            // Set once, and on the page's clock, because the audio clock may stand still: tones
            // with 0.3 s left get 0.8 s before the schedule is emptied.
            deadline = nowSeconds() + waitSeconds + kStoppedAudioSeconds;
        } else if (nowSeconds() > deadline) {
            tones_ = ToneSchedule();
            return;
        }
        presentIfChanged();
        rest(waitSeconds);
    }
}

void PageBackend::end() {
    presentIfChanged();
    mecano_page_end();
}

}  // namespace platform::web
