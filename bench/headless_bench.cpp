// The cost of one keyboard poll on the headless machine, the loop every wait of the game runs.

#include <benchmark/benchmark.h>

#include "backends/headless/machine.h"
#include "platform/screen.h"
#include "support/game_run.h"

namespace {

void BM_HeadlessPoll(benchmark::State& state) {
    // No events to come, and the timeout far enough away never to strike during the run. A
    // watching player makes the machine take every poll: left alone it would jump its clock
    // over the idle polls, straight to the timeout.
    platform::headless::Script script;
    script.lastEventMicroseconds = std::int64_t{1} << 60;
    platform::ScreenDevice screen;
    platform::headless::ReplayMachine machine(script, screen);
    platform::InputDevice input(machine);
    machine.attachKeyBuffer(input.buffer());
    machine.observePolls([](platform::KeyBuffer&) {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(input.poll());
    }
}
BENCHMARK(BM_HeadlessPoll);

// A whole short run: the title, its key, the main menu and "SALIR", with a shot of the title
// kept in memory. About two virtual seconds, most of them spent polling.
void BM_TitleToExitReplay(benchmark::State& state) {
    const platform::headless::Script script = platform::headless::parseScript(
        "wait 0.5\nshot title.png\nkey space\nwait 1\n"
        "key down\nkey down\nkey down\nkey down\nkey down\nkey enter\n");
    for (auto _ : state) {
        const platform::headless::ReplayResult result =
            test_support::replayGame(script, {.writeShotFiles = false});
        if (result.exitStatus != 0) {
            state.SkipWithError("the replay did not end through SALIR");
            break;
        }
    }
}
BENCHMARK(BM_TitleToExitReplay)->Unit(benchmark::kMillisecond);

}  // namespace
