// The exercise's figures: drawing the whole keyboard picture, handling one right keystroke, and
// one phrase typed from the main menu to its statistics on the headless machine.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "backends/headless/replay.h"
#include "exercise/keystroke.h"
#include "exercise/phrases.h"
#include "keyboard/keyboard_picture.h"
#include "support/exercise_machine.h"
#include "support/game_run.h"

namespace {

// Keeps the headless machine's time-out far away: a right key's click lets virtual time pass.
constexpr std::string_view kLongScript = "wait 99999999\nkey x\n";

void BM_DrawKeyboardPicture(benchmark::State& bench) {
    exercise_test::HeadlessGame machine(kLongScript);
    platform::Platform& platform = machine.platform();
    game::GameState state;
    for (auto _ : bench) {
        // The picture is drawn on the black screen the mode switch leaves.
        bench.PauseTiming();
        platform.screen.setMode(platform::ScreenMode::Mode12);
        bench.ResumeTiming();
        keyboard::drawKeyboardPicture(state, platform.screen);
    }
}
BENCHMARK(BM_DrawKeyboardPicture)->Unit(benchmark::kMicrosecond);

// A right key: the look-up, the lighting (the square before it back to dark grey, this one
// yellow), the click, the recolouring of the phrase and the arrow's move. The keys go round
// the longest phrase, so spaces and letters alternate as in typing.
void BM_RightKeystroke(benchmark::State& bench) {
    exercise_test::HeadlessGame machine(kLongScript);
    platform::Platform& platform = machine.platform();
    game::GameState state;
    platform.screen.setMode(platform::ScreenMode::Mode12);
    keyboard::drawKeyboardPicture(state, platform.screen);
    exercise::fillPhraseTable(state);
    state.phraseIndex = 10;
    state.lastKeyX = -1;
    state.lastKeyY = -1;
    state.spaceBarUnlit = 1;
    const std::string phrase = state.phrases[10];
    for (auto _ : bench) {
        if (state.cursorPos == static_cast<float>(phrase.size())) {
            state.cursorPos = 0;
        }
        const std::string key(1, phrase[static_cast<std::size_t>(state.cursorPos)]);
        exercise::handleKeystroke(state, key, platform);
    }
}
BENCHMARK(BM_RightKeystroke);

// The whole program through the replay, as mecanografia-replay runs it: the title, "FRASE
// SIMPLE", the phrase typed one key every 0.1 s, its statistics, and "n" to end.
void BM_PhraseFromMenuToStatistics(benchmark::State& bench) {
    const std::string keys =
        "wait 0.5\nkey space\nwait 0.5\nkey enter\nwait 0.5\nkey space\nwait 0.1\n";
    const std::string phrase = exercise_test::learnPhrase(keys);
    const platform::headless::Script script =
        platform::headless::parseScript(keys + "text " + exercise_test::scriptText(phrase) +
                                        "\nwait 0.5\nkey space\nwait 0.5\nkey n\n");
    const platform::headless::ReplayOptions options{std::filesystem::temp_directory_path(), false};
    for (auto _ : bench) {
        const platform::headless::ReplayResult result = test_support::replayGame(script, options);
        if (result.exitStatus != 0) {
            bench.SkipWithError("the replay did not end through the continue prompt");
            break;
        }
    }
    bench.SetLabel(std::to_string(phrase.size()) + " characters");
}
BENCHMARK(BM_PhraseFromMenuToStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
