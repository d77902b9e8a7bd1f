#include "course/course_context.h"

namespace course {

std::string CourseContext::nextKey() const {
    for (;;) {
        std::string key = platform.input.pollUnobserved();
        if (key.empty() || (voiceKey && voiceKey(key))) {
            continue;
        }
        return key;
    }
}

}  // namespace course
