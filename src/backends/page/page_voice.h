#pragma once
// The page's speech service: the texts go to a live region that screen readers read and, when
// the voice is on, to the browser's speech. The page's side is js/voice.js; the voice's choice
// is a PageChoice (page_choice.h) named kVoiceChoiceName, which the page's switch shows.

#include "platform/speech.h"

extern "C" {
// A UTF-8 text for the live region: `kind` kSpeechQueued after the texts before it,
// kSpeechInterrupting instead of them, kSpeechNewPicture instead of them and naming the screen
// in the canvas' label (page_kinds.h).
void mecano_voice_announce(const char* text, int kind);
// Says the UTF-8 text in Spanish; `interrupting` non-zero to stop what is being said first.
void mecano_voice_say(const char* text, int interrupting);
}

namespace platform::web {

// The name of the voice's choice in the browser's storage; js/voice.js watches it.
inline constexpr char kVoiceChoiceName[] = "voz";

class PageSpeech final : public platform::SpeechOutput {
  public:
    void announce(std::string_view text, platform::SpeechKind kind) override;
    void say(std::string_view text, platform::SpeechKind kind) override;
};

}  // namespace platform::web
