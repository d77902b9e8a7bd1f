// The course's figures: one practice line made, from the words chosen for its lesson to the line
// itself; a lesson opened from TU PROGRESO over a history of 100,000 records; and what the course
// adds to a poll of an idle game.

#include <benchmark/benchmark.h>

#include <string>

#include "backends/headless/headless_platform.h"
#include "backends/headless/replay.h"
#include "backends/headless/script_calendar.h"
#include "backends/posix/disk_files.h"
#include "base/game_state.h"
#include "course/course.h"
#include "course/finger_guide.h"
#include "course/lesson_plan.h"
#include "course/lessons.h"
#include "course/weak_spots.h"
#include "progress/history_file.h"
#include "progress/progress_screen.h"
#include "support/course_game.h"
#include "support/memory_file_store.h"
#include "support/temp_folder.h"

namespace {

const std::vector<course::Target> kWeakSpots = {{"d", 2}, {"k", 2}, {"la", 1.5}};

// A new LineMaker each time, as a lesson's first line needs: the words of the whole list are
// chosen and weighed before the line is drawn.
void BM_LessonLine(benchmark::State& state) {
    const auto number = static_cast<int>(state.range(0));
    std::uint64_t seed = 0;
    for (auto _ : state) {
        const course::LineMaker maker(course::lessonRequest(number, kWeakSpots));
        benchmark::DoNotOptimize(maker.line(++seed));
    }
}
BENCHMARK(BM_LessonLine)->Arg(1)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

progress::HistoryRecord mixedRecord(int number) {
    progress::HistoryRecord record;
    record.when = "2026-01-05T12:00:00+01:00";
    record.exercise = number % 2 == 0 ? "FRASE SIMPLE" : "LECCIÓN 5";
    record.phrase = 1 + number % 4;
    record.text = "la casa de su tia es una casa sin sal";
    record.hundredths = 1234;
    record.keystrokes = 40;
    record.correct = 38;
    record.keysPerMinute = 204;
    record.correctPerMinute = 194;
    record.effectiveness = 95;
    record.expected = "tc";
    record.typed = "rx";
    return record;
}

// From Intro on TU PROGRESO to the lesson's first line: the screen of the history's newest
// records drawn, their weak spots found, the lesson's lines made, and its intro's keyboard
// drawn.
void BM_OpenLessonWith100000Records(benchmark::State& state) {
    const test_support::TempFolder folder;
    std::string bytes = progress::historyHeader();
    for (int number = 0; number < 100000; ++number) {
        bytes += progress::historyLine(mixedRecord(number));
    }
    folder.write(progress::kHistoryName, bytes);
    platform::DiskFileStore store(folder.path());
    const progress::HistoryFile file(store, [](const std::string&) {});
    platform::ScreenDevice screen;
    for (auto _ : state) {
        const progress::ShownProgress shown = progress::drawProgressOfHistory(file, screen);
        course::drawCourseKeyboard(course::Layout::Spain, screen);
        const std::vector<course::Target> weak = course::weakSpots(
            shown.newest.records, progress::gamePhrases(), course::keysThrough(5), 2, 1);
        benchmark::DoNotOptimize(course::makeLines(course::lessonRequest(5, weak),
                                                   course::roundSeed(5, shown.summary.courseLines),
                                                   course::kLessonLines));
    }
    state.counters["file MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_OpenLessonWith100000Records)->Unit(benchmark::kMillisecond);

// A poll that takes no key, at the menu, as an idle game makes them: what the course's observer
// adds to it.
void BM_IdlePollWithTheCourse(benchmark::State& state) {
    test_support::MemoryFileStore store;
    const game::GameState state0;
    test_support::MemoryChoice choice;
    platform::headless::HeadlessPlatform machine(platform::headless::parseScript(""), store);
    platform::headless::ScriptCalendar calendar(machine.platform().clock);
    progress::ProgressObserver progress(machine.platform(), store, calendar,
                                        [](const std::string&) {});
    course::Course lessons({.platform = machine.platform(),
                            .store = store,
                            .progress = progress,
                            .calendar = calendar,
                            .layoutChoice = choice,
                            .systemLayout = {},
                            .ownTexts = {},
                            .start = course::CourseStart::WithGame,
                            .voice = nullptr,
                            .unknownLayout = {},
                            .cannotKeep = {}});
    lessons.observer().enter(game::FlowState::MenuCycle, state0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lessons.observer().keyTaken(""));
    }
}
BENCHMARK(BM_IdlePollWithTheCourse);

}  // namespace
