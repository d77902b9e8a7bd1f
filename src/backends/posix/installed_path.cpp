/*
 * Resolves a path against the folder of the running executable, found through the Linux link
 * /proc/self/exe, so the current folder plays no part.
 */
#include "backends/posix/installed_path.h"

#include <system_error>

#include "backends/posix/system_reason.h"
#include "platform/fatal.h"

namespace platform {

std::filesystem::path installedPath(const std::filesystem::path& relativeToProgram) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw FatalError("cannot find the game's own folder: " + systemReason(error.value()));
    }
    // Folds ".." by text alone, without looking at the disk: /usr/bin/game with ../share gives
    // /usr/share.
    return (program.parent_path() / relativeToProgram).lexically_normal();
}

}  // namespace platform
