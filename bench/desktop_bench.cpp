// The window's hot paths: a frame turned into the texture's pixels, a frame presented, one
// poll, a key from the X server to the game's poll, and a tone from the call, or from the key,
// until the sound server says it is heard. Most need a display and the tones a sound server:
// bench/measure_desktop.sh starts Xvfb and a PulseAudio server of its own for them.

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/common/frame_conversion.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sdl_video.h"
#include "backends/speechd/speechd_output.h"
#include "base/game_observer.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "support/child_program.h"
#include "support/temp_folder.h"
#include "support/tone_recording.h"
#include "voice/voice.h"

namespace {

using platform::ScreenDevice;
using platform::ScreenMode;
using Clock = std::chrono::steady_clock;

bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run it under bench/measure_desktop.sh");
        return false;
    }
    return true;
}

// The voice watching the keyboard as during a phrase, speaking through speech-dispatcher, for the
// key benchmarks' second run (argument 1): the figures must be those of the first.
struct WatchingVoice {
    WatchingVoice(const ScreenDevice& screen, platform::InputDevice& input)
        : voice(screen, speech, choice, true) {
        record.phraseIndex = 1;
        record.phrases[1] = "Soy el gran pichote.";
        voice.enter(game::FlowState::PhraseReady, record);
        input.observeKeys(&voice);
    }
    struct NoChoice final : platform::SavedChoice {
        std::string load() override { return ""; }
        void save(std::string_view) override {}
    };
    game::GameState record;
    platform::speechd::SpeechDispatcherOutput speech;
    NoChoice choice;
    voice::Voice voice;
};

// The exercise screen as far as the conversion cares: every pixel is converted.
void drawSomething(ScreenDevice& screen) {
    screen.setMode(ScreenMode::Mode12);
    screen.box(90, 100, 540, 260, 7, platform::BoxStyle::Filled);
    screen.print("El F.C. Barcelona es el campe\xA2n de Liga.", platform::LineEnd::NewLine);
}

void BM_ConvertFrame(benchmark::State& state) {
    ScreenDevice screen;
    drawSomething(screen);
    const platform::PackedPalette palette = platform::argbPalette();
    std::vector<std::uint32_t> texture(static_cast<std::size_t>(screen.width()) * screen.height());
    for (auto _ : state) {
        platform::convertFrame(screen, palette, reinterpret_cast<std::uint8_t*>(texture.data()),
                               screen.width() * 4);
        benchmark::DoNotOptimize(texture.data());
    }
}
BENCHMARK(BM_ConvertFrame)->Unit(benchmark::kMicrosecond);

// A new picture converted, scaled into the window (1280 x 960 on Xvfb's 1280 x 1024 screen)
// and presented by the software renderer; the wait for the next display frame is not counted.
void BM_PresentFrame(benchmark::State& state) {
    if (!haveDisplay(state) || SDL_Init(SDL_INIT_VIDEO) != 0) {
        return;
    }
    {
        platform::sdl::SdlVideo video;
        ScreenDevice screen;
        drawSomething(screen);
        int colour = 1;
        for (auto _ : state) {
            state.PauseTiming();
            screen.setPixel(0, 0, colour ^= 1);
            while (video.secondsUntilPresent(screen) > 0) {
            }
            state.ResumeTiming();
            video.presentIfChanged(screen);
        }
    }
    SDL_Quit();
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMillisecond);

// One poll of the window backend that finds a key, as in a burst of typing.
void BM_SdlPoll(benchmark::State& state) {
    if (!haveDisplay(state)) {
        return;
    }
    ScreenDevice screen;
    platform::sdl::SdlBackend backend(screen);
    platform::InputDevice input(backend);
    for (auto _ : state) {
        input.buffer().push("a");
        benchmark::DoNotOptimize(input.poll());
    }
}
BENCHMARK(BM_SdlPoll);

// The Down key pressed and released as the keyboard does it, through the X server's test
// extension, into the window that has the focus.
class FakeKeyboard {
  public:
    FakeKeyboard() : display_(XOpenDisplay(nullptr)) {
        if (display_ != nullptr) {
            // Under Xvfb, with no window manager, the focus follows the pointer.
            XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, 100, 100);
            down_ = XKeysymToKeycode(display_, XK_Down);
        }
    }
    ~FakeKeyboard() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    // False when the display is not an X11 one.
    bool open() const { return display_ != nullptr; }
    void press(bool down) {
        XTestFakeKeyEvent(display_, down_, down ? True : False, CurrentTime);
        XFlush(display_);
    }

  private:
    Display* display_ = nullptr;
    unsigned down_ = 0;
};

// Lets the game go idle long enough that its next poll rests, with the timing paused, then
// presses the key and polls until the key is there. Gives the moment the key was pressed.
Clock::time_point pressWhileResting(benchmark::State& state, platform::InputDevice& input,
                                    FakeKeyboard& keyboard) {
    state.PauseTiming();
    for (int poll = 0; poll <= platform::RestPolicy::kFullSpeedPolls; ++poll) {
        input.poll();
    }
    state.ResumeTiming();
    const auto sent = Clock::now();
    keyboard.press(true);
    while (input.poll().empty()) {
    }
    return sent;
}

// Releases the key, with the timing paused.
void release(benchmark::State& state, FakeKeyboard& keyboard) {
    state.PauseTiming();
    keyboard.press(false);
    state.ResumeTiming();
}

// A key pressed while the game rests, from the moment the X server is told of it to the poll
// that hands it to the game; handling it and drawing its changes come after (see
// BM_RightKeystroke).
void BM_SdlKeyEventToPoll(benchmark::State& state) {
    if (!haveDisplay(state)) {
        return;
    }
    ScreenDevice screen;
    platform::sdl::SdlBackend backend(screen);
    platform::InputDevice input(backend);
    std::optional<WatchingVoice> voice;
    if (state.range(0) == 1) {
        voice.emplace(screen, input);
        state.SetLabel("voice on");
    }
    FakeKeyboard keyboard;
    if (!keyboard.open()) {
        state.SkipWithError("the display is not an X11 one");
        return;
    }
    double worstSeconds = 0;
    for (auto _ : state) {
        const auto sent = pressWhileResting(state, input, keyboard);
        worstSeconds =
            std::max(worstSeconds, std::chrono::duration<double>(Clock::now() - sent).count());
        release(state, keyboard);
    }
    state.counters["worst_ms"] = worstSeconds * 1000;
}
BENCHMARK(BM_SdlKeyEventToPoll)->Unit(benchmark::kMicrosecond)->Iterations(200)->Arg(0)->Arg(1);

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The mean and the worst of the tones timed, and the mean of the part spent on the server.
struct ToneFigures {
    double worstSeconds = 0;
    double totalSeconds = 0;
    double serverSeconds = 0;
    int count = 0;

    void add(std::pair<double, double> seconds) {
        worstSeconds = std::max(worstSeconds, seconds.first);
        totalSeconds += seconds.first;
        serverSeconds += seconds.second;
        ++count;
    }
    void report(benchmark::State& state) const {
        state.counters["mean_ms"] = totalSeconds * 1000 / count;
        state.counters["worst_ms"] = worstSeconds * 1000;
        state.counters["server_mean_ms"] = serverSeconds * 1000 / count;
    }
};

// A tone from the call until it is heard on the sound server: until the stream has taken it
// (written to the server's connection), then as long as the server says that a sample written
// then waits before it is heard, what it holds of the stream and what its output has mixed
// ahead, from the moment of its answer. One sample long, so it is over once it starts. Gives
// the whole time and the server's part; the server's part is 0 from SDL's device, which
// does not tell it (bench/measure_desktop.sh starts a server for the stream).
template <typename Audio>
std::pair<double, double> timeOneTone(Audio& audio, Clock::time_point since) {
    audio.enqueue(1000, 1.0 / 48000, secondsSince(Clock::time_point{}));
    while (audio.unwrittenTones() > 0) {
    }
    const double server = audio.serverDelaySeconds().value_or(0);
    return {secondsSince(since) + server, server};
}

void BM_ToneToServer(benchmark::State& state) {
    platform::sdl::SdlAudio audio;
    timeOneTone(audio, Clock::now());
    if (!audio.isOpen()) {
        state.SkipWithError("no sound device (bench/measure_desktop.sh starts a sound server)");
        return;
    }
    ToneFigures figures;
    for (auto _ : state) {
        figures.add(timeOneTone(audio, Clock::now()));
    }
    figures.report(state);
}
BENCHMARK(BM_ToneToServer)->Unit(benchmark::kMillisecond)->Iterations(200);

// The first tone after a long silence, which finds the device closed and opens it first.
void BM_ToneToServerAfterSilence(benchmark::State& state) {
    platform::sdl::SdlAudio audio;
    ToneFigures figures;
    for (auto _ : state) {
        state.PauseTiming();
        // A silence far longer than the one after which the device closes.
        audio.closeIfSilent(secondsSince(Clock::time_point{}) + 1e6);
        while (audio.isOpen()) {
        }
        state.ResumeTiming();
        const auto seconds = timeOneTone(audio, Clock::now());
        if (!audio.isOpen()) {
            state.SkipWithError("no sound device (bench/measure_desktop.sh starts a sound server)");
            return;
        }
        figures.add(seconds);
    }
    figures.report(state);
}
BENCHMARK(BM_ToneToServerAfterSilence)->Unit(benchmark::kMillisecond)->Iterations(50);

// A key pressed while the game rests, until its tone has reached the sound server: the key
// from the X server to the poll, then the tone as above, with the device open as while typing.
void BM_KeystrokeToToneAtServer(benchmark::State& state) {
    if (!haveDisplay(state)) {
        return;
    }
    {
        platform::sdl::SdlAudio probe;
        timeOneTone(probe, Clock::now());
        if (!probe.isOpen()) {
            state.SkipWithError("no sound device (bench/measure_desktop.sh starts a sound server)");
            return;
        }
    }
    ScreenDevice screen;
    platform::sdl::SdlBackend backend(screen);
    platform::InputDevice input(backend);
    std::optional<WatchingVoice> voice;
    if (state.range(0) == 1) {
        voice.emplace(screen, input);
        state.SetLabel("voice on");
    }
    FakeKeyboard keyboard;
    if (!keyboard.open()) {
        state.SkipWithError("the display is not an X11 one");
        return;
    }
    // The backend's AudioOut, with the clock argument the bench's helper passes dropped.
    struct BackendAudio {
        platform::sdl::SdlBackend& backend;
        void enqueue(double freqHz, double seconds, double) { backend.enqueue(freqHz, seconds); }
        int unwrittenTones() { return backend.audio().unwrittenTones(); }
        std::optional<double> serverDelaySeconds() { return backend.audio().serverDelaySeconds(); }
    } audio{backend};
    // The device open, as while typing.
    timeOneTone(audio, Clock::now());
    ToneFigures figures;
    for (auto _ : state) {
        const auto sent = pressWhileResting(state, input, keyboard);
        figures.add(timeOneTone(audio, sent));
        release(state, keyboard);
    }
    figures.report(state);
}
BENCHMARK(BM_KeystrokeToToneAtServer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Arg(0)
    ->Arg(1);

// After a silence long enough for the sound device to close: the first key's click opens it
// again, and the second key, pressed 1/11 s after the first as a quick typist types, is timed
// from the X server until the game has polled it and queued its own click (the iteration's
// time also holds the wait for that moment; worst_ms is the figure). A click waits for
// the one before it to end, so a stream slow to start would show here.
void BM_SecondKeyAfterSilence(benchmark::State& state) {
    if (!haveDisplay(state)) {
        return;
    }
    ScreenDevice screen;
    platform::sdl::SdlBackend backend(screen);
    platform::InputDevice input(backend);
    platform::SoundDevice sound(backend, nullptr);
    FakeKeyboard keyboard;
    if (!keyboard.open()) {
        state.SkipWithError("the display is not an X11 one");
        return;
    }
    constexpr double kClickTicks = 0.5;
    constexpr auto kBetweenKeys = std::chrono::microseconds(1'000'000 / 11);
    // The key is pressed at its moment from a thread of its own while the game rests in its
    // poll, however long that rest is.
    const auto pressAt = [&](Clock::time_point moment) {
        std::thread presser([&] {
            std::this_thread::sleep_until(moment);
            keyboard.press(true);
        });
        while (input.poll().empty()) {
        }
        presser.join();
    };
    double worstSeconds = 0;
    for (auto _ : state) {
        // The silence, polled as the game polls while it waits: the device closes in it.
        const Clock::time_point first =
            Clock::now() +
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                platform::sdl::SdlAudio::kCloseAfterSilenceSeconds + 0.5));
        state.PauseTiming();
        pressAt(first);
        sound.tone(50, kClickTicks);
        keyboard.press(false);
        const Clock::time_point second = first + kBetweenKeys;
        state.ResumeTiming();
        pressAt(second);
        sound.tone(50, kClickTicks);
        const double seconds = std::chrono::duration<double>(Clock::now() - second).count();
        worstSeconds = std::max(worstSeconds, seconds);
        release(state, keyboard);
    }
    state.counters["worst_ms"] = worstSeconds * 1000;
}
BENCHMARK(BM_SecondKeyAfterSilence)->Unit(benchmark::kMillisecond)->Iterations(10);

// Tones as the game plays them, a key's every 1/7 s, through the window backend while a
// sound server records its sink: every tone must be heard whole, with no gap inside. The sink
// is the one named in MECANOGRAFIA_BENCH_SINK (bench/measure_desktop.sh starts a PulseAudio
// server with one); MECANOGRAFIA_BENCH_TONES tones, 2000 unless it says otherwise.
void BM_TonesWithoutGaps(benchmark::State& state) {
    const char* sink = std::getenv("MECANOGRAFIA_BENCH_SINK");
    if (!haveDisplay(state) || sink == nullptr) {
        state.SkipWithError("no sink to record (bench/measure_desktop.sh names one)");
        return;
    }
    const char* tonesSetting = std::getenv("MECANOGRAFIA_BENCH_TONES");
    const int tones = tonesSetting != nullptr ? std::atoi(tonesSetting) : 2000;
    // A folder of its own: benchmarks run side by side would share a fixed name.
    const test_support::TempFolder folder;
    const std::filesystem::path recording = folder.path() / "tones.raw";
    for (auto _ : state) {
        ScreenDevice screen;
        platform::sdl::SdlBackend backend(screen);
        platform::InputDevice input(backend);
        platform::SoundDevice sound(backend, nullptr);
        test_support::ChildProgram recorder(
            {.arguments = test_support::monitorRecorderCommand(sink),
             .environment = {},
             .folder = {},
             .outputFile = recording,
             .errorFile = {}});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Two clicks, a space's click and a wrong key's beep, over and over, as a phrase loop
        // that polls between the keys.
        platform::Clock clock(backend, 12 * 3600);
        const double start = clock.secondsSinceMidnight();
        for (int tone = 0; tone < tones; ++tone) {
            // Each tone is due once more than tone / 7 s have passed: the loop waits for that
            // moment as the game's waits do, through the clock, and rests until it.
            while (!clock.exceeded(start, clock.secondsSinceMidnight(), tone, 7.0)) {
                input.poll();
            }
            switch (tone % 4) {
                case 2:
                    sound.tone(200, 0.5);
                    break;
                case 3:
                    sound.play("mba64");
                    sound.reset();
                    break;
                default:
                    sound.tone(50, 0.5);
                    break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        recorder.stop();
        const std::vector<test_support::Burst> bursts = test_support::findBursts(
            test_support::readRecording(recording), test_support::kRecordingRate / 100);
        int withGaps = 0;
        int wrongLength = 0;
        std::size_t longestGap = 0;
        for (std::size_t i = 0; i < bursts.size(); ++i) {
            withGaps += bursts[i].silentFrames > 0 ? 1 : 0;
            longestGap = std::max(longestGap, bursts[i].longestGapFrames);
            // Half a clock tick, or 7/8 of a 64th note at tempo 120.
            const double seconds = i % 4 == 3 ? 4.0 / 64 * 60 / 120 * 7 / 8 : 0.5 / 18.2;
            wrongLength += static_cast<long long>(bursts[i].frames) !=
                                   std::llround(seconds * test_support::kRecordingRate)
                               ? 1
                               : 0;
        }
        state.counters["tones_played"] = tones;
        // Exact counts: the others are shown rounded.
        state.counters["bursts_missing"] = tones - static_cast<double>(bursts.size());
        state.counters["bursts_of_wrong_length"] = wrongLength;
        state.counters["bursts_with_gaps"] = withGaps;
        state.counters["longest_gap_ms"] = longestGap * 1000.0 / test_support::kRecordingRate;
    }
}
BENCHMARK(BM_TonesWithoutGaps)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
