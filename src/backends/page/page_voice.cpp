#include "backends/page/page_voice.h"

#include <string>

namespace platform::web {

namespace {

// 0 after what is being said, 1 instead of it, 2 for the first text of a new picture.
int kindNumber(platform::SpeechKind kind) {
    switch (kind) {
        case platform::SpeechKind::Queued:
            return 0;
        case platform::SpeechKind::Interrupting:
            return 1;
        case platform::SpeechKind::NewPicture:
            return 2;
    }
    return 1;
}

// A kept choice is one word; a longer one is not the game's.
constexpr int kLongestChoice = 64;

}  // namespace

void PageSpeech::announce(std::string_view text, platform::SpeechKind kind) {
    mecano_voice_announce(std::string(text).c_str(), kindNumber(kind));
}

void PageSpeech::say(std::string_view text, platform::SpeechKind kind) {
    mecano_voice_say(std::string(text).c_str(), platform::interrupts(kind) ? 1 : 0);
}

std::string PageVoiceChoice::load() {
    char text[kLongestChoice + 1] = {};
    mecano_voice_choice_load(text, sizeof text);
    return text;
}

}  // namespace platform::web
