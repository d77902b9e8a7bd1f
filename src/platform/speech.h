#pragma once
// SpeechOutput: a speech service for an addition that reads the game aloud. It never waits for
// the speech: what it is given is said while the game goes on.

#include <string>
#include <string_view>

namespace platform {

enum class SpeechKind {
    Queued,        // said after what is still being said
    Interrupting,  // what is still being said, and what waits, is dropped for it
    NewPicture,    // interrupting, and the first text of a new picture: it names the screen
};

class SpeechOutput {
  public:
    virtual ~SpeechOutput() = default;

    // Every text that the screen shows, whether or not anything is said: for the screen reader
    // of a machine that has one to hand it to. UTF-8.
    virtual void announce(std::string_view text, SpeechKind kind) = 0;
    // Says a UTF-8 text in Spanish. A service that is missing or goes away is the backend's
    // to tell of, once; the game never hears of it.
    virtual void say(std::string_view text, SpeechKind kind) = 0;
};

inline bool interrupts(SpeechKind kind) {
    return kind != SpeechKind::Queued;
}

// One small choice kept for the next start, such as whether the voice is on.
class SavedChoice {
  public:
    virtual ~SavedChoice() = default;
    // The text saved last; "" when there is none or it cannot be read.
    virtual std::string load() = 0;
    // Keeps the text; a failure loses only the choice, never the game.
    virtual void save(std::string_view text) = 0;
};

}  // namespace platform
