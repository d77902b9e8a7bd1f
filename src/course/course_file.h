#pragma once
// What the course keeps of a learner: the lessons passed on each layout, and the keys pinned
// for practice. It lives in curso.txt beside the history, a few lines of UTF-8 text that a
// teacher can read:
//   España 3
//   Latinoamérica 0
//   fijadas ñá
// A lesson passed stays passed: every save keeps the higher of the file's figure and its own.

#include <functional>
#include <string>

#include "course/layout.h"
#include "platform/files.h"

namespace course {

inline constexpr char kCourseFileName[] = "curso.txt";

struct CourseProgress {
    int passedSpain = 0;  // the highest lesson passed; the one after it is the next
    int passedLatinAmerica = 0;
    std::string pinned;  // code page 437 characters, in the order chosen

    int& passed(Layout layout) {
        return layout == Layout::Spain ? passedSpain : passedLatinAmerica;
    }
    int passed(Layout layout) const {
        return layout == Layout::Spain ? passedSpain : passedLatinAmerica;
    }
};

// A missing, unreadable or damaged file reads as a course not begun; lines it does not know
// are passed over.
CourseProgress parseCourseProgress(std::string_view bytes);
std::string courseProgressText(const CourseProgress& progress);

class CourseFile {
  public:
    // `cannotWrite` is told, once, why the course's progress cannot be kept; the game goes on.
    CourseFile(platform::FileStore& store, std::function<void(const std::string&)> cannotWrite)
        : store_(store), cannotWrite_(std::move(cannotWrite)) {}

    CourseProgress read();
    // Keeps the lessons passed, never fewer than the file holds, and the pinned keys.
    void write(const CourseProgress& progress);

  private:
    platform::FileStore& store_;
    std::function<void(const std::string&)> cannotWrite_;
    bool told_ = false;
};

}  // namespace course
