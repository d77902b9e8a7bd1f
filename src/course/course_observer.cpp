/*
 * Sends F9 and the first title alike through openProgress with Enter, on the progress observer
 * that the constructor gave the hub.
 */
#include "course/course_observer.h"

#include "course/finger_guide.h"
#include "platform/key_buffer.h"

namespace course {

namespace {

const std::string kLessonsKey = platform::extendedKey(platform::scan::kF9);
// What TU PROGRESO takes to open the lesson it shows.
constexpr char kOpenLesson[] = "\r";

}  // namespace

CourseObserver::CourseObserver(progress::ProgressObserver& progress, CourseHub& hub,
                               platform::ScreenDevice& screen, CourseStart start)
    : progress_(progress),
      hub_(hub),
      screen_(screen),
      lessonsFirst_(start == CourseStart::WithLessons) {
    progress_.setHub(&hub_);
}

std::string CourseObserver::keyTaken(std::string key) {
    if (key == kLessonsKey && !phraseRunning()) {
        progress_.openProgress(kOpenLesson);
        // The caller gets an empty key for F9; during a phrase F9 passes unchanged.
        key.clear();
    }
    return key;
}

void CourseObserver::onFlowEntering(game::FlowState next, const game::GameState&) {
    if (next == game::FlowState::Title && lessonsFirst_) {
        // Cleared before the call, so that no later title opens the course again.
        lessonsFirst_ = false;
        progress_.openProgress(kOpenLesson);
    }
    // Asked at each phrase, so a layout changed between phrases shows.
    if (next == game::FlowState::PhraseReady && hub_.layout() == Layout::LatinAmerica) {
        showLatinAmericanLegends(screen_);
    }
}

}  // namespace course
