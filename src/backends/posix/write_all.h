#pragma once
// Writing every byte through a descriptor, for the files on disk.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace platform {

// Writes all the bytes at the descriptor's position, going on after a short write or a signal;
// the system's error, or 0.
inline int writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            return errno;
        }
        written += static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace platform
