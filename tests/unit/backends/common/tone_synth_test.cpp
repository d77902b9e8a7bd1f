/*
 * Drives ToneSynth without an audio device: tones are queued by frequency and length in frames,
 * then drawn out as 16-bit samples that are compared exactly. renderFrames stands in for the audio
 * callback, and runLengths reduces the samples to stretches of one level, so that a tone's half
 * periods and the rests can be read as plain counts. Most frequencies divide the sample rate into
 * whole half periods, which lets the expected frames be worked out by hand.
 */
#include "backends/common/tone_synth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::ToneSynth;

// The cast cuts off the fraction. The low level is written -kHigh, so the tests also hold the wave
// to be symmetrical about zero.
constexpr auto kHigh = static_cast<std::int16_t>(ToneSynth::kAmplitude * 32767);

// Renders in blocks of an awkward size, so tones start and end inside callbacks.
std::vector<std::int16_t> renderFrames(ToneSynth& synth, std::size_t frames,
                                       std::size_t block = 37) {
    // The filler is neither zero nor a tone's level in these tests, so a frame that render leaves
    // unwritten shows up instead of passing for silence.
    std::vector<std::int16_t> samples(frames, 12345);
    for (std::size_t start = 0; start < frames; start += block) {
        // The last block is cut to what is left: 100 frames go as 37, 37 and 26. Zero frames make
        // no call at all.
        synth.render(samples.data() + start, std::min(block, frames - start));
    }
    return samples;
}

// The lengths of the runs of equal samples, in order.
std::vector<std::size_t> runLengths(const std::vector<std::int16_t>& samples) {
    std::vector<std::size_t> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The test for the first sample comes before the look at samples[i - 1], which would
        // otherwise read before the start. A new run begins at 0 and is counted up just below, so
        // 5, 5, 0 gives 2, 1.
        if (i == 0 || samples[i] != samples[i - 1]) {
            runs.push_back(0);
        }
        ++runs.back();
    }
    return runs;
}

struct SquareCase {
    int sampleRate;
    double freqHz;
    // The sample rate divided by twice the frequency: 44100 / (2 * 50) = 441. The cases are picked
    // so that this comes out whole.
    std::size_t halfPeriodFrames;
};

class ToneSynthSquareTest : public testing::TestWithParam<SquareCase> {};

TEST_P(ToneSynthSquareTest, AlternatesHighAndLowEveryHalfPeriod) {
    const SquareCase c = GetParam();
    ToneSynth synth(c.sampleRate);
    // Ten half periods are five full waves, enough to show an error that grows from one wave to
    // the next.
    const std::size_t frames = c.halfPeriodFrames * 10;
    ASSERT_TRUE(synth.enqueue(c.freqHz, static_cast<std::int64_t>(frames)));
    const std::vector<std::int16_t> samples = renderFrames(synth, frames);

    EXPECT_EQ(samples.front(), kHigh);
    for (std::size_t i = 0; i < frames; ++i) {
        // With half periods of 4 frames, frames 0 to 3 divide to 0 and are high, 4 to 7 divide to
        // 1 and are low.
        const bool highHalf = (i / c.halfPeriodFrames) % 2 == 0;
        ASSERT_EQ(samples[i], highHalf ? kHigh : -kHigh) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(ToneSynth, ToneSynthSquareTest,
                         testing::Values(SquareCase{48000, 50, 480}, SquareCase{48000, 200, 120},
                                         SquareCase{44100, 50, 441}, SquareCase{8000, 1000, 4}));

TEST(ToneSynthTest, PlaysTonesInOrderThenSilence) {
    ToneSynth synth(48000);
    ASSERT_TRUE(synth.enqueue(50, 960));   // one period: 480 high, 480 low
    ASSERT_TRUE(synth.enqueue(0, 100));    // a rest
    ASSERT_TRUE(synth.enqueue(200, 240));  // one period: 120 high, 120 low
    const std::vector<std::int16_t> samples = renderFrames(synth, 960 + 100 + 240 + 500);

    // Neighbouring runs differ in level, so each change of tone is also a border between runs. The
    // last 500 are the frames asked for beyond the end of the queue.
    const std::vector<std::size_t> expectedRuns = {480, 480, 100, 120, 120, 500};
    EXPECT_EQ(runLengths(samples), expectedRuns);
    const std::vector<std::int16_t> expectedLevels = {kHigh, -kHigh, 0, kHigh, -kHigh, 0};
    std::size_t start = 0;
    for (std::size_t run = 0; run < expectedRuns.size(); ++run) {
        // Looks at the first sample of each run, at frames 0, 480, 960, 1060, 1180 and 1300; the
        // lengths alone would not tell high from low.
        EXPECT_EQ(samples[start], expectedLevels[run]) << "run " << run;
        start += expectedRuns[run];
    }
}

// An output handed each tone whole gets the samples that the callback would have written, each
// tone once, appended to what it holds; after that nothing is pending.
TEST(ToneSynthTest, QueuedTonesRenderWholeOnceAndInOrder) {
    const auto enqueueTones = [](ToneSynth& synth) {
        ASSERT_TRUE(synth.enqueue(50, 960));
        ASSERT_TRUE(synth.enqueue(0, 100));
        // At 48000 frames a second a half period of 1760 Hz is about 13.6 frames, and 1313 frames
        // end in the middle of a wave, so both ways of rendering must agree on fractions too.
        ASSERT_TRUE(synth.enqueue(1760, 1313));
    };
    ToneSynth played(48000);
    ToneSynth whole(48000);
    // Both start with one sample already there, so a renderQueued that overwrote or cleared its
    // output would fail the comparison.
    std::vector<std::int16_t> expected = {7};
    std::vector<std::int16_t> samples = {7};
    // Past the queue's capacity, so that its slots are used again.
    for (std::size_t round = 0; round < ToneSynth::kQueueCapacity; ++round) {
        enqueueTones(played);
        enqueueTones(whole);
        const std::vector<std::int16_t> rendered = renderFrames(played, 960 + 100 + 1313);
        expected.insert(expected.end(), rendered.begin(), rendered.end());
        whole.renderQueued(samples);
        ASSERT_EQ(whole.pendingTones(), 0) << "round " << round;
    }
    EXPECT_EQ(samples, expected);
    whole.renderQueued(samples);
    EXPECT_EQ(samples.size(), expected.size()) << "nothing more once every tone is written";
}

TEST(ToneSynthTest, PendingCountFallsAsTheSamplesAreWritten) {
    ToneSynth synth(48000);
    for (int tone = 0; tone < 3; ++tone) {
        ASSERT_TRUE(synth.enqueue(100, 100));
    }
    struct Step {
        std::size_t frames;
        int pendingAfter;
    };
    // A tone still counts while any of its samples is unwritten.
    const Step steps[] = {{0, 3}, {99, 3}, {1, 2}, {150, 1}, {49, 1}, {1, 0}, {500, 0}};
    for (const Step& step : steps) {
        renderFrames(synth, step.frames);
        EXPECT_EQ(synth.pendingTones(), step.pendingAfter) << "after " << step.frames << " frames";
    }
}

TEST(ToneSynthTest, EmptyToneEndsWithoutSamples) {
    ToneSynth synth(48000);
    ASSERT_TRUE(synth.enqueue(50, 0));
    ASSERT_TRUE(synth.enqueue(50, 10));
    const std::vector<std::int16_t> samples = renderFrames(synth, 20);
    // The tone of no frames leaves no gap: the second tone's 10 high frames come first, then 10 of
    // silence.
    EXPECT_EQ(runLengths(samples), (std::vector<std::size_t>{10, 10}));
    EXPECT_EQ(samples.front(), kHigh);
    EXPECT_EQ(synth.pendingTones(), 0);
}

TEST(ToneSynthTest, FullQueueDropsTheNewTone) {
    ToneSynth synth(48000);
    for (std::size_t tone = 0; tone < ToneSynth::kQueueCapacity; ++tone) {
        ASSERT_TRUE(synth.enqueue(0, 10));
    }
    EXPECT_FALSE(synth.enqueue(200, 10));
    // The refused tone must not be counted, nor push out one that was waiting.
    EXPECT_EQ(synth.pendingTones(), static_cast<int>(ToneSynth::kQueueCapacity));

    // Once one rest has ended its slot takes a new tone, which plays after all the others.
    renderFrames(synth, 10);
    EXPECT_TRUE(synth.enqueue(200, 10));
    const std::vector<std::int16_t> samples =
        renderFrames(synth, 10 * ToneSynth::kQueueCapacity + 10);
    // One rest has been played, so one fewer than the capacity remains. Ten frames of 200 Hz lie
    // within its first half period of 120, hence all high, and ten frames of silence follow.
    std::vector<std::int16_t> expected(10 * (ToneSynth::kQueueCapacity - 1), 0);
    expected.insert(expected.end(), 10, kHigh);
    expected.insert(expected.end(), 10, 0);
    EXPECT_EQ(samples, expected);
    EXPECT_EQ(synth.pendingTones(), 0);
}

}  // namespace
