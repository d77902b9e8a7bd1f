#pragma once
// The course beside the game, through the observer's hook: F9, at any wait for a key outside a
// running phrase, opens the lesson reached (as Intro does on TU PROGRESO), and a start that asks
// for the course opens it before the title. With Latinoamérica chosen, the game's own keyboard
// picture shows that layout's accent key.

#include <string>

#include "base/game_observer.h"
#include "course/course_hub.h"
#include "progress/progress_observer.h"

namespace course {

enum class CourseStart { WithGame, WithLessons };

class CourseObserver final : public game::GameObserver {
  public:
    // The progress observer and the hub must outlive this one. The hub is set on the progress
    // observer here.
    CourseObserver(progress::ProgressObserver& progress, CourseHub& hub,
                   platform::ScreenDevice& screen, CourseStart start);

    std::string keyTaken(std::string key) override;

  private:
    void onFlowEntering(game::FlowState next, const game::GameState& state) override;

    progress::ProgressObserver& progress_;
    CourseHub& hub_;
    platform::ScreenDevice& screen_;
    bool lessonsFirst_ = false;
};

}  // namespace course
