#pragma once
// The headless machine's speech service: every text said goes into the event log at the
// virtual time it was said, so that a test reads the narration of a whole game. Nothing takes
// time to say.

#include <string>

#include "platform/event_log.h"
#include "platform/speech.h"

namespace platform::headless {

class HeadlessSpeech final : public platform::SpeechOutput {
  public:
    // The log must outlive the service.
    explicit HeadlessSpeech(platform::EventLog& log) : log_(log) {}

    // The screen reader's texts are the same as those said; they are not logged twice.
    void announce(std::string_view, platform::SpeechKind) override {}
    // "speak TEXT" after what is being said, "speak! TEXT" instead of it.
    void say(std::string_view text, platform::SpeechKind kind) override {
        log_.record(std::string(platform::interrupts(kind) ? "speak! " : "speak ") +
                    std::string(text));
    }

  private:
    platform::EventLog& log_;
};

}  // namespace platform::headless
