/*
 * Wires the course together in one constructor: layout and file are built first, since the hub
 * takes both and the observer takes the hub.
 */
#include "course/course.h"

namespace course {

Course::Course(const CourseWiring& wiring)
    : layout_(wiring.layoutChoice, wiring.systemLayout, wiring.unknownLayout),
      file_(wiring.store, wiring.cannotKeep),
      hub_({CourseContext{wiring.platform, Layout::Spain, wiring.voice}, layout_, file_,
            wiring.progress.history(), wiring.calendar, wiring.ownTexts}),
      observer_(wiring.progress, hub_, wiring.platform.screen, wiring.start) {}

}  // namespace course
