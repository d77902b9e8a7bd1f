#include "platform/web/page_voice.h"

#include <string>

namespace platform::web {

namespace {

int interrupting(platform::SpeechKind kind) {
    return kind == platform::SpeechKind::Interrupting ? 1 : 0;
}

// A kept choice is one word; a longer one is not the game's.
constexpr int kLongestChoice = 64;

}  // namespace

void PageSpeech::announce(std::string_view text, platform::SpeechKind kind) {
    mecano_voice_announce(std::string(text).c_str(), interrupting(kind));
}

void PageSpeech::say(std::string_view text, platform::SpeechKind kind) {
    mecano_voice_say(std::string(text).c_str(), interrupting(kind));
}

std::string PageVoiceChoice::load() {
    char text[kLongestChoice + 1] = {};
    mecano_voice_choice_load(text, sizeof text);
    return text;
}

}  // namespace platform::web
