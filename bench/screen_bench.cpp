#include <benchmark/benchmark.h>

#include "platform/screen.h"

namespace {

using platform::BoxStyle;
using platform::LineEnd;
using platform::ScreenDevice;
using platform::ScreenMode;

// The largest fill the game can ask for: every pixel of the empty 640 x 480 screen.
void BM_FloodFillWholeScreen(benchmark::State& state) {
    ScreenDevice screen;
    screen.setMode(ScreenMode::Mode12);
    int colour = 1;
    for (auto _ : state) {
        screen.floodFill(320, 240, colour, 15);
        colour = 3 - colour;
        benchmark::DoNotOptimize(screen.pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FloodFillWholeScreen)->Unit(benchmark::kMicrosecond);

// The title screen: the box, both lines of text, the fill of the box and of four letter holes.
void BM_DrawTitle(benchmark::State& state) {
    ScreenDevice screen;
    const int seeds[][2] = {{15, 70}, {91, 92}, {170, 92}, {250, 92}, {187, 109}};
    for (auto _ : state) {
        screen.setMode(ScreenMode::Mode13);
        screen.clearScreen();
        screen.box(10, 65, 310, 135, 15, BoxStyle::Outline);
        screen.locate(12, 3);
        screen.print(
            "BIENVENIDOS AL CURSO DE MECANOGRAF\xA1"
            "A",
            LineEnd::NewLine);
        screen.locate(14, 15);
        screen.print("DE DOVU ZOZE", LineEnd::NewLine);
        for (const auto& seed : seeds) {
            screen.floodFill(seed[0], seed[1], 1, 15);
        }
        benchmark::DoNotOptimize(screen.pixels().data());
    }
}
BENCHMARK(BM_DrawTitle)->Unit(benchmark::kMicrosecond);

}  // namespace
