/*
 * Runs a program on a newly built headless machine, then gathers its exit status, shots, log and
 * end time. The form without speech wraps its program in one that ignores the speech service, so
 * both forms take the same path.
 */
#include "backends/headless/replay.h"
#include "backends/posix/disk_files.h"

#include "backends/headless/headless_platform.h"
#include "backends/headless/headless_speech.h"
#include "backends/png/png_writer.h"

namespace platform::headless {

ReplayResult runReplay(const Script& script, const ReplayProgram& program,
                       const ReplayOptions& options) {
    return runSpokenReplay(
        script, [&](Platform& platform, SpeechOutput&) { program(platform); }, options);
}

ReplayResult runSpokenReplay(const Script& script, const SpeakingProgram& program,
                             const ReplayOptions& options) {
    // The order of these three matters: the platform uses the store and the speech service writes
    // to the machine's log, so each must be destroyed before what it borrows.
    platform::DiskFileStore store(options.folder);
    HeadlessPlatform headless(script, store);
    HeadlessSpeech speech(headless.machine());
    ReplayResult result;
    result.exitStatus = headless.run([&] { program(headless.platform(), speech); });
    ReplayMachine& machine = headless.machine();
    result.shots = machine.takeShots();
    result.log = machine.log();
    result.endMicroseconds = machine.nowMicroseconds();
    if (options.writeShotFiles) {
        for (const Shot& shot : result.shots) {
            platform::writePalettePng(options.folder / shot.file, shot.width, shot.height,
                                      shot.pixels);
        }
    }
    return result;
}

}  // namespace platform::headless
