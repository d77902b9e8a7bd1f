#pragma once
// The desktop's speech service through speech-dispatcher, in Spanish and with the voice, rate
// and output the player has set for it. The game's thread only hands texts over: a thread of
// this backend connects when there is first something to say, talks to the service, and
// reconnects when the service comes back after it was stopped. Nothing here ever waits for the
// service on the game's thread.

#include <memory>

#include "platform/speech.h"

namespace platform::speechd {

class SpeechDispatcherOutput final : public platform::SpeechOutput {
  public:
    SpeechDispatcherOutput();
    ~SpeechDispatcherOutput() override;
    SpeechDispatcherOutput(const SpeechDispatcherOutput&) = delete;
    SpeechDispatcherOutput& operator=(const SpeechDispatcherOutput&) = delete;

    // A window has no screen reader that could read the game's texts; they are only said.
    void announce(std::string_view, platform::SpeechKind) override {}
    void say(std::string_view text, platform::SpeechKind kind) override;

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform::speechd
