/*
 * Polls for the course's own keys, passing over the voice's, and tells which keys leave its
 * screens.
 */
#include "course/course_context.h"

#include "platform/key_buffer.h"

namespace course {

std::string CourseContext::nextKey() const {
    for (;;) {
        std::string key = platform.input.pollUnobserved();
        // An empty string is a poll that found no key.
        if (key.empty() || voiceKey(key)) {
            continue;
        }
        return key;
    }
}

bool leavesCourse(const std::string& key) {
    return key == "\x1b" || key == platform::extendedKey(platform::scan::kF2);
}

}  // namespace course
