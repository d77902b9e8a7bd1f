// The history's figures: a record appended on disk, with and without its sync; F2 to the picture
// of "TU PROGRESO" with 100,000 records in the file; and what the history costs at a poll of an
// idle game.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "backends/headless/headless_platform.h"
#include "backends/headless/replay.h"
#include "backends/headless/script_calendar.h"
#include "backends/posix/disk_files.h"
#include "platform/screen.h"
#include "progress/history_file.h"
#include "progress/progress_observer.h"
#include "progress/progress_screen.h"
#include "support/memory_file_store.h"
#include "support/temp_folder.h"

namespace {

progress::HistoryRecord typicalRecord(int number) {
    progress::HistoryRecord record;
    record.when = "2026-01-05T12:00:00+01:00";
    record.exercise = "FRASE SIMPLE";
    record.phrase = 1 + number % 32;
    record.hundredths = 1234;
    record.keystrokes = 42;
    record.correct = 40;
    record.keysPerMinute = 204;
    record.correctPerMinute = 194;
    record.effectiveness = 95;
    record.expected = "a,";
    record.typed = "sm";
    return record;
}

// One record through the history, as a phrase's end adds it: the end of the file looked at, the
// line made, one write with O_APPEND and its sync.
void BM_AppendRecord(benchmark::State& state) {
    const test_support::TempFolder folder;
    platform::DiskFileStore store(folder.path());
    progress::HistoryFile file(store, [](const std::string&) {});
    int number = 0;
    for (auto _ : state) {
        file.append(typicalRecord(number++));
    }
}
BENCHMARK(BM_AppendRecord)->Unit(benchmark::kMicrosecond);

// The sync alone, of a line of the same size written to a file in the same folder: what the
// append costs beyond it is the difference of the two figures.
void BM_SyncOfALine(benchmark::State& state) {
    const test_support::TempFolder folder;
    const std::string line = progress::historyLine(typicalRecord(0));
    const int fd = ::open((folder.path() / "sync.csv").c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    for (auto _ : state) {
        benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
        ::fsync(fd);
    }
    ::close(fd);
}
BENCHMARK(BM_SyncOfALine)->Unit(benchmark::kMicrosecond);

// What F2 does before the picture is presented: the newest records read from the end of a file
// of 100,000, their figures worked out, and the whole screen drawn.
void BM_ProgressScreenOf100000Records(benchmark::State& state) {
    const test_support::TempFolder folder;
    std::string bytes = progress::historyHeader();
    for (int number = 0; number < 100000; ++number) {
        bytes += progress::historyLine(typicalRecord(number));
    }
    folder.write(progress::kHistoryName, bytes);
    platform::DiskFileStore store(folder.path());
    const progress::HistoryFile file(store, [](const std::string&) {});
    platform::ScreenDevice screen;
    for (auto _ : state) {
        progress::drawProgressOfHistory(file, screen);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
    state.counters["file MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ProgressScreenOf100000Records)->Unit(benchmark::kMillisecond);

// A poll that takes no key, at the menu, as an idle game makes them: what the history's observer
// adds to it.
void BM_IdlePollWithTheHistory(benchmark::State& state) {
    test_support::MemoryFileStore store;
    platform::headless::HeadlessPlatform machine(platform::headless::parseScript(""), store);
    platform::headless::ScriptCalendar calendar(machine.platform().clock);
    progress::ProgressObserver observer(machine.platform(), store, calendar,
                                        [](const std::string&) {});
    const game::GameState game;
    observer.enter(game::FlowState::MenuCycle, game);
    for (auto _ : state) {
        benchmark::DoNotOptimize(observer.keyTaken(""));
    }
}
BENCHMARK(BM_IdlePollWithTheHistory);

}  // namespace
