#pragma once
// SoundDevice: the game's speaker: tones and music strings, in the foreground
// or the background. The waveform itself is the backend's (AudioOut).

#include <string_view>

namespace platform {

class EventLog;

// Where tones go. A backend plays queued tones one after another as square waves.
class AudioOut {
  public:
    virtual ~AudioOut() = default;
    // Appends a tone (0 Hz is a rest) to the queue; never waits.
    virtual void enqueue(double freqHz, double durationSeconds) = 0;
    // Tones queued or sounding that have not ended yet.
    virtual int pendingTones() = 0;
    // Waits, keeping the window alive, until at most `count` tones are pending.
    virtual void waitUntilPendingAtMost(int count) = 0;
};

class SoundDevice {
  public:
    static constexpr double kTicksPerSecond = 18.2;
    // The background queue holds at most this many notes; a note beyond them waits for room.
    static constexpr int kBackgroundQueueLength = 32;

    SoundDevice(AudioOut& out, EventLog* log) : out_(out), log_(log) {}

    // A tone of freqHz for durationTicks clock ticks (1/18.2 s each).
    void tone(double freqHz, double durationTicks);
    // A music string: "mb"/"mf" background or foreground, "mn"/"ml"/"ms" articulation,
    // "o" octave, "<" ">", "t" tempo, "l" length, "p" pause, "n" note number, notes "a" to "g"
    // with "#", "+" or "-", an optional length and dots. Letters may be of either case.
    void play(std::string_view music);
    // The initial settings: foreground, octave 4, tempo 120, length 4, normal articulation.
    void reset();

  private:
    void sound(double freqHz, double seconds);

    AudioOut& out_;
    EventLog* log_ = nullptr;
    bool background_ = false;
    int octave_ = 4;
    int tempo_ = 120;
    int length_ = 4;
    double articulation_ = 7.0 / 8.0;
};

}  // namespace platform
