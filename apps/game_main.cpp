// mecanografia: the typing course in a window, with the keyboard, the speaker and the clock of
// this machine, and "res.dat" in the current folder.

#include <cstdio>
#include <memory>

#include "game/main_flow.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

int main() {
    platform::ScreenDevice screen;
    std::unique_ptr<platform::sdl::SdlBackend> backend;
    try {
        backend = std::make_unique<platform::sdl::SdlBackend>(screen);
    } catch (const platform::sdl::WindowError& error) {
        std::fprintf(stderr, "mecanografia: %s\n", error.what());
        return 1;
    }
    platform::InputDevice input(*backend);
    platform::SoundDevice sound(*backend, nullptr);
    const double startSecondsSinceMidnight = platform::localSecondsSinceMidnight();
    backend->followClock(startSecondsSinceMidnight);
    platform::Clock clock(*backend, startSecondsSinceMidnight);
    platform::RandomSource random;
    platform::DiskFileStore fileStore;
    platform::FileService files(fileStore);
    platform::StandardTerminal terminal;
    platform::Shell shell(terminal, nullptr);
    platform::Platform platform{screen, input, sound, clock, random, files, shell};
    return platform::runProgram(platform, [&] { game::runMainFlow(platform); });
}
