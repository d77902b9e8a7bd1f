#pragma once
// The page's speech service and the voice's kept choice: the texts go to a live region that
// screen readers read and, when the voice is on, to the browser's speech; the choice is kept in
// the browser's storage. The page's side is js/voice.js.

#include "platform/speech.h"

extern "C" {
// A UTF-8 text for the live region: `kind` kSpeechQueued after the texts before it,
// kSpeechInterrupting instead of them, kSpeechNewPicture instead of them and naming the screen
// in the canvas' label (page_kinds.h).
void mecano_voice_announce(const char* text, int kind);
// Says the UTF-8 text in Spanish; `interrupting` non-zero to stop what is being said first.
void mecano_voice_say(const char* text, int interrupting);
// The choice kept last, written into `text` as UTF-8; "" when none.
void mecano_voice_choice_load(char* text, int size);
void mecano_voice_choice_save(const char* text);
}

namespace platform::web {

class PageSpeech final : public platform::SpeechOutput {
  public:
    void announce(std::string_view text, platform::SpeechKind kind) override;
    void say(std::string_view text, platform::SpeechKind kind) override;
};

class PageVoiceChoice final : public platform::SavedChoice {
  public:
    std::string load() override;
    void save(std::string_view text) override {
        mecano_voice_choice_save(std::string(text).c_str());
    }
};

}  // namespace platform::web
