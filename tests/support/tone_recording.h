#pragma once
// Tones as a sound server played them: the samples of a sink's monitor, recorded with parec as
// 16-bit mono at 48000 Hz, told apart into bursts of sound. The benchmark that counts gaps
// over thousands of tones reads its recording with it too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/read_file.h"

namespace test_support {

inline constexpr int kRecordingRate = 48000;

// parec's command line that records the monitor of the sink, in the format the game plays in,
// so that the server converts nothing.
inline std::vector<std::string> monitorRecorderCommand(const std::string& sink) {
    return {"parec",
            "--device=" + sink + ".monitor",
            "--format=s16le",
            "--rate=48000",
            "--channels=1",
            "--raw",
            "--latency-msec=20"};
}

inline std::vector<std::int16_t> readRecording(const std::filesystem::path& file) {
    const std::string bytes = test_support::readFile(file);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(low | high << 8);
    }
    return samples;
}

// Sound between two silences of at least the separation. A square wave is never 0, so any
// silent sample inside a burst is a gap in the sound.
struct Burst {
    std::size_t start = 0;   // the frame of the recording where it begins
    std::size_t frames = 0;  // from its first sound to its last
    std::size_t silentFrames = 0;
    std::size_t longestGapFrames = 0;
    // From its whole half-periods: the runs of one sign but the last, which a tone's end may
    // cut short. 0 when it has none.
    double freqHz = 0;

    double milliseconds() const { return frames * 1000.0 / kRecordingRate; }
};

inline std::vector<Burst> findBursts(const std::vector<std::int16_t>& samples,
                                     std::size_t separationFrames) {
    std::vector<Burst> bursts;
    std::size_t at = 0;
    while (at < samples.size()) {
        if (samples[at] == 0) {
            ++at;
            continue;
        }
        Burst burst;
        burst.start = at;
        std::size_t lastSound = at;
        std::size_t halfPeriods = 0;
        std::size_t lastSignChange = at;
        std::size_t gap = 0;
        for (; at < samples.size(); ++at) {
            if (samples[at] == 0) {
                if (++gap >= separationFrames) {
                    break;
                }
                continue;
            }
            if (gap > 0) {
                burst.silentFrames += gap;
                burst.longestGapFrames = std::max(burst.longestGapFrames, gap);
                gap = 0;
            }
            if ((samples[at] > 0) != (samples[lastSound] > 0)) {
                ++halfPeriods;
                lastSignChange = at;
            }
            lastSound = at;
        }
        burst.frames = lastSound - burst.start + 1;
        if (halfPeriods > 0) {
            const double halfPeriodFrames =
                static_cast<double>(lastSignChange - burst.start) / halfPeriods;
            burst.freqHz = kRecordingRate / (2 * halfPeriodFrames);
        }
        bursts.push_back(burst);
    }
    return bursts;
}

}  // namespace test_support
