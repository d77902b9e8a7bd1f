/*
 * Passes the game's texts to the page: an announcement carries its full kind, a spoken text only
 * whether it interrupts.
 */
#include "backends/page/page_voice.h"

#include <string>

#include "backends/page/page_kinds.h"

namespace platform::web {

namespace {

int kindNumber(platform::SpeechKind kind) {
    switch (kind) {
        case platform::SpeechKind::Queued:
            return kSpeechQueued;
        case platform::SpeechKind::Interrupting:
            return kSpeechInterrupting;
        case platform::SpeechKind::NewPicture:
            return kSpeechNewPicture;
    }
    return kSpeechInterrupting;
}

}  // namespace

void PageSpeech::announce(std::string_view text, platform::SpeechKind kind) {
    // A string_view need not end in a zero byte, so a temporary string supplies one for the call.
    mecano_voice_announce(std::string(text).c_str(), kindNumber(kind));
}

void PageSpeech::say(std::string_view text, platform::SpeechKind kind) {
    mecano_voice_say(std::string(text).c_str(), platform::interrupts(kind) ? 1 : 0);
}

}  // namespace platform::web
