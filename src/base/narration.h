#pragma once
// What an addition's own screens, which the voice does not read by itself, hand to the voice:
// the texts to say, and the voice's keys pressed while those screens wait.

#include <string>

#include "platform/speech.h"

namespace game {

class Narration {
  public:
    virtual ~Narration() = default;
    // A UTF-8 text, said when the voice is on and handed to a screen reader always.
    virtual void narrate(const std::string& text, platform::SpeechKind kind) = 0;
    // F3 and F4, taken as in the game: true when the key was one of them.
    virtual bool takeVoiceKey(const std::string& key) = 0;
};

}  // namespace game
