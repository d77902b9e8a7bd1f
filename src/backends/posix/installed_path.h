#pragma once
// Where a file installed with the game lies: the same way from the running program wherever
// the game is installed, in the build's stage as under a prefix.

#include <filesystem>

namespace platform {

// The path this relative path away from the running program's folder. Throws FatalError when
// the system does not tell where the program is.
std::filesystem::path installedPath(const std::filesystem::path& relativeToProgram);

}  // namespace platform
