/*
 * Plays a script through the whole game against files in a disk folder and gathers the exit
 * status, shots, log and end time.
 */
#include "platform/headless/replay.h"

#include "platform/headless/headless_platform.h"
#include "platform/png_writer.h"

namespace headless {

ReplayResult runReplay(const Script& script, const ReplayOptions& options) {
    platform::DiskFileStore store(options.folder);
    HeadlessPlatform headless(script, store);
    ReplayResult result;
    result.exitStatus = headless.runGame();
    ReplayMachine& machine = headless.machine();
    result.shots = machine.takeShots();
    result.log = machine.log();
    result.endMicroseconds = machine.nowMicroseconds();
    // A fatal error in the game comes back as an exit status, so the shots are written after a
    // failed run too.
    if (options.writeShotFiles) {
        for (const Shot& shot : result.shots) {
            platform::writePalettePng(options.folder / shot.file, shot.width, shot.height, shot.pixels);
        }
    }
    return result;
}

}  // namespace headless
