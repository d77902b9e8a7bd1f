#include "platform/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_log.h"
#include "platform/fatal.h"

namespace platform {
namespace {

// Records what the speaker is asked to do, and every wait with the tones pending at its start.
class RecordingAudio : public AudioOut, public EventLog {
  public:
    // One queued sound; a frequency of 0 is a rest.
    struct Tone {
        double freqHz;
        double seconds;
    };
    void enqueue(double freqHz, double seconds) override {
        tones.push_back({freqHz, seconds});
        // No time passes here, so the number grows until a wait lowers it.
        ++pending;
    }
    int pendingTones() override { return pending; }
    void waitUntilPendingAtMost(int count) override {
        // Stores the limit asked for, even when the queue is already short enough and nothing has
        // to be waited for.
        waits.push_back(count);
        if (pending > count) {
            pending = count;
        }
    }
    // Builds a string of its own from the view, so the entry stays valid after the caller's text
    // is gone.
    void record(std::string_view event) override { log.emplace_back(event); }

    std::vector<Tone> tones;
    std::vector<int> waits;
    std::vector<std::string> log;
    int pending = 0;
};

TEST(Sound, ToneLastsItsClockTicks) {
    RecordingAudio audio;
    // The same object serves as speaker and event log; the tests that pass a null log check only
    // the tones.
    SoundDevice sound(audio, &audio);
    sound.tone(50, 0.5);
    ASSERT_EQ(audio.tones.size(), 1U);
    EXPECT_DOUBLE_EQ(audio.tones[0].freqHz, 50);
    EXPECT_NEAR(audio.tones[0].seconds, 0.5 / 18.2, 1e-9);  // about 27 ms
    EXPECT_EQ(audio.log, std::vector<std::string>{"tone 50 0.5"});
}

TEST(Sound, ForegroundToneWaitsForThePreviousOne) {
    RecordingAudio audio;
    SoundDevice sound(audio, nullptr);
    sound.tone(50, 0.5);
    sound.tone(200, 0.5);
    // The first tone asks for an empty queue too, although nothing is pending yet.
    EXPECT_EQ(audio.waits, (std::vector<int>{0, 0}));
}

TEST(Sound, BeepIsABackgroundSixtyFourthOfTheHighA) {
    RecordingAudio audio;
    SoundDevice sound(audio, &audio);
    sound.play("mba64");
    ASSERT_EQ(audio.tones.size(), 2U);  // the note, then the rest of its normal articulation
    EXPECT_NEAR(audio.tones[0].freqHz, 1760, 1e-6);
    // A quarter note lasts 0.5 s by default, so a sixty-fourth is 0.5 / 16 = 0.03125 s, shared
    // between the note and its rest.
    EXPECT_NEAR(audio.tones[0].seconds + audio.tones[1].seconds, 0.03125, 1e-9);
    EXPECT_DOUBLE_EQ(audio.tones[1].freqHz, 0);
    EXPECT_EQ(audio.log, std::vector<std::string>{"play mba64"});
    // In the background nothing waits until the music buffer is full.
    for (int wait : audio.waits) {
        // Waiting for one less than the full length leaves room for exactly the tone about to be
        // queued.
        EXPECT_EQ(wait, SoundDevice::kBackgroundQueueLength - 1);
    }
    // A tone after it is queued behind it without waiting too, until a reset.
    sound.tone(50, 0.5);
    EXPECT_EQ(audio.waits.back(), SoundDevice::kBackgroundQueueLength - 1);
    sound.reset();
    sound.tone(50, 0.5);
    EXPECT_EQ(audio.waits.back(), 0);
}

struct NoteCase {
    const char* music;
    double freqHz;
    double seconds;  // the whole note, sound and the rest after it
};

class MusicNotes : public testing::TestWithParam<NoteCase> {};

TEST_P(MusicNotes, FrequencyAndLength) {
    RecordingAudio audio;
    SoundDevice sound(audio, nullptr);
    sound.play(GetParam().music);
    ASSERT_FALSE(audio.tones.empty());
    EXPECT_NEAR(audio.tones[0].freqHz, GetParam().freqHz, 0.01);
    double total = 0;
    for (const auto& tone : audio.tones) {
        // The rest after a note is a tone of its own, so only the sum gives the written length.
        total += tone.seconds;
    }
    EXPECT_NEAR(total, GetParam().seconds, 1e-9);
}

// The default is octave 4 at 120 quarter notes a minute. With t60 a quarter lasts 1 s, so l2 gives
// 2 s, and a dot adds half: 0.5 becomes 0.75. Numbered notes count semitones from n1, the C of
// octave 0, so n10 is nine higher, the A at 110 Hz. The flat in "o0c-" goes one semitone below n1.
INSTANTIATE_TEST_SUITE_P(
    Strings, MusicNotes,
    testing::Values(NoteCase{"a", 1760, 0.5}, NoteCase{"o2a4", 440, 0.5},
                    NoteCase{"o2c", 261.63, 0.5}, NoteCase{"n10", 110, 0.5},
                    NoteCase{"A#8", 1864.66, 0.25}, NoteCase{"b-8", 1864.66, 0.25},
                    NoteCase{"t60l2g", 1567.98, 2.0}, NoteCase{"a4.", 1760, 0.75},
                    NoteCase{"<a16", 880, 0.125}, NoteCase{"o4>a", 3520, 0.5},
                    NoteCase{"mla64", 1760, 0.03125},
                    // Below the first A, and the highest note.
                    NoteCase{"o0c", 65.41, 0.5}, NoteCase{"n1", 65.41, 0.5},
                    NoteCase{"o0c-", 61.74, 0.5}, NoteCase{"n84", 7902.13, 0.5}));

TEST(Sound, BadMusicStringStopsTheProgram) {
    RecordingAudio audio;
    SoundDevice sound(audio, nullptr);
    // An unknown letter, then values out of range for octave, tempo and length, an unknown mode
    // after m, and a note number far above 84. All of them give the same error text.
    for (const char* music : {"x", "o9", "t1a", "a65", "mq", "n200000"}) {
        try {
            sound.play(music);
            ADD_FAILURE() << music << " was played";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), "Invalid music string") << music;
        }
    }
}

}  // namespace
}  // namespace platform
