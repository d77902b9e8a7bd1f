#include "platform/sound.h"

#include <cctype>
#include <string>

#include "platform/decimal_text.h"
#include "platform/event_log.h"
#include "platform/fatal.h"

namespace platform {

namespace {

// A of octave 0; each octave doubles it, so the A of octave 4 is 1760 Hz.
constexpr double kFirstAHz = 110.0;
constexpr int kHighestOctave = 6;
// Semitones of the notes C to B from the A of the same octave.
constexpr int kSemitonesFromA[7] = {0, 2, -9, -7, -5, -4, -2};  // a b c d e f g

// 2^(k/12) for k = 0..11: the steps of the equal-tempered scale within one octave.
constexpr double kSemitoneRatios[12] = {
    1.0,
    1.0594630943592953,
    1.122462048309373,
    1.189207115002721,
    1.2599210498948732,
    1.3348398541700344,
    1.4142135623730951,
    1.4983070768766815,
    1.5874010519681994,
    1.681792830507429,
    1.7817974362806785,
    1.8877486253633868,
};

// The pitch of the note that many semitones above the A of octave 0, from a table rather than
// pow(): the program's one use of the maths library would otherwise map a good part of it for
// a beep.
double noteHz(int semitonesFromFirstA) {
    const int octave =
        semitonesFromFirstA >= 0 ? semitonesFromFirstA / 12 : -((11 - semitonesFromFirstA) / 12);
    const double ratio = kSemitoneRatios[semitonesFromFirstA - 12 * octave];
    return octave >= 0 ? kFirstAHz * (1 << octave) * ratio : kFirstAHz * ratio / (1 << -octave);
}

// A command, a number or a note that music strings do not have.
[[noreturn]] void invalidMusic() {
    throw FatalError("Invalid music string");
}

// Reads the music string one command at a time.
class MusicReader {
  public:
    explicit MusicReader(std::string_view music) : music_(music) {}

    bool atEnd() {
        while (position_ < music_.size() && music_[position_] == ' ') {
            ++position_;
        }
        return position_ >= music_.size();
    }
    char command() {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(music_[position_++])));
    }
    bool accept(char c) {
        if (position_ < music_.size() &&
            std::tolower(static_cast<unsigned char>(music_[position_])) == c) {
            ++position_;
            return true;
        }
        return false;
    }
    // A decimal number, or -1 when none follows.
    int number() {
        int value = -1;
        while (position_ < music_.size() &&
               std::isdigit(static_cast<unsigned char>(music_[position_]))) {
            value = (value < 0 ? 0 : value) * 10 + (music_[position_++] - '0');
            if (value > 100000) {
                invalidMusic();
            }
        }
        return value;
    }
    int dots() {
        int count = 0;
        while (accept('.')) {
            ++count;
        }
        return count;
    }

  private:
    std::string_view music_;
    std::size_t position_ = 0;
};

void requireRange(int value, int low, int high) {
    if (value < low || value > high) {
        invalidMusic();
    }
}

}  // namespace

void SoundDevice::reset() {
    background_ = false;
    octave_ = 4;
    tempo_ = 120;
    length_ = 4;
    articulation_ = 7.0 / 8.0;
}

void SoundDevice::sound(double freqHz, double seconds) {
    // In the foreground a new tone waits for the one before it to end; in the background the
    // game goes on at once unless the music buffer is full.
    out_.waitUntilPendingAtMost(background_ ? kBackgroundQueueLength - 1 : 0);
    out_.enqueue(freqHz, seconds);
}

void SoundDevice::tone(double freqHz, double durationTicks) {
    if (log_ != nullptr) {
        log_->record("tone " + shortText(freqHz) + " " + shortText(durationTicks));
    }
    if (durationTicks > 0) {
        sound(freqHz, durationTicks / kTicksPerSecond);
    }
}

void SoundDevice::play(std::string_view music) {
    if (log_ != nullptr) {
        log_->record("play " + std::string(music));
    }
    MusicReader reader(music);
    const auto noteSeconds = [this](int length, int dots) {
        double seconds = 4.0 / length * 60.0 / tempo_;
        for (double extra = seconds / 2; dots > 0; --dots, extra /= 2) {
            seconds += extra;
        }
        return seconds;
    };
    const auto playNote = [&](double freqHz, int length, int dots) {
        const double seconds = noteSeconds(length, dots);
        sound(freqHz, seconds * articulation_);
        if (articulation_ < 1.0) {
            sound(0, seconds * (1.0 - articulation_));
        }
    };
    while (!reader.atEnd()) {
        const char command = reader.command();
        if (command >= 'a' && command <= 'g') {
            int semitones = kSemitonesFromA[command - 'a'];
            if (reader.accept('#') || reader.accept('+')) {
                ++semitones;
            } else if (reader.accept('-')) {
                --semitones;
            }
            int length = reader.number();
            if (length < 0) {
                length = length_;
            }
            requireRange(length, 1, 64);
            const double freqHz = noteHz(12 * octave_ + semitones);
            playNote(freqHz, length, reader.dots());
        } else if (command == 'n') {
            const int note = reader.number();
            requireRange(note, 0, 84);
            // Note 1 is the C of octave 0, nine semitones below its A.
            const double freqHz = note == 0 ? 0 : noteHz(note - 10);
            playNote(freqHz, length_, reader.dots());
        } else if (command == 'p') {
            const int length = reader.number();
            requireRange(length, 1, 64);
            sound(0, noteSeconds(length, reader.dots()));
        } else if (command == 'o') {
            octave_ = reader.number();
            requireRange(octave_, 0, kHighestOctave);
        } else if (command == '<') {
            octave_ = octave_ > 0 ? octave_ - 1 : 0;
        } else if (command == '>') {
            octave_ = octave_ < kHighestOctave ? octave_ + 1 : kHighestOctave;
        } else if (command == 't') {
            tempo_ = reader.number();
            requireRange(tempo_, 32, 255);
        } else if (command == 'l') {
            length_ = reader.number();
            requireRange(length_, 1, 64);
        } else if (command == 'm') {
            const char mode = reader.atEnd() ? '\0' : reader.command();
            if (mode == 'b') {
                background_ = true;
            } else if (mode == 'f') {
                background_ = false;
            } else if (mode == 'n') {
                articulation_ = 7.0 / 8.0;
            } else if (mode == 'l') {
                articulation_ = 1.0;
            } else if (mode == 's') {
                articulation_ = 3.0 / 4.0;
            } else {
                invalidMusic();
            }
        } else {
            invalidMusic();
        }
    }
}

}  // namespace platform
