#pragma once
// How the messages about files on disk name a file and say what is wrong with it, the same for
// the rewritten tables and the appended histories.

#include <filesystem>
#include <string>

#include "backends/posix/translation.h"

namespace platform {

// What a message says of a file that is no file of bytes (a FIFO, a socket, a device).
inline constexpr const char* kNotRegular = toTranslate("Not a regular file");

// A file by its name alone in the current folder, else by its path.
inline std::string shownName(const std::filesystem::path& folder, const std::string& name) {
    return folder == "." ? name : (folder / name).string();
}

}  // namespace platform
