#pragma once
// The whole game on the headless machine with the voice watching it, its speech going into the
// machine's event log: what a test hears is the log's "speak" lines.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_speech.h"
#include "backends/posix/config_choice.h"
#include "support/exercise_machine.h"
#include "voice/voice.h"

namespace voice_test {

class VoicedGame {
  public:
    // With no folder the choice is neither read nor kept.
    explicit VoicedGame(std::string_view scriptText, bool startOn = true,
                        const std::filesystem::path& configFolder = {})
        : game_(scriptText),
          speech_(game_.machine()),
          choice_(configFolder, "voz"),
          voice_(game_.screen(), speech_, choice_, startOn) {}

    std::optional<int> run() {
        return game_.run([this] { game::runMainFlow(game_.platform(), &voice_); });
    }

    // The texts said, in order, each as "speak TEXT" or, when it cuts short what was being
    // said, "speak! TEXT".
    std::vector<std::string> spoken() const {
        std::vector<std::string> said;
        for (const std::string& event : game_.events()) {
            if (event.rfind("speak", 0) == 0) {
                said.push_back(event);
            }
        }
        return said;
    }
    // Every event but the speech: what the game itself did.
    std::vector<std::string> gameEvents() const {
        std::vector<std::string> events;
        for (const std::string& event : game_.events()) {
            if (event.rfind("speak", 0) != 0) {
                events.push_back(event);
            }
        }
        return events;
    }

    exercise_test::HeadlessGame& game() { return game_; }
    const voice::Voice& voice() const { return voice_; }

  private:
    exercise_test::HeadlessGame game_;
    platform::headless::HeadlessSpeech speech_;
    platform::ConfigFileChoice choice_;
    voice::Voice voice_;
};

}  // namespace voice_test
