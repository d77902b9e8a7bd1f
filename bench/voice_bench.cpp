// The voice's costs: what it adds to each keyboard poll, at rest and when the picture has just
// changed, and the time from a wrong key to its character's name reaching speech-dispatcher.
// The last needs a speech-dispatcher whose generic module writes what it is asked to say to
// the file MECANOGRAFIA_BENCH_SAID: bench/measure_desktop.sh starts one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "backends/speechd/speechd_output.h"
#include "base/game_observer.h"
#include "base/game_state.h"
#include "exercise/phrase_screen.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "voice/voice.h"

namespace {

using Clock = std::chrono::steady_clock;

// A keyboard with no keys.
class NoKeys final : public platform::EventSource {
  public:
    void pumpEvents(platform::KeyBuffer&, bool) override {}
};

// A speech service that says nothing, so that only the voice's own work is measured.
class Silence final : public platform::SpeechOutput {
  public:
    void announce(std::string_view text, platform::SpeechKind) override {
        benchmark::DoNotOptimize(text.data());
    }
    void say(std::string_view text, platform::SpeechKind) override {
        benchmark::DoNotOptimize(text.data());
    }
};

class NoChoice final : public platform::SavedChoice {
  public:
    std::string load() override { return ""; }
    void save(std::string_view) override {}
};

// The exercise screen as far as the voice reads it: the keyboard's rows and the phrase.
void drawExercise(platform::ScreenDevice& screen, game::GameState& state) {
    screen.setMode(platform::ScreenMode::Mode12);
    state.phraseIndex = 1;
    state.phrases[1] = "Soy el gran pichote.";
    for (int row = 10; row <= 18; row += 2) {
        screen.locate(row, 10);
        screen.print("Q W E R T Y U I O P", platform::LineEnd::NewLine);
    }
    screen.locate(exercise::kPhraseRow, 1);
    screen.print(state.phrases[1], platform::LineEnd::NewLine);
}

// A phrase run on the exercise screen, its keyboard polled, and the voice on, speaking through
// the given service; the voice observes the polls unless told not to.
struct PhraseRun {
    explicit PhraseRun(platform::SpeechOutput& speech, bool voiceObserves = true)
        : voice(screen, speech, choice, true) {
        drawExercise(screen, record);
        voice.enter(game::FlowState::PhraseReady, record);
        if (voiceObserves) {
            input.observeKeys(&voice);
        }
    }

    platform::ScreenDevice screen;
    game::GameState record;
    NoKeys keys;
    platform::InputDevice input{keys};
    NoChoice choice;
    voice::Voice voice;
};

// Polls of the keyboard with no key, each after a new picture when the picture changes (as the
// keystroke's key lighting makes).
void measurePolls(benchmark::State& state, bool withVoice, bool pictureChanges) {
    Silence speech;
    PhraseRun run(speech, withVoice);
    for (auto _ : state) {
        if (pictureChanges) {
            run.screen.setPixel(0, 0, 1);
        }
        benchmark::DoNotOptimize(run.input.poll());
    }
}

// One poll of the keyboard with nothing new: without the voice, and with it on.
void BM_PollAtRest(benchmark::State& state) {
    const bool withVoice = state.range(0) == 1;
    measurePolls(state, withVoice, false);
    state.SetLabel(withVoice ? "voice on" : "no voice");
}
BENCHMARK(BM_PollAtRest)->Arg(0)->Arg(1);

// One poll after a key changed the picture: the voice reads the screen's rows again.
void BM_PollAfterAPictureChange(benchmark::State& state) {
    measurePolls(state, true, true);
}
BENCHMARK(BM_PollAfterAPictureChange);

std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code none;
    const std::uintmax_t size = std::filesystem::file_size(file, none);
    return none ? 0 : size;
}

// From the game's telling of a wrong key to the expected character's name written by
// speech-dispatcher's output module: the voice, the backend's thread, the service and the
// module's command together.
void BM_WrongKeyToSpeechService(benchmark::State& state) {
    const char* said = std::getenv("MECANOGRAFIA_BENCH_SAID");
    if (said == nullptr || std::getenv("SPEECHD_ADDRESS") == nullptr) {
        state.SkipWithError("no speech-dispatcher: run it under bench/measure_desktop.sh");
        return;
    }
    const std::filesystem::path file(said);
    platform::speechd::SpeechDispatcherOutput speech;
    PhraseRun run(speech);
    run.input.poll();
    // The first text connects; it is not counted.
    const std::uintmax_t before = sizeOf(file);
    speech.say("Voz activada", platform::SpeechKind::Interrupting);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (sizeOf(file) == before && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        const std::uintmax_t size = sizeOf(file);
        // A key that did not move the cursor, as the phrase's run tells it.
        const game::Keystroke wrong{run.record.phrases[1].front(), 'q', false};
        const auto start = Clock::now();
        run.voice.keystrokeHandled(wrong, run.record);
        while (sizeOf(file) == size) {
            if (Clock::now() - start > std::chrono::seconds(5)) {
                state.SkipWithError("speech-dispatcher wrote nothing within 5 s");
                return;
            }
            std::this_thread::yield();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // Past the module's command, so that the next key does not cut it short.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
BENCHMARK(BM_WrongKeyToSpeechService)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace
