#pragma once
// What every screen of the course works with: the machine's services, the layout chosen, and
// the voice, when the program has one.

#include <string>

#include "base/narration.h"
#include "course/layout.h"
#include "platform/platform.h"
#include "platform/speech.h"

namespace course {

struct CourseContext {
    platform::Platform& platform;
    Layout layout = Layout::Spain;
    game::Narration* voice = nullptr;  // nullptr where there is none

    void say(const std::string& utf8, platform::SpeechKind kind) const {
        if (voice != nullptr) {
            voice->narrate(utf8, kind);
        }
    }
    // F3 and F4 while the course waits: true when the voice took the key.
    bool voiceKey(const std::string& key) const {
        return voice != nullptr && voice->takeVoiceKey(key);
    }
    // The next key of the course's own: the voice's keys are handed to it and never returned.
    std::string nextKey() const;
};

// Whether the key leaves the course from any of its screens, back to where it was opened: Esc,
// or F2, the key of TU PROGRESO, which a page without a keyboard gives with its button.
bool leavesCourse(const std::string& key);

}  // namespace course
