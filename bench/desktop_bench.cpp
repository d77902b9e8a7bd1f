// The window's hot paths: a frame turned into the texture's pixels, a frame presented, one
// poll, a key from the X server to the game's poll, and a tone from the call to its first
// sample. All but the first need a display (bench/measure_desktop.sh starts Xvfb for them);
// the tone needs a sound device, for which SDL's dummy driver stands in under Xvfb.

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/frame_conversion.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_video.h"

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
        platform::convertFrame(
            screen, palette, reinterpret_cast<std::uint8_t*>(texture.data()), screen.width() * 4);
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

// A key pressed and released as the keyboard does it, through the X server's test extension,
// into the window that has the focus.
void pressKey(Display* display, unsigned keycode, bool down) {
    XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
    XFlush(display);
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
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("the display is not an X11 one");
        return;
    }
    // Under Xvfb, with no window manager, the focus follows the pointer.
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 100, 100);
    const unsigned down = XKeysymToKeycode(display, XK_Down);
    double worstSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Idle long enough that the next poll rests.
        for (int poll = 0; poll <= platform::RestPolicy::kFullSpeedPolls; ++poll) {
            input.poll();
        }
        state.ResumeTiming();
        const auto sent = Clock::now();
        pressKey(display, down, true);
        while (input.poll().empty()) {
        }
        worstSeconds =
            std::max(worstSeconds, std::chrono::duration<double>(Clock::now() - sent).count());
        state.PauseTiming();
        pressKey(display, down, false);
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worstSeconds * 1000;
    XCloseDisplay(display);
}
BENCHMARK(BM_SdlKeyEventToPoll)->Unit(benchmark::kMicrosecond)->Iterations(200);

// A tone from the call until the audio callback has written it, which is when the device gets
// it; the device's own buffering comes on top. One sample long, so it is over once written.
void BM_ToneStart(benchmark::State& state) {
    platform::sdl::SdlAudio audio;
    audio.enqueue(1000, 1.0 / 48000);
    if (audio.pendingTones() == 0) {
        state.SkipWithError("no sound device (SDL_AUDIODRIVER=dummy stands in for one)");
        return;
    }
    while (audio.pendingTones() > 0) {
    }
    double worstSeconds = 0;
    for (auto _ : state) {
        const auto called = Clock::now();
        audio.enqueue(1000, 1.0 / 48000);
        while (audio.pendingTones() > 0) {
        }
        worstSeconds =
            std::max(worstSeconds, std::chrono::duration<double>(Clock::now() - called).count());
    }
    state.counters["worst_ms"] = worstSeconds * 1000;
}
BENCHMARK(BM_ToneStart)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
