#pragma once
// What every screen of the course works with: the machine's services, the layout chosen, and
// the voice's two ways in, which the program wires to its voice when it has one.

#include <functional>
#include <string>
#include <string_view>

#include "course/layout.h"
#include "platform/platform.h"
#include "platform/speech.h"

namespace course {

struct CourseContext {
    platform::Platform& platform;
    Layout layout = Layout::Spain;
    // Says a UTF-8 text when the voice is on, and hands it to a screen reader.
    std::function<void(const std::string&, platform::SpeechKind)> narrate;
    // F3 and F4 while the course waits: true when the voice took the key.
    std::function<bool(const std::string&)> voiceKey;

    void say(const std::string& utf8, platform::SpeechKind kind) const {
        if (narrate) {
            narrate(utf8, kind);
        }
    }
    // The next key of the course's own: the voice's keys are handed to it and never returned.
    std::string nextKey() const;
};

// Whether the key leaves the course from any of its screens, back to where it was opened: Esc,
// or F2, the key of TU PROGRESO, which a page without a keyboard gives with its button.
bool leavesCourse(const std::string& key);

}  // namespace course
