#pragma once
// A square-wave synthesiser fed from one thread and played from another: the game thread queues
// tones, the audio thread turns them into samples. Its callback never blocks or allocates. A
// tone stays pending until its last sample has been written, so the samples are the clock that
// every wait for the sound goes by.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class ToneSynth {
  public:
    // Four times the longest queue the game builds, so a full queue is a fault of the caller.
    static constexpr std::size_t kQueueCapacity = 128;
    // Of full scale: a square wave is loud, so the volume stays moderate.
    static constexpr double kAmplitude = 0.2;

    explicit ToneSynth(int sampleRate) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }

    // Game thread. Queues a tone of freqHz (0 is silence) lasting `frames` samples. Never
    // waits: returns false and drops the tone when the queue is full.
    bool enqueue(double freqHz, std::int64_t frames);
    // Game thread. Tones queued or sounding whose samples have not all been written yet.
    int pendingTones() const;

    // Audio thread. Writes `frames` mono samples: the queued tones in order, then silence.
    void render(std::int16_t* samples, std::size_t frames);
    // Audio thread. Appends the samples of every tone queued, whole, and ends them: for an
    // output that is handed each tone at once instead of asking for samples as it plays.
    void renderQueued(std::vector<std::int16_t>& samples);
    // Audio thread, or a thread that stands in for it while nothing renders. Ends every
    // queued tone unplayed.
    void discardPending();

  private:
    struct Tone {
        double freqHz = 0;
        std::int64_t frames = 0;
    };

    std::int16_t sampleOf(const Tone& tone, std::int64_t frame) const;

    const int sampleRate_;
    std::array<Tone, kQueueCapacity> queue_{};
    // Both counts only grow; each is written by one thread. Their difference is what is pending.
    alignas(64) std::atomic<std::uint64_t> enqueued_{0};  // written by the game thread
    alignas(64) std::atomic<std::uint64_t> finished_{0};  // written by the audio thread
    std::int64_t framesIntoTone_ = 0;                     // audio thread only
};

}  // namespace platform
