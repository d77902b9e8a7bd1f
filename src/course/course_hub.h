#pragma once
// The course, reached from TU PROGRESO: the screen shows the lesson reached and the keys that
// open the course's rounds, which it takes while every other key closes it as before.
//   Intro       the lesson shown (the next one, or another open one chosen with the arrows)
//   P           a practice of the keys that TU PROGRESO lists, or of the keys pinned
//   F           pin the keys to practise, or unpin them
//   T           a round of the learner's own text
//   D           the other layout: España or Latinoamérica
// Every round ends back on TU PROGRESO, with its figures new; Esc at any moment of one gives
// the game's screen back at once.

#include <functional>
#include <string>

#include "course/course_context.h"
#include "course/course_file.h"
#include "course/layout_choice.h"
#include "platform/calendar.h"
#include "platform/files.h"
#include "progress/history_file.h"
#include "progress/progress_hub.h"

namespace course {

// Where the learner's own text comes from: the bytes of the file, as a store reads them.
using OwnTextSource = std::function<platform::FileStore::ReadResult()>;

struct CourseParts {
    CourseContext context;
    LayoutChoice& layout;
    CourseFile& file;
    progress::HistoryFile& history;
    platform::Calendar& calendar;
    OwnTextSource ownTexts;
};

class CourseHub final : public progress::ProgressHub {
  public:
    explicit CourseHub(CourseParts parts);

    void drawOver(const progress::ShownProgress& shown, platform::ScreenDevice& screen) override;
    Answer keyPressed(const std::string& key, const progress::ShownProgress& shown) override;

    // The layout chosen, for the game's own keyboard picture.
    Layout layout() const { return parts_.layout.layout(); }

  private:
    CourseContext context() const;
    void drawLessonLine(platform::ScreenDevice& screen);
    Answer runLesson(int number, const progress::ShownProgress& shown);
    Answer runPractice(const progress::ShownProgress& shown);
    Answer pinKeys();
    Answer runOwnText();
    Answer showNotice(const std::vector<std::string>& lines);
    int reached() const;

    CourseParts parts_;
    CourseProgress progress_;
    int shown_ = 0;  // the lesson that Intro opens; 0 until the first drawing
    std::size_t ownTextLine_ = 0;
};

}  // namespace course
