#include "platform/headless/replay.h"

#include "game/main_flow.h"
#include "platform/headless/machine.h"
#include "platform/platform.h"

namespace headless {

ReplayResult runReplay(const Script& script, const ReplayOptions& options) {
    platform::ScreenDevice screen;
    ReplayMachine machine(script, screen);
    platform::InputDevice input(machine);
    machine.attachKeyBuffer(input.buffer());
    platform::SoundDevice sound(machine, &machine);
    platform::Clock clock(machine, script.startSecondsSinceMidnight);
    platform::RandomSource random;
    platform::DiskFileStore store(options.folder);
    platform::FileService files(store);
    platform::Shell shell(machine, &machine);
    platform::Platform platform{screen, input, sound, clock, random, files, shell};

    ReplayResult result;
    try {
        result.exitStatus = platform::runProgram(platform, [&] { game::runMainFlow(platform); });
    } catch (const platform::ProgramExit& exit) {
        // The timeout can strike while the fatal error stop waits for its key.
        result.exitStatus = exit.status;
    }
    result.shots = machine.takeShots();
    result.log = machine.log();
    result.endMicroseconds = machine.nowMicroseconds();
    if (options.writeShotFiles) {
        for (const Shot& shot : result.shots) {
            writePalettePng(options.folder / shot.file, shot.width, shot.height, shot.pixels);
        }
    }
    return result;
}

}  // namespace headless
