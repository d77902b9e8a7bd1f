// Files of records on disk, added to at their end and read from it. An append is one write to a
// file opened with O_APPEND, so the system puts it whole after whatever is there at that moment,
// even when two games append at once, and it is synced before the game goes on. Only a file of
// bytes is appended to or read: a folder or a device in its place fails, and a named pipe never
// makes the game wait, since it is opened without blocking and refused.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "backends/posix/disk_files.h"
#include "backends/posix/file_messages.h"
#include "backends/posix/system_reason.h"
#include "backends/posix/write_all.h"
#include "platform/fatal.h"

namespace platform {

namespace {

// Opens a file of bytes without ever waiting on it; -1 with errno set, EISDIR for a folder and
// EINVAL for any other kind of file.
int openFileOfBytes(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return -1;
    }
    struct stat status {};
    int error = 0;
    if (::fstat(fd, &status) != 0) {
        error = errno;
    } else if (S_ISDIR(status.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(status.st_mode)) {
        error = EINVAL;
    }
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string messageOf(int error) {
    return error == EINVAL ? kNotRegular : systemReason(error);
}

// Writes the bytes in one call where the system can, and the rest after a short write; then
// syncs. The system's error, or 0.
int appendAndSync(int fd, std::string_view bytes) {
    if (const int error = writeAll(fd, bytes)) {
        return error;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

void DiskFileStore::append(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = folder_ / name;
    const auto fail = [&](int error) {
        throw FatalError(shownName(folder_, name) + ": " + messageOf(error));
    };
    int fd = openFileOfBytes(path, O_WRONLY | O_APPEND);
    const bool made = fd < 0 && errno == ENOENT;
    if (made) {
        fd = openFileOfBytes(path, O_WRONLY | O_APPEND | O_CREAT);
    }
    if (fd < 0) {
        fail(errno);
    }
    const int error = appendAndSync(fd, bytes);
    ::close(fd);
    if (error != 0) {
        fail(error);
    }
    if (made) {
        // The new file's name is made durable with it.
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
        const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd >= 0) {
            ::fsync(folderFd);
            ::close(folderFd);
        }
    }
}

FileStore::ReadResult DiskFileStore::readEnd(const std::string& name, std::size_t maxBytes) {
    ReadResult result;
    const int fd = openFileOfBytes(folder_ / name, O_RDONLY);
    if (fd < 0) {
        result.status = errno == ENOENT ? ReadStatus::NotFound : ReadStatus::Failed;
        result.error = messageOf(errno);
        return result;
    }
    struct stat status {};
    ::fstat(fd, &status);
    const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
    const std::size_t start = size > maxBytes ? size - maxBytes : 0;
    result.bytes.resize(size - start);
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        const ssize_t part = ::pread(fd, result.bytes.data() + got, result.bytes.size() - got,
                                     static_cast<off_t>(start + got));
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part < 0) {
            result.status = ReadStatus::Failed;
            result.error = messageOf(errno);
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (part == 0) {
            break;  // cut short meanwhile
        }
        got += static_cast<std::size_t>(part);
    }
    ::close(fd);
    result.bytes.resize(got);
    result.status = ReadStatus::Ok;
    return result;
}

}  // namespace platform
