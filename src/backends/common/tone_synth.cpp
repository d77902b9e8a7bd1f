/*
 * Hands tones from a game thread to an audio thread through a ring of slots, without a lock, and
 * renders them as square waves. Tones enqueued minus tones finished is the number pending, and
 * each count modulo the capacity picks a slot. Each side's release store pairs with the other's
 * acquire load, so a slot is read only once written and reused only once finished with.
 */
#include "backends/common/tone_synth.h"

#include <algorithm>

namespace platform {

bool ToneSynth::enqueue(double freqHz, std::int64_t frames) {
    const std::uint64_t enqueued = enqueued_.load(std::memory_order_relaxed);
    if (enqueued - finished_.load(std::memory_order_acquire) == kQueueCapacity) {
        return false;
    }
    queue_[enqueued % kQueueCapacity] = Tone{freqHz, std::max<std::int64_t>(frames, 0)};
    // Publishes the slot written above to the audio thread.
    enqueued_.store(enqueued + 1, std::memory_order_release);
    return true;
}

int ToneSynth::pendingTones() const {
    return static_cast<int>(enqueued_.load(std::memory_order_relaxed) -
                            finished_.load(std::memory_order_acquire));
}

std::int16_t ToneSynth::sampleOf(const Tone& tone, std::int64_t frame) const {
    constexpr auto kLevel = static_cast<std::int16_t>(kAmplitude * 32767);
    // A frequency of zero or less is a rest: silence that still lasts its frames.
    if (tone.freqHz <= 0) {
        return 0;
    }
    // Counting half-periods from the start of the tone keeps its length exact however long it
    // lasts; every tone starts on the high half.
    const auto halfPeriods = static_cast<std::int64_t>(frame * 2.0 * tone.freqHz / sampleRate_);
    return halfPeriods % 2 == 0 ? kLevel : static_cast<std::int16_t>(-kLevel);
}

void ToneSynth::render(std::int16_t* samples, std::size_t frames) {
    std::size_t written = 0;
    while (written < frames) {
        const std::uint64_t finished = finished_.load(std::memory_order_relaxed);
        if (finished == enqueued_.load(std::memory_order_acquire)) {
            std::fill(samples + written, samples + frames, std::int16_t{0});
            return;
        }
        const Tone& tone = queue_[finished % kQueueCapacity];
        // A tone longer than the room left goes on in the next call: with 300 frames to go and
        // room for 256, 44 remain.
        const std::int64_t count = std::min<std::int64_t>(
            tone.frames - framesIntoTone_, static_cast<std::int64_t>(frames - written));
        for (std::int64_t frame = 0; frame < count; ++frame) {
            samples[written++] = sampleOf(tone, framesIntoTone_ + frame);
        }
        framesIntoTone_ += count;
        if (framesIntoTone_ == tone.frames) {
            framesIntoTone_ = 0;
            // Hands the slot back to the game thread and counts the tone as ended.
            finished_.store(finished + 1, std::memory_order_release);
        }
    }
}

// Appends tones until the queue is empty, with no silence after them, first finishing one that
// render left partway. It moves the same position and count as render, so the two must not run at
// once.
void ToneSynth::renderQueued(std::vector<std::int16_t>& samples) {
    for (;;) {
        const std::uint64_t finished = finished_.load(std::memory_order_relaxed);
        if (finished == enqueued_.load(std::memory_order_acquire)) {
            return;
        }
        const Tone& tone = queue_[finished % kQueueCapacity];
        for (std::int64_t frame = framesIntoTone_; frame < tone.frames; ++frame) {
            samples.push_back(sampleOf(tone, frame));
        }
        framesIntoTone_ = 0;
        finished_.store(finished + 1, std::memory_order_release);
    }
}

// Counts every tone enqueued so far as finished, the one partly played included. A render running
// meanwhile could store an older count over this one.
void ToneSynth::discardPending() {
    framesIntoTone_ = 0;
    finished_.store(enqueued_.load(std::memory_order_acquire), std::memory_order_release);
}

}  // namespace platform
