#pragma once
// The whole course as a program wires it beside the game: the layout chosen, curso.txt, the
// hub of TU PROGRESO and the observer of the game. One object, so that the window, the page and
// the headless machine wire it the same way.

#include <functional>
#include <string>

#include "course/course_hub.h"
#include "course/course_observer.h"
#include "platform/calendar.h"
#include "platform/files.h"
#include "platform/speech.h"
#include "progress/progress_observer.h"

namespace course {

struct CourseWiring {
    platform::Platform& platform;
    platform::FileStore& store;  // where curso.txt is kept, beside the history
    progress::ProgressObserver& progress;
    platform::Calendar& calendar;
    platform::SavedChoice& layoutChoice;
    // The system's name of its layout, "" when unknown; asked only if the course offers it.
    std::function<std::string()> systemLayout;
    OwnTextSource ownTexts;
    CourseStart start = CourseStart::WithGame;
    game::Narration* voice = nullptr;  // nullptr where there is none
    // Told once each: a kept layout choice that names no layout (with its text), and why the
    // course's progress cannot be kept.
    std::function<void(const std::string&)> unknownLayout;
    std::function<void(const std::string&)> cannotKeep;
};

class Course {
  public:
    explicit Course(const CourseWiring& wiring);
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;

    game::GameObserver& observer() { return observer_; }

  private:
    LayoutChoice layout_;
    CourseFile file_;
    CourseHub hub_;
    CourseObserver observer_;
};

}  // namespace course
